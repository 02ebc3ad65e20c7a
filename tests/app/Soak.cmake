# A headless endless run with the bot and an invincible player: SECONDS of game time (RB_SOAK_SECONDS in the
# environment overrides it) with no warning, no body lost, the report's lists capped and the memory flat.
# Prints the waves reached and the frame cost per body in each quarter of the run.
if(DEFINED ENV{RB_SOAK_SECONDS})
    set(SECONDS $ENV{RB_SOAK_SECONDS})
endif()
# Hit slow motion makes game time run behind frame time (by a fifth to a quarter); half as many frames
# again covers it.
math(EXPR FRAME_SECONDS "${SECONDS} * 3 / 2")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --scene EndlessModeLevelSolo --set EndlessMode=true --autopilot p1
                        --invincible p1 --seconds ${FRAME_SECONDS} --prefs-dir ${WORK}/prefs
                        --report ${WORK}/soak.json
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the soak run failed (${result}): ${errors}")
endif()
file(READ ${WORK}/soak.json report)

string(JSON gameTime GET "${report}" gameTime)
if(gameTime LESS ${SECONDS})
    message(FATAL_ERROR "only ${gameTime} s of game time, expected ${SECONDS}")
endif()
string(JSON lines LENGTH "${report}" log)
if(lines GREATER 0)
    math(EXPR last "${lines} - 1")
    foreach(i RANGE ${last})
        string(JSON line GET "${report}" log ${i})
        if(NOT line MATCHES "^info: ")
            message(FATAL_ERROR "the soak logged: ${line}")
        endif()
    endforeach()
endif()
foreach(list hits fighters)
    string(JSON entries LENGTH "${report}" ${list})
    if(entries GREATER 2000)
        message(FATAL_ERROR "the ${list} list grows without bound: ${entries} entries")
    endif()
endforeach()
string(JSON wave GET "${report}" endless curWave)
if(wave LESS 10)
    message(FATAL_ERROR "the waves stopped at ${wave}")
endif()
# Resident memory from a quarter of the run to its end; the sanitizer's quarantine is kept small by the test.
# Later waves hold more fighters at once (about 42 bodies at a quarter, 62 at the end of the ten minutes), so
# the bound leaves room for them: a leak of the frame's own work shows as growth far beyond it. Measured in
# January: Release grew 0.5 MB over the ten minutes and 0.8 MB over the hour; the sanitizer build shrank.
string(JSON atQuarter GET "${report}" memoryKb atQuarter)
string(JSON atEnd GET "${report}" memoryKb atEnd)
math(EXPR growth "(${atEnd} - ${atQuarter}) / 1024")
if(growth GREATER 8)
    message(FATAL_ERROR "memory grew by ${growth} MB from a quarter of the run (${atQuarter} KB) to its end (${atEnd} KB)")
endif()

set(costs "")
foreach(quarter 0 1 2 3)
    string(JSON ms GET "${report}" frameCostByQuarter ${quarter} meanMs)
    string(JSON bodies GET "${report}" frameCostByQuarter ${quarter} bodies)
    string(APPEND costs " ${ms} ms/${bodies} bodies;")
endforeach()
message(STATUS "soak: ${gameTime} s of game time, wave ${wave}, memory ${atQuarter} -> ${atEnd} KB, frame cost by quarter:${costs}")
