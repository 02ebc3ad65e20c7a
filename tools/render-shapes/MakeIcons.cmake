# Renders the game's icon from its vector data (web/icons/icon.json) to the PNG files the page, its web
# manifest and the desktop install use: "icon" (rounded corners) at the sizes desktops and browsers ask
# for, and "icon-maskable" (full bleed, the art inside the middle 80%) for phones that cut their own shape.
#   cmake -DRENDER_SHAPES=<render_shapes binary> -DROOT=<source tree> -DOUT=<folder> -P MakeIcons.cmake
cmake_policy(SET CMP0057 NEW)
set(icon_sizes 48 64 128 180 192 256 512)
set(maskable_sizes 192 512)
file(MAKE_DIRECTORY ${OUT})
set(scratch ${OUT}/.render)
foreach(size IN LISTS icon_sizes)
    file(REMOVE_RECURSE ${scratch})
    execute_process(COMMAND ${RENDER_SHAPES} ${ROOT}/web/icons/icon.json ${scratch} ${size}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "render_shapes failed on web/icons/icon.json: ${errors}")
    endif()
    file(RENAME ${scratch}/icon.png ${OUT}/icon-${size}.png)
    if(size IN_LIST maskable_sizes)
        file(RENAME ${scratch}/icon-maskable.png ${OUT}/icon-maskable-${size}.png)
    endif()
endforeach()
file(REMOVE_RECURSE ${scratch})
