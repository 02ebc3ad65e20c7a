# The services' report sections through the real binary: a list address on a closed loopback port
# ends the cross-promotion load with a reason, the ad scheduler reports its counts, and a setting the
# file does not have is refused before anything runs.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${GAME} --headless --scene MainMenu --frames 120 --prefs-dir ${WORK}/prefs
                        --setting promo.jsonRawURL=http://127.0.0.1:9/list.json --setting promo.timeoutMs=2000
                        --report ${WORK}/report.json
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the headless run failed: ${result}")
endif()
file(READ ${WORK}/report.json report)
string(JSON state GET "${report}" promo state)
string(JSON reason GET "${report}" promo reason)
if(NOT state STREQUAL "failed" OR NOT reason MATCHES "^list: ")
    message(FATAL_ERROR "promo should have failed on the list, not ${state} (${reason})")
endif()
string(JSON requests GET "${report}" ads requests)
string(JSON shownA GET "${report}" ads shown networkA)
if(NOT requests EQUAL 0 OR NOT shownA EQUAL 0)
    message(FATAL_ERROR "no ad was asked for, yet ads reports ${requests} requests")
endif()

execute_process(COMMAND ${GAME} --headless --scene MainMenu --frames 1 --prefs-dir ${WORK}/prefs
                        --setting promo.noSuchKey=1
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 2)
    message(FATAL_ERROR "an unknown setting should stop the run with code 2, not ${result}")
endif()
