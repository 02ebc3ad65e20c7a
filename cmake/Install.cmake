# The desktop game as a Linux game is installed: the program in games/ (where a distribution puts its games),
# its data in share/ragdoll-brawl/ (found from the program's own folder, see engine/data/AssetPaths), a menu
# entry, an icon, the manual page and the package's copyright and changelog.
# `cpack -G DEB` in the build folder makes a .deb of the same, clean under lintian.
include(GNUInstallDirs)

install(TARGETS ragdoll-brawl RUNTIME DESTINATION games)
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

# Compressed as Debian wants them: gzip -9 with no name or time inside.
set(RB_LINUX_SOURCE ${PROJECT_SOURCE_DIR}/cmake/linux)
set(RB_LINUX_BUILD ${CMAKE_BINARY_DIR}/linux)
foreach(name ragdoll-brawl.6 changelog)
    add_custom_command(OUTPUT ${RB_LINUX_BUILD}/${name}.gz
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${RB_LINUX_BUILD}
                       COMMAND gzip -9n -c ${RB_LINUX_SOURCE}/${name} > ${RB_LINUX_BUILD}/${name}.gz
                       DEPENDS ${RB_LINUX_SOURCE}/${name} VERBATIM)
endforeach()
add_custom_target(rb_linux_docs ALL DEPENDS ${RB_LINUX_BUILD}/ragdoll-brawl.6.gz ${RB_LINUX_BUILD}/changelog.gz)
# Built with the program, so an install after building only the program has them too.
add_dependencies(ragdoll-brawl rb_linux_docs)
install(FILES ${RB_LINUX_BUILD}/ragdoll-brawl.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The game reads its font beside its data, in a build tree and an installed one alike, so it keeps its copy.
install(FILES ${RB_LINUX_SOURCE}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ragdoll-brawl)
install(FILES ${RB_LINUX_SOURCE}/copyright ${RB_LINUX_BUILD}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ragdoll-brawl)

set(CPACK_PACKAGE_NAME ragdoll-brawl)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "Ragdoll Brawl developers")
set(CPACK_PACKAGE_CONTACT "Ragdoll Brawl developers <games@ragdoll-brawl.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D physics fighting game with ragdoll stick figures")
# The summary above is the synopsis; this is what follows it, in lines under 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Stick figures built as ragdolls of jointed rigid bodies fight with fists,
feet, heads and weapons. The game has a campaign of 30 levels, endless waves
of enemies and fights between two players on one screen, and it plays with
the keyboard, game pads or a touch screen.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The library packages the program links against, worked out by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_MD5SUMS ON)
# Files 0644 and folders 0755 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
include(CPack)
