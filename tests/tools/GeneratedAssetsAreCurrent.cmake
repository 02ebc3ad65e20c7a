# Regenerates every generated file into a fresh folder and fails, naming each file, where the committed one
# differs or is missing. The generators of committed files live in tools/: tools/fighter-templates writes
# the fighter, boss and weapon templates and game/combat/FightScale.h; tools/main-menu writes the main menu
# scene assets/scenes/MainMenu.json; tools/levels writes the campaign scenes assets/scenes/Level<N>.json;
# tools/backdrops writes the themed backdrops assets/sprites/backdrops.json; tools/render-shapes/MakeIcons.cmake
# renders the icon's PNG files in web/icons/ from web/icons/icon.json. (Otherwise tools/render-shapes and
# tools/render-audio only render sprites and sounds for looking and listening.)
#   cmake -DPYTHON=python3 -DRENDER_SHAPES=<render_shapes> -DROOT=<source tree> -DWORK=<scratch folder>
#         -P GeneratedAssetsAreCurrent.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PYTHON} ${ROOT}/tools/fighter-templates/make_fighters.py --out ${WORK}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "tools/fighter-templates/make_fighters.py failed: ${errors}")
endif()
file(MAKE_DIRECTORY ${WORK}/assets/scenes)
execute_process(COMMAND ${PYTHON} ${ROOT}/tools/main-menu/make_main_menu.py ${WORK}/assets/scenes/MainMenu.json
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "tools/main-menu/make_main_menu.py failed: ${errors}")
endif()
execute_process(COMMAND ${PYTHON} ${ROOT}/tools/levels/make_levels.py ${WORK}/assets/scenes
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "tools/levels/make_levels.py failed: ${errors}")
endif()
file(MAKE_DIRECTORY ${WORK}/assets/sprites)
execute_process(COMMAND ${PYTHON} ${ROOT}/tools/backdrops/make_backdrops.py ${WORK}/assets/sprites/backdrops.json
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "tools/backdrops/make_backdrops.py failed: ${errors}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DRENDER_SHAPES=${RENDER_SHAPES} -DROOT=${ROOT} -DOUT=${WORK}/web/icons
                        -P ${ROOT}/tools/render-shapes/MakeIcons.cmake
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "tools/render-shapes/MakeIcons.cmake failed: ${errors}")
endif()

file(GLOB_RECURSE generated RELATIVE ${WORK} ${WORK}/*)
list(LENGTH generated count)
if(count EQUAL 0)
    message(FATAL_ERROR "the generators wrote nothing")
endif()
set(stale "")
foreach(relative IN LISTS generated)
    if(NOT EXISTS ${ROOT}/${relative})
        list(APPEND stale "${relative} (not committed)")
        continue()
    endif()
    # As hex: pictures hold bytes that text comparison would stop at.
    file(READ ${WORK}/${relative} fresh HEX)
    file(READ ${ROOT}/${relative} committed HEX)
    if(NOT fresh STREQUAL committed)
        list(APPEND stale ${relative})
    endif()
endforeach()
if(stale)
    list(JOIN stale "\n  " names)
    message(FATAL_ERROR "Generated files differ from their generator; run it again and commit:\n  ${names}")
endif()
message(STATUS "${count} generated files are current")
