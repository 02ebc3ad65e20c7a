# A fight's frames stay within what a phone can draw: at most 2.0 screens of pixels filled a frame on average
# (the still back of the world is one opaque layer, drawn again only when the camera leaves it) and at most
# 20 submissions in any frame, in a campaign fight, the last campaign level and a two-player fight.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

foreach(scene Level1 Level30 PlayerVsPlayer)
    set(report ${WORK}/${scene}.json)
    execute_process(COMMAND ${GAME} --headless --scene ${scene} --autopilot p1 --seconds 6 --seed 1 --size 1280x720
                            --screenshot ${WORK}/${scene}.png --frames 360 --prefs-dir ${WORK}/prefs
                            --report ${report}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${scene}: the drawn run failed: ${result}")
    endif()
    file(READ ${report} text)
    string(JSON frames GET "${text}" render frames)
    string(JSON screens GET "${text}" render pixelsFilled)
    string(JSON submissions GET "${text}" render worst submissions)
    message(STATUS "${scene}: ${frames} frames, ${screens} screens filled a frame, worst ${submissions} submissions")
    if(frames LESS 300)
        message(FATAL_ERROR "${scene}: only ${frames} frames were drawn")
    endif()
    # Compared as text: CMake's math knows no fractions.
    if(screens MATCHES "^([0-9]+)" AND CMAKE_MATCH_1 GREATER_EQUAL 2 AND NOT screens MATCHES "^2(\\.0*)?$")
        message(FATAL_ERROR "${scene}: ${screens} screens of pixels filled a frame, at most 2.0")
    endif()
    if(submissions GREATER 20)
        message(FATAL_ERROR "${scene}: a frame needed ${submissions} submissions, at most 20")
    endif()
endforeach()
