# Fails when an include runs against the layers, naming each file and what it includes:
#   app -> gui, services (side by side, never each other) -> game -> common -> engine
# A layer may include its own files and any layer below it. SDL2 and Box2D headers belong to the engine alone,
# in the sources, tools, benchmarks and tests (tests/engine may make the events a device would send); the
# benchmark's bare Box2D world is the one exception, since measuring Box2D without the engine is its job.
# Tests run real scenes, which hold every layer, so they may include the app's wiring and any layer.
set(layers engine common game gui services app)
set(rank_engine 0)
set(rank_common 1)
set(rank_game 2)
set(rank_gui 3)
set(rank_services 3)
set(rank_app 4)

set(problems "")
foreach(layer ${layers} tools bench tests)
    file(GLOB_RECURSE sources ${ROOT}/${layer}/*.cpp ${ROOT}/${layer}/*.h)
    foreach(source ${sources})
        file(RELATIVE_PATH relative ${ROOT} ${source})
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        set(owner ${layer})
        if(layer STREQUAL "tests")
            string(REGEX REPLACE "^tests/([^/]+)/.*" "\\1" owner ${relative})
        endif()
        foreach(line ${includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" included "${line}")
            string(REGEX MATCH "^(SDL[^/]*\\.h|box2d/)" engine_only "${included}")
            if(engine_only AND NOT owner STREQUAL "engine" AND NOT relative MATCHES "^bench/Box2DMirror")
                string(APPEND problems "  ${relative}: ${included} belongs to the engine alone\n")
            endif()
            string(REGEX REPLACE "/.*" "" target_layer "${included}")
            if(NOT layer STREQUAL "tests" AND DEFINED rank_${owner} AND DEFINED rank_${target_layer}
               AND NOT target_layer STREQUAL owner)
                if(rank_${target_layer} GREATER_EQUAL rank_${owner})
                    string(APPEND problems "  ${relative}: ${included} is in a higher or sibling layer\n")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "Includes against the layers (app -> gui, services -> game -> common -> engine):\n${problems}")
endif()
