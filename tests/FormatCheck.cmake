# Fails when any C++ file of the tree differs from what clang-format makes of it.
file(GLOB_RECURSE sources ${ROOT}/app/*.cpp ${ROOT}/app/*.h ${ROOT}/engine/*.cpp ${ROOT}/engine/*.h
     ${ROOT}/common/*.cpp ${ROOT}/common/*.h ${ROOT}/game/*.cpp ${ROOT}/game/*.h ${ROOT}/gui/*.cpp ${ROOT}/gui/*.h
     ${ROOT}/services/*.cpp ${ROOT}/services/*.h ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h ${ROOT}/tools/*.cpp
     ${ROOT}/tools/*.h ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.cpp ${ROOT}/fuzz/*.h)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror --style=file ${sources}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE result ERROR_VARIABLE problems)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Run clang-format -i on these files:\n${problems}")
endif()
