# A fresh install exports a new game; an edited record imports, and exports again as imported.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${GAME} --prefs-dir ${WORK}/prefs --save-export ${WORK}/fresh.json
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "export failed: ${result}")
endif()
file(READ ${WORK}/fresh.json fresh)
string(JSON boosters GET "${fresh}" healBoosters)
if(NOT boosters EQUAL 1)
    message(FATAL_ERROR "a new game should hold one heal booster, not ${boosters}")
endif()

string(JSON edited SET "${fresh}" powerBoosters 7)
file(WRITE ${WORK}/edited.json "${edited}")
execute_process(COMMAND ${GAME} --prefs-dir ${WORK}/prefs --save-import ${WORK}/edited.json
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "import failed: ${result}")
endif()
execute_process(COMMAND ${GAME} --prefs-dir ${WORK}/prefs --save-export ${WORK}/again.json
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
file(READ ${WORK}/again.json again)
string(JSON power GET "${again}" powerBoosters)
if(NOT power EQUAL 7)
    message(FATAL_ERROR "the imported record did not survive: powerBoosters ${power}")
endif()

file(WRITE ${WORK}/bad.json "{\"Levels\": 3}")
execute_process(COMMAND ${GAME} --prefs-dir ${WORK}/prefs --save-import ${WORK}/bad.json
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
    message(FATAL_ERROR "a malformed record was imported")
endif()
file(READ ${WORK}/prefs/prefs.json prefs)
string(JSON saved GET "${prefs}" GameData)
if(saved STREQUAL "")
    message(FATAL_ERROR "a refused import emptied the slot")
endif()
