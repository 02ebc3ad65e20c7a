# Box2D compiled from Debian's source package with the game's own floating-point rules, the same on the
# desktop and in the browser: a fight is then bit-identical on both (Debian's binary library, built with
# other flags and calling another C library's trigonometry, drifts apart from the browser's within seconds).
#
# The rules, for Box2D, the portable maths and every target of the game:
#   -ffp-contract=off   no fused multiply-add, which only some machines have and which rounds once less;
#   trig builtins off   the compiler never folds atan2f at build time with its own maths; in the game's
#                       targets sinf, cosf and sincosf stay calls too. All of them resolve to engine/maths'
#                       portable versions;
#   and never -ffast-math, -Ofast, -march=native or their parts (checked below: RbCheckPortableMaths).
# Box2D keeps the sinf and cosf builtins: it only ever takes both of one variable angle (a rotation), which
# the compiler merges into one sincosf call, the portable one as well; that halves the cost of a rotation
# and changes no bit.

set(RB_PORTABLE_FLOAT_FLAGS -ffp-contract=off -fno-builtin-atan2f)
set(RB_PORTABLE_MATH_FLAGS ${RB_PORTABLE_FLOAT_FLAGS} -fno-builtin-sinf -fno-builtin-cosf -fno-builtin-sincosf)
add_library(rb_portable_flags INTERFACE)
target_compile_options(rb_portable_flags INTERFACE ${RB_PORTABLE_MATH_FLAGS})

# The source: an unpacked Debian source package (scripts/fetch-box2d.sh, run by scripts/install-deps.sh).
set(RB_BOX2D_SOURCE_DIR "" CACHE PATH "Box2D's unpacked source (empty: scripts/fetch-box2d.sh finds or fetches it)")
if(NOT RB_BOX2D_SOURCE_DIR)
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-box2d.sh OUTPUT_VARIABLE fetched
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE fetch_result)
    if(NOT fetch_result EQUAL 0)
        message(FATAL_ERROR "Box2D's source is missing and could not be fetched: run scripts/install-deps.sh")
    endif()
    set(RB_BOX2D_SOURCE_DIR ${fetched} CACHE PATH "Box2D's unpacked source" FORCE)
endif()
if(NOT EXISTS ${RB_BOX2D_SOURCE_DIR}/include/box2d/box2d.h)
    message(FATAL_ERROR "No Box2D source at ${RB_BOX2D_SOURCE_DIR} (RB_BOX2D_SOURCE_DIR)")
endif()
set(RB_BOX2D_VERSION unknown)
if(EXISTS ${RB_BOX2D_SOURCE_DIR}/../version)
    file(STRINGS ${RB_BOX2D_SOURCE_DIR}/../version RB_BOX2D_VERSION LIMIT_COUNT 1)
endif()
message(STATUS "Box2D from ${RB_BOX2D_SOURCE_DIR} (${RB_BOX2D_VERSION})")

# The float trigonometry every simulation computation uses; Box2D links it, so its sinf, cosf and atan2f
# resolve here ahead of the C library's.
add_library(rb_maths STATIC ${PROJECT_SOURCE_DIR}/engine/maths/PortableMath.cpp)
target_include_directories(rb_maths PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rb_maths PRIVATE rb_options rb_portable_flags)

file(GLOB RB_BOX2D_SOURCES ${RB_BOX2D_SOURCE_DIR}/src/*/*.cpp)
add_library(box2d STATIC ${RB_BOX2D_SOURCES})
add_library(box2d::box2d ALIAS box2d)
target_include_directories(box2d SYSTEM PUBLIC ${RB_BOX2D_SOURCE_DIR}/include)
target_include_directories(box2d PRIVATE ${RB_BOX2D_SOURCE_DIR}/src)
# Optimised in every build type: the Debug and sanitizer builds spend most of a fight inside Box2D, and
# the flags above keep its results the same at any optimisation level.
target_compile_options(box2d PRIVATE -O2 -w ${RB_PORTABLE_FLOAT_FLAGS})
target_link_libraries(box2d PUBLIC rb_maths)
set_target_properties(box2d PROPERTIES CXX_STANDARD 11 CXX_EXTENSIONS OFF)

# Refuses the switches that would make a build round differently from the others.
function(RbCheckPortableMaths)
    set(forbidden -ffast-math -Ofast -march=native -funsafe-math-optimizations
                  -fassociative-math -freciprocal-math -ffp-contract=fast -ffp-contract=on -mrecip)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
    set(flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
    foreach(target ${ARGN})
        get_target_property(options ${target} COMPILE_OPTIONS)
        if(options)
            string(APPEND flags " ${options}")
        endif()
    endforeach()
    string(REPLACE ";" " " flags "${flags}")
    separate_arguments(flags UNIX_COMMAND "${flags}")
    foreach(flag ${flags})
        if(flag IN_LIST forbidden)
            message(FATAL_ERROR "${flag} changes how floats round, so fights would differ between builds and "
                                "platforms: remove it (CMAKE_CXX_FLAGS, CXXFLAGS or a target's options)")
        endif()
    endforeach()
endfunction()
# The global flags at once, before anything is generated; the targets' own options once they exist.
RbCheckPortableMaths()
