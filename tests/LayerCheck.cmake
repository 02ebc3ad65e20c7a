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

# Inside game/ the folders are layers too (game/README.md): a folder may include its own files and those of
# folders below it, never one above or beside it. The back-arrows of today are named here one by one; the list
# only shrinks, as each is turned into a message or a small interface, and a new one fails.
set(game_order progress pool combat weapons fighter control ai level camera style hud boosters sound hazards spawn replay
               online)
set(game_back_arrows_known
    game/level/LevelManager.cpp:game/hud/HudLayers.h
    game/level/LevelManager.cpp:game/hud/Timer.h
    game/level/LevelManager.cpp:game/spawn/CampaignPartner.h
)
set(index 0)
foreach(folder ${game_order})
    set(game_rank_${folder} ${index})
    math(EXPR index "${index} + 1")
endforeach()
file(GLOB game_folders LIST_DIRECTORIES true RELATIVE ${ROOT}/game ${ROOT}/game/*)
foreach(folder ${game_folders})
    if(IS_DIRECTORY ${ROOT}/game/${folder} AND NOT DEFINED game_rank_${folder})
        string(APPEND problems "  game/${folder}: a folder with no place in the order of game/README.md\n")
    endif()
endforeach()
file(GLOB_RECURSE game_sources ${ROOT}/game/*/*.cpp ${ROOT}/game/*/*.h)
foreach(source ${game_sources})
    file(RELATIVE_PATH relative ${ROOT} ${source})
    string(REGEX REPLACE "^game/([^/]+)/.*" "\\1" owner ${relative})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/[^/\"]+/")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"(game/([^/\"]+)/[^\"]+)\".*" "\\2" target "${line}")
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"(game/[^\"]+)\".*" "\\1" included "${line}")
        if(target STREQUAL owner OR NOT DEFINED game_rank_${owner} OR NOT DEFINED game_rank_${target})
            continue()
        endif()
        if(game_rank_${target} GREATER game_rank_${owner})
            list(FIND game_back_arrows_known "${relative}:${included}" known)
            if(known EQUAL -1)
                string(APPEND problems "  ${relative}: ${included} is in a folder above ${owner} in game/README.md\n")
            else()
                list(REMOVE_AT game_back_arrows_known ${known})
            endif()
        endif()
    endforeach()
endforeach()
foreach(gone ${game_back_arrows_known})
    string(APPEND problems "  ${gone}: no longer included; take it off the known back-arrows in LayerCheck.cmake\n")
endforeach()

if(problems)
    message(FATAL_ERROR "Includes against the layers (app -> gui, services -> game -> common -> engine; inside "
                        "game/ the order of game/README.md):\n${problems}")
endif()
