# The engine demo draws offscreen at two window sizes into PNG files, with no error in the log.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

foreach(size 1280x720 960x720)
    set(picture ${WORK}/demo-${size}.png)
    execute_process(COMMAND ${GAME} --headless --scene EngineDemo --frames 60 --size ${size} --screenshot ${picture}
                            --prefs-dir ${WORK}/prefs --report ${WORK}/report-${size}.json
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the demo screenshot at ${size} failed: ${result}")
    endif()
    file(READ ${picture} header LIMIT 24 HEX)
    # The PNG signature, then the IHDR chunk with width and height.
    if(NOT header MATCHES "^89504e470d0a1a0a")
        message(FATAL_ERROR "${picture} is not a PNG")
    endif()
    file(READ ${WORK}/report-${size}.json report)
    string(JSON lines LENGTH "${report}" log)
    if(lines GREATER 0)
        math(EXPR last "${lines} - 1")
        foreach(i RANGE ${last})
            string(JSON line GET "${report}" log ${i})
            if(line MATCHES "^error")
                message(FATAL_ERROR "the demo logged: ${line}")
            endif()
        endforeach()
    endif()
endforeach()
