# The .deb that cpack makes from the build is clean under lintian: no error and no warning. BUILD: the build
# folder; WORK: a folder of the test's own.
find_program(LINTIAN lintian)
if(NOT LINTIAN)
    message(WARNING "lintian is not installed (scripts/install-deps.sh installs it): the package is not checked")
    return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B ${WORK} --config ${BUILD}/CPackConfig.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(GLOB packages ${WORK}/*.deb)
if(NOT result EQUAL 0 OR NOT packages)
    message(FATAL_ERROR "cpack made no .deb (${result}): ${output} ${errors}")
endif()
execute_process(COMMAND ${LINTIAN} --tag-display-limit 0 ${packages}
                RESULT_VARIABLE result OUTPUT_VARIABLE found ERROR_VARIABLE errors)
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" tags "${found}")
if(tags OR NOT result EQUAL 0)
    message(FATAL_ERROR "lintian finds (${result}):\n${found}${errors}")
endif()
message(STATUS "lintian finds nothing in ${packages}")
