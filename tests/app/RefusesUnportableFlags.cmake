# Configuring with a switch that changes how floats round stops with a message naming it, so no build
# quietly plays other fights than the rest.
foreach(flag -ffast-math -march=native -Ofast)
    file(REMOVE_RECURSE ${WORK})
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${ROOT} -B ${WORK} -DCMAKE_BUILD_TYPE=Release -DRB_BUILD_TESTS=OFF
                            "-DCMAKE_CXX_FLAGS=-O2 ${flag}"
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
    if(result EQUAL 0)
        message(FATAL_ERROR "configuring with ${flag} went through")
    endif()
    if(NOT errors MATCHES "${flag} changes how floats round")
        message(FATAL_ERROR "configuring with ${flag} failed without naming it:\n${errors}")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
