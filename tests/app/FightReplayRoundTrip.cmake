# A fight saved by one run plays again in another to the same hash, and what would not give its fight is
# refused with its message. GAME, WORK and PYTHON are given by the test.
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
