# The new player's path by touches alone (assets/replays/NewPlayer.json): the splash, the menu, 1 Player,
# Continue, the first fight won by the autopilot (kept alive, so the win never hangs on the draws made behind
# the menu), Next on the result screen. The scene loads must end in
# the second level, with no error in the log.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --size 1280x720 --seconds 45 --autopilot p1 --invincible p1 --input ${REPLAY}
                        --prefs-dir ${WORK}/prefs --report ${WORK}/report.json
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the replay run failed: ${result}")
endif()
file(READ ${WORK}/report.json report)
string(JSON count LENGTH "${report}" scenes)
set(path "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON name GET "${report}" scenes ${i} name)
    list(APPEND path ${name})
endforeach()
if(NOT path STREQUAL "Splash;MainMenu;Level1;Level2")
    message(FATAL_ERROR "the new player went through ${path}, not Splash;MainMenu;Level1;Level2")
endif()
string(JSON lines LENGTH "${report}" log)
if(lines GREATER 0)
    math(EXPR last "${lines} - 1")
    foreach(i RANGE ${last})
        string(JSON line GET "${report}" log ${i})
        if(line MATCHES "^error")
            message(FATAL_ERROR "the replay logged: ${line}")
        endif()
    endforeach()
endif()
