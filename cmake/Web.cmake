# The browser build: the same sources compiled by emscripten against libraries built from Debian's
# sources (scripts/build-web-libs.sh). Included from the top CMakeLists when the toolchain is emscripten.

# The game throws and catches (bad data, bad preferences, the command line); wasm exceptions are the
# small and fast kind.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The toolchain has only the experimental coroutine header, which warns that it is deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The page preloads the data to fixed places; build folders do not exist in the browser.
set(RB_ASSET_SOURCE ${RB_ASSET_DIR})
set(RB_FONT_BUILD ${RB_FONT_DIR})
set(RB_ASSET_DIR /assets)
set(RB_FONT_DIR /fonts)

# Static-only installs export only the "-static" names.
foreach(library SDL2_ttf SDL2_mixer SDL2_image)
    if(NOT TARGET ${library}::${library} AND TARGET ${library}::${library}-static)
        add_library(${library}::${library} ALIAS ${library}::${library}-static)
    endif()
endforeach()

# Nothing of the tests, benchmarks or tools runs in the browser.
set(RB_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(RB_BUILD_BENCH OFF CACHE BOOL "" FORCE)
