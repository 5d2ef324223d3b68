# `cmake --install` lays the game out as a desktop game: the executable in bin/, the content in
# share/parking/ (found relative to the executable), and the desktop entry, icon and AppStream
# metadata where freedesktop desktops look for them. `cpack -G DEB` (scripts/package) makes a
# Debian package of the same layout.
include(GNUInstallDirs)

set(PARKING_APP_ID org.parkinggame.Parking)

install(TARGETS parking RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/parking)
# The privacy policy the game opens from its terms panel and settings ("file:docs/privacy.html").
install(FILES docs/privacy.html DESTINATION ${CMAKE_INSTALL_DATADIR}/parking/docs)
install(FILES dist/${PARKING_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${PARKING_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(dist/${PARKING_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/${PARKING_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${PARKING_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME parking)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D car-parking game: drive the marked route and park in time")
set(CPACK_PACKAGE_DESCRIPTION "A single-player 3D car-parking game. Each level is a marked route that\n\
ends in a parking bay: drive there and hold the car in the bay before the\n\
countdown runs out.")
set(CPACK_PACKAGE_CONTACT "Parking developers <parking@parkinggame.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries come from dpkg-shlibdeps (SDL, Bullet, SQLite, ...); these are loaded at
# run time, not linked: the GL driver (through libepoxy) and the fonts the text is drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core, fonts-font-awesome")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
