# Installing and packaging: `cmake --install` lays the game out as
#   bin/voltrun                                    the program
#   share/voltrun/                                 its data: tables, levels, font (found as <bin>/../share/voltrun)
#   share/applications/org.voltrun.Voltrun.desktop the menu entry
#   share/icons/hicolor/<N>x<N>/apps/              the icons, rendered from the robot (dist/icons)
#   share/metainfo/org.voltrun.Voltrun.metainfo.xml the AppStream description
# and `make package` (CPack) puts the same under /usr in a .deb. The layout is fixed, not taken from
# GNUInstallDirs: the program finds its data by it.
set(VOLTRUN_APP_ID org.voltrun.Voltrun)
set(VOLTRUN_RELEASE_DATE 2027-01-02)
set(VOLTRUN_ICON_SIZES 16 24 32 48 64 128 256 512)
set(VOLTRUN_METAINFO ${CMAKE_BINARY_DIR}/dist/${VOLTRUN_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/dist/${VOLTRUN_APP_ID}.metainfo.xml.in ${VOLTRUN_METAINFO} @ONLY)

install(TARGETS voltrun RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION share/voltrun)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${VOLTRUN_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${VOLTRUN_METAINFO} DESTINATION share/metainfo)
foreach(size ${VOLTRUN_ICON_SIZES})
  install(FILES ${PROJECT_SOURCE_DIR}/dist/icons/voltrun-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${VOLTRUN_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright DESTINATION share/doc/voltrun)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voltrun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Voltrun developers")
set(CPACK_PACKAGE_CONTACT "The Voltrun developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D arena action game with a combat robot")
set(CPACK_PACKAGE_DESCRIPTION "Steer a small combat robot that rolls as a ball or walks and fires in battle
form, and scrap six kinds of hostile robots in Classic levels against the clock and Survival levels of
numbered waves. Finished levels earn XP for weapon, health and skin upgrades.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, as dpkg-shlibdeps finds them; the OpenGL drivers are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libepoxy opens the OpenGL and EGL libraries itself.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
