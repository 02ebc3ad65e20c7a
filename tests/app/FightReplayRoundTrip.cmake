# A fight saved by one run plays again in another to the same hash, and what would not give its fight is
# refused with its message; a minute of Level1 fits in 4 KB and in a link of 2000 characters. GAME, WORK,
# SOURCE and PYTHON are given by the test.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_game name)
    execute_process(COMMAND ${GAME} --headless --prefs-dir ${WORK}/prefs-${name} ${ARGN}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    set(${name}_result ${result} PARENT_SCOPE)
    set(${name}_errors "${errors}" PARENT_SCOPE)
endfunction()

function(expect_refused name words)
    if(NOT ${name}_result EQUAL 2 OR NOT "${${name}_errors}" MATCHES "${words}")
        message(FATAL_ERROR "${name}: expected exit 2 and \"${words}\", got ${${name}_result}: ${${name}_errors}")
    endif()
endfunction()

# A minute of the first level with the bot, and the same fight played from its file.
run_game(record --scene Level1 --autopilot p1 --seconds 60 --save-replay ${WORK}/level1.rbreplay
         --report ${WORK}/record.json)
if(NOT record_result EQUAL 0)
    message(FATAL_ERROR "the recorded run failed (${record_result}): ${record_errors}")
endif()
run_game(replay --replay ${WORK}/level1.rbreplay --report ${WORK}/replay.json)
if(NOT replay_result EQUAL 0)
    message(FATAL_ERROR "the replay failed (${replay_result}): ${replay_errors}")
endif()
file(READ ${WORK}/record.json record)
file(READ ${WORK}/replay.json replay)
string(JSON recorded GET "${record}" hash)
string(JSON replayed GET "${replay}" hash)
string(JSON same GET "${replay}" fightReplay same)
string(JSON frames GET "${replay}" fightReplay framesPlayed)
if(NOT recorded STREQUAL replayed OR NOT same OR NOT frames EQUAL 3600)
    message(FATAL_ERROR "the replay ended at ${replayed} after ${frames} frames, the fight at ${recorded}")
endif()
string(JSON bytes GET "${record}" fightRecording bytes)
file(SIZE ${WORK}/level1.rbreplay size)
if(NOT bytes EQUAL size OR size GREATER 4096)
    message(FATAL_ERROR "a minute of Level1 took ${size} bytes (the report says ${bytes}); at most 4096")
endif()
string(JSON link_text GET "${record}" fightRecording linkCharacters)
string(LENGTH "index.html#replay=" link_start)
math(EXPR link "${link_start} + ${link_text}")
if(link GREATER 2000)
    message(FATAL_ERROR "a minute of Level1 took a link of ${link} characters; at most 2000")
endif()

# A fight reached through the menus by touches plays again alone: nothing behind the menu (its fight, its
# sounds, the bot's whims) reaches the fight.
run_game(menus --input ${SOURCE}/assets/replays/NewPlayer.json --size 1280x720 --autopilot p1 --invincible p1
         --seconds 14 --save-replay ${WORK}/menus.rbreplay --report ${WORK}/menus.json)
run_game(menus_replay --replay ${WORK}/menus.rbreplay --report ${WORK}/menus-replay.json)
file(READ ${WORK}/menus.json menus)
file(READ ${WORK}/menus-replay.json menus_replay)
string(JSON menus_scene GET "${menus}" scene)
string(JSON menus_recorded GET "${menus}" hash)
string(JSON menus_replayed GET "${menus_replay}" hash)
if(NOT menus_result EQUAL 0 OR NOT menus_replay_result EQUAL 0 OR NOT menus_scene STREQUAL "Level1"
   OR NOT menus_recorded STREQUAL menus_replayed)
    message(FATAL_ERROR "the fight reached through the menus (${menus_scene}, ${menus_recorded}) played again "
                        "to ${menus_replayed}: ${menus_replay_errors}")
endif()

# One byte changed, another build's fights (a template of its own), a link far too long, no file at all.
execute_process(COMMAND ${PYTHON} -c "import sys; b = bytearray(open(sys.argv[1], 'rb').read()); b[len(b) // 2] ^= 1; open(sys.argv[2], 'wb').write(b)"
                        ${WORK}/level1.rbreplay ${WORK}/damaged.rbreplay)
run_game(damaged --replay ${WORK}/damaged.rbreplay)
expect_refused(damaged "This replay is damaged and cannot be played")
file(COPY ${SOURCE}/assets DESTINATION ${WORK})
file(APPEND ${WORK}/assets/templates/Hero0.json " ")
run_game(other --assets ${WORK}/assets --replay ${WORK}/level1.rbreplay)
expect_refused(other "recorded by another version of the game")
string(REPEAT "A" 9000 long_link)
run_game(long --replay-link ${long_link})
expect_refused(long "This replay link is too long to be played \\(9000 characters; at most 8192\\)")
run_game(missing --replay ${WORK}/none.rbreplay)
expect_refused(missing "This replay could not be read")

# "Save replay" on the result screen, pressed where the report says it is: the fight so far goes into the
# preference folder's replays, and that file plays to the hash it was saved at.
run_game(result --scene Level1 --autopilot p1 --seconds 21 --size 1280x720 --report ${WORK}/result.json)
file(READ ${WORK}/result.json result)
string(JSON buttons LENGTH "${result}" ui)
set(centre "")
math(EXPR last "${buttons} - 1")
foreach(i RANGE ${last})
    string(JSON path GET "${result}" ui ${i} path)
    if(path MATCHES "SaveReplay$")
        string(JSON left GET "${result}" ui ${i} rect 0)
        string(JSON top GET "${result}" ui ${i} rect 1)
        string(JSON right GET "${result}" ui ${i} rect 2)
        string(JSON bottom GET "${result}" ui ${i} rect 3)
        set(centre found)
    endif()
endforeach()
if(NOT centre)
    message(FATAL_ERROR "the result screen offers no Save replay after a won fight")
endif()
execute_process(COMMAND ${PYTHON} -c "import sys; print((float(sys.argv[1]) + float(sys.argv[2])) / 2, (float(sys.argv[3]) + float(sys.argv[4])) / 2)"
                        ${left} ${right} ${top} ${bottom} OUTPUT_VARIABLE xy OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE " " ";" xy "${xy}")
list(GET xy 0 x)
list(GET xy 1 y)
file(WRITE ${WORK}/press.json "{\"events\": [{\"t\": 21.0, \"touch\": \"down\", \"finger\": 1, \"x\": ${x}, \"y\": ${y}},
                                            {\"t\": 21.1, \"touch\": \"up\", \"finger\": 1, \"x\": ${x}, \"y\": ${y}}]}")
run_game(press --scene Level1 --autopilot p1 --seconds 23 --size 1280x720 --input ${WORK}/press.json
         --report ${WORK}/press-report.json)
file(GLOB saved ${WORK}/prefs-press/replays/Level1-*.rbreplay)
list(LENGTH saved count)
if(NOT press_result EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "Save replay left ${count} files in the preference folder (${press_result}): ${press_errors}")
endif()
run_game(saved --replay ${saved} --report ${WORK}/saved-replay.json)
file(READ ${WORK}/saved-replay.json saved_replay)
string(JSON saved_same GET "${saved_replay}" fightReplay same)
if(NOT saved_result EQUAL 0 OR NOT saved_same)
    message(FATAL_ERROR "the fight saved from the result screen did not play to its hash: ${saved_errors}")
endif()
