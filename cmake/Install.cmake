# Installing like any desktop program: `cmake --install build/release --prefix P` puts the program
# in P/bin, its content in P/share/crayonbox (the program finds it from its own location), the
# desktop entry, the icons of the hicolor theme and the AppStream metainfo where menus and
# software centres look. `cpack -G DEB` in the build folder makes a Debian package of the same.
include(GNUInstallDirs)

install(TARGETS crayonbox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/crayonbox)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/crayonbox.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.crayonbox.colouring.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/crayonbox.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/${size}/crayonbox.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_PACKAGE_NAME crayonbox)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR Crayonbox)
set(CPACK_PACKAGE_CONTACT "Crayonbox <hello@crayonbox.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Colouring book for young children")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps finds the shared libraries the program links (SDL2, SDL2_mixer, libspng, libcurl,
# SQLite, FreeType, OpenSSL, zlib) with their versions; xdg-open is a program it cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
include(CPack)
