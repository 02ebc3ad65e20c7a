# The two browser programs, from app/main.cpp:
#   ragdoll-brawl       the page: site/index.html, .js, .wasm and .data (assets at /assets, the font at /fonts),
#                       saves on browser storage;
#   ragdoll-brawl-node  the same game for Node on the real file system, for headless test runs.
set(RB_WEB_SOURCE ${PROJECT_SOURCE_DIR}/web)
set(RB_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# A file, because CMake mangles the '$' of these names in link options.
set(RB_WEB_LIBRARY_FUNCS ${CMAKE_BINARY_DIR}/web-library-funcs.json)
file(WRITE ${RB_WEB_LIBRARY_FUNCS} "[\"$autoResumeAudioContext\",\"$dynCall\"]")

# FETCH: the cross-promotion list and picture come through the browser's fetch.
set(RB_WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFETCH=1
                       -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${RB_WEB_LIBRARY_FUNCS}
                       -sEXPORTED_FUNCTIONS=_main,_rb_probe,_rb_frame_work_ms,_rb_ui,_rb_hold,_rb_safe_area,_rb_type -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS)

target_sources(ragdoll-brawl PRIVATE ${PROJECT_SOURCE_DIR}/app/BrowserProbe.cpp)
set_target_properties(ragdoll-brawl PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${RB_SITE_DIR})
target_link_options(ragdoll-brawl PRIVATE ${RB_WEB_COMMON_LINK} -lidbfs.js -sMINIFY_HTML=0
                    "SHELL:--shell-file ${RB_WEB_SOURCE}/shell.html"
                    "SHELL:--pre-js ${RB_WEB_SOURCE}/storage.js"
                    "SHELL:--preload-file ${RB_ASSET_SOURCE}@/assets"
                    "SHELL:--preload-file ${RB_FONT_BUILD}@/fonts"
                    "SHELL:--exclude-file ${RB_ASSET_SOURCE}/replays")
set_property(TARGET ragdoll-brawl APPEND PROPERTY LINK_DEPENDS ${RB_WEB_SOURCE}/shell.html ${RB_WEB_SOURCE}/storage.js
             ${RB_WEB_SOURCE}/service-worker.js)
# The icons are rendered from web/icons/icon.json and committed (tools/render-shapes/MakeIcons.cmake).
file(GLOB RB_WEB_ICONS CONFIGURE_DEPENDS ${RB_WEB_SOURCE}/icons/*.png)
add_custom_command(TARGET ragdoll-brawl POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${RB_SITE_DIR}/icons
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${RB_WEB_ICONS} ${RB_SITE_DIR}/icons
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${RB_WEB_SOURCE}/manifest.json
                           ${RB_SITE_DIR}/manifest.json
                   COMMAND ${CMAKE_COMMAND} -DSITE=${RB_SITE_DIR} -DTEMPLATE=${RB_WEB_SOURCE}/service-worker.js
                           -P ${PROJECT_SOURCE_DIR}/cmake/WebSite.cmake)

add_executable(ragdoll-brawl-node main.cpp BrowserProbe.cpp)
target_link_libraries(ragdoll-brawl-node PRIVATE rb_app)
target_link_options(ragdoll-brawl-node PRIVATE ${RB_WEB_COMMON_LINK} -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    "SHELL:--pre-js ${RB_WEB_SOURCE}/node-pre.js")
set_property(TARGET ragdoll-brawl-node APPEND PROPERTY LINK_DEPENDS ${RB_WEB_SOURCE}/node-pre.js)
