# The match server's own tests under Node's test runner, after server.sh has installed its packages; each
# test starts its own servers and Redis on 127.0.0.1 and skips with a SKIP line where Redis is missing.
find_program(RB_NODE node)
if(NOT RB_NODE)
    message(STATUS "node not found: the net tests are left out (scripts/install-deps.sh installs it)")
    return()
endif()
add_test(NAME Net.ServerInstall COMMAND ${PROJECT_SOURCE_DIR}/server.sh --install-only)
set_tests_properties(Net.ServerInstall PROPERTIES FIXTURES_SETUP net_server LABELS net TIMEOUT 300)
add_test(NAME Net.ServerRooms
         COMMAND ${RB_NODE} --test --test-concurrency=1 ${CMAKE_CURRENT_LIST_DIR}/server.test.js)
set_tests_properties(Net.ServerRooms PROPERTIES FIXTURES_REQUIRED net_server LABELS net TIMEOUT 180)
add_test(NAME Net.TwoDevicesPlayAMatch
         COMMAND ${RB_NODE} --test --test-concurrency=1 ${CMAKE_CURRENT_LIST_DIR}/match.test.js)
set_tests_properties(Net.TwoDevicesPlayAMatch PROPERTIES FIXTURES_REQUIRED net_server LABELS net TIMEOUT 300
                     ENVIRONMENT "RB_GAME=$<TARGET_FILE:ragdoll-brawl>")
add_test(NAME Net.OnlineMenusByTouch
         COMMAND ${RB_NODE} --test --test-concurrency=1 ${CMAKE_CURRENT_LIST_DIR}/menu.test.js)
set_tests_properties(Net.OnlineMenusByTouch PROPERTIES FIXTURES_REQUIRED net_server LABELS net TIMEOUT 300
                     ENVIRONMENT "RB_GAME=$<TARGET_FILE:ragdoll-brawl>;RB_TESTS=$<TARGET_FILE:rb_tests>")
