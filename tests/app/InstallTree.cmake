# The installed game finds its data beside its program (share/ragdoll-brawl), not in the source tree,
# and installs the menu entry and the icon where desktops look for them.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/usr
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()
foreach(file games/ragdoll-brawl share/man/man6/ragdoll-brawl.6.gz share/doc/ragdoll-brawl/copyright share/ragdoll-brawl/assets/scenes/build.json share/ragdoll-brawl/fonts/DejaVuSans.ttf
             share/applications/ragdoll-brawl.desktop share/icons/hicolor/48x48/apps/ragdoll-brawl.png
             share/icons/hicolor/256x256/apps/ragdoll-brawl.png)
    if(NOT EXISTS ${WORK}/usr/${file})
        message(FATAL_ERROR "the install lacks ${file}")
    endif()
endforeach()

# A build list that only the installed copy has tells which folder the program read.
file(WRITE ${WORK}/usr/share/ragdoll-brawl/assets/scenes/build.json "{\"scenes\": [\"PhysicsDemo\"]}\n")
execute_process(COMMAND ${WORK}/usr/games/ragdoll-brawl --list-scenes --prefs-dir ${WORK}/prefs
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE scenes ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT scenes STREQUAL "PhysicsDemo\n")
    message(FATAL_ERROR "the installed game did not read its installed data: ${result}, \"${scenes}\" ${errors}")
endif()
execute_process(COMMAND ${WORK}/usr/games/ragdoll-brawl --headless --scene PhysicsDemo --frames 30 --prefs-dir ${WORK}/prefs
                        --report ${WORK}/report.json
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed game did not run headless: ${result} ${errors}")
endif()
