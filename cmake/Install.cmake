# The desktop game as a Linux game is installed: the program in bin/, its data in share/ragdoll-brawl/
# (found from the program's own folder, see engine/data/AssetPaths), a menu entry and an icon.
# `cpack -G DEB` in the build folder makes a .deb of the same.
include(GNUInstallDirs)

install(TARGETS ragdoll-brawl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${RB_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ragdoll-brawl/assets
        PATTERN replays EXCLUDE)
if(EXISTS ${RB_FONT_DIR}/DejaVuSans.ttf)
    install(FILES ${RB_FONT_DIR}/DejaVuSans.ttf DESTINATION ${CMAKE_INSTALL_DATADIR}/ragdoll-brawl/fonts)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/cmake/linux/ragdoll-brawl.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon as rendered from its vector data by tools/render-shapes/MakeIcons.cmake, at the theme's sizes.
foreach(size 48 64 128 256 512)
    install(FILES ${PROJECT_SOURCE_DIR}/web/icons/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ragdoll-brawl.png)
endforeach()

set(CPACK_PACKAGE_NAME ragdoll-brawl)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "Ragdoll Brawl developers")
set(CPACK_PACKAGE_CONTACT "Ragdoll Brawl developers <games@ragdoll-brawl.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D physics fighting game with ragdoll stick figures")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The library packages the program links against, worked out by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
