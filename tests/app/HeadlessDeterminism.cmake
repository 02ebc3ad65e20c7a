# Two headless runs with one seed give one hash; another seed gives another; and seed 7 gives the pinned hash.
#
# The pin catches a silent change of the physics (Box2D, the fixed step, the body and joint set-up, the seeded
# kicks, the portable maths): comparing two runs alone would pass it. It is one value for every platform and
# build type, kept with the other scenes that must agree across them in tests/web/same-fight.json (the
# browser step checks it in the wasm build too). To renew it on purpose, after a change that is meant to move
# the bodies of the engine's demo, run
#   ragdoll-brawl --headless --scene PhysicsDemo --seconds 6 --seed 7 --report r.json
# put the report's "hash" there and say in the commit why the physics changed.
file(READ ${CMAKE_CURRENT_LIST_DIR}/../web/same-fight.json table)
string(JSON pinned_hash GET "${table}" scenes 0 hash)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_demo seed report)
    execute_process(COMMAND ${GAME} --headless --scene PhysicsDemo --seconds 6 --seed ${seed}
                            --prefs-dir ${WORK}/prefs --report ${report}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "headless run with seed ${seed} failed: ${result}")
    endif()
endfunction()

run_demo(7 ${WORK}/a.json)
run_demo(7 ${WORK}/b.json)
run_demo(8 ${WORK}/c.json)

file(READ ${WORK}/a.json a)
file(READ ${WORK}/b.json b)
file(READ ${WORK}/c.json c)
foreach(key scene seed frames physicsSteps gameTime wallTime frameCostMs hash log contacts)
    string(JSON ignored ERROR_VARIABLE missing GET "${a}" ${key})
    if(missing)
        message(FATAL_ERROR "the report lacks \"${key}\"")
    endif()
endforeach()
string(JSON hashA GET "${a}" hash)
string(JSON hashB GET "${b}" hash)
string(JSON hashC GET "${c}" hash)
string(JSON frames GET "${a}" frames)
string(JSON steps GET "${a}" physicsSteps)
if(NOT frames EQUAL 360 OR NOT steps EQUAL 300)
    message(FATAL_ERROR "6 s at 60 fps should be 360 frames and 300 steps, not ${frames} and ${steps}")
endif()
if(NOT hashA STREQUAL hashB)
    message(FATAL_ERROR "the same seed gave two hashes: ${hashA} and ${hashB}")
endif()
if(NOT hashA STREQUAL pinned_hash)
    message(FATAL_ERROR "the engine's demo moved: seed 7 gave ${hashA}, pinned ${pinned_hash} (see the top of this file)")
endif()
if(hashA STREQUAL hashC)
    message(FATAL_ERROR "another seed gave the same hash ${hashA}")
endif()
