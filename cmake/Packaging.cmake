# Install rules and the Debian package.
#   cmake --install build --prefix /usr/local      (or DESTDIR=... cmake --install build)
#   cpack --config build/CPackConfig.cmake          -> varnock_<version>_<arch>.deb
include(GNUInstallDirs)

set(VARNOCK_APP_ID org.quellmark.Varnock)
set(VARNOCK_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS varnock varnock-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# varnock-cli loads its report renderer from here, only for --report.
install(TARGETS varnock-report LIBRARY DESTINATION ${VARNOCK_MODULE_DIR})

# Manual pages, the copyright and the changelog, compressed as Debian keeps
# them (gzip -9n: no name, no time stamp).
set(VARNOCK_DOCS_DIR ${CMAKE_BINARY_DIR}/docs)
file(MAKE_DIRECTORY ${VARNOCK_DOCS_DIR})
configure_file(${VARNOCK_PACKAGING_DIR}/varnock.1.in ${VARNOCK_DOCS_DIR}/varnock.1 @ONLY)
set(VARNOCK_COMPRESSED ${VARNOCK_DOCS_DIR}/varnock.1.gz ${VARNOCK_DOCS_DIR}/changelog.gz)
add_custom_command(OUTPUT ${VARNOCK_DOCS_DIR}/varnock.1.gz
  COMMAND sh -c "gzip -9n < varnock.1 > varnock.1.gz"
  DEPENDS ${VARNOCK_DOCS_DIR}/varnock.1 WORKING_DIRECTORY ${VARNOCK_DOCS_DIR} VERBATIM)
add_custom_command(OUTPUT ${VARNOCK_DOCS_DIR}/changelog.gz
  COMMAND sh -c "gzip -9n < ${VARNOCK_PACKAGING_DIR}/changelog > changelog.gz"
  DEPENDS ${VARNOCK_PACKAGING_DIR}/changelog WORKING_DIRECTORY ${VARNOCK_DOCS_DIR} VERBATIM)
add_custom_command(OUTPUT ${VARNOCK_DOCS_DIR}/varnock-cli.1.gz
  COMMAND varnock-man-page ${PROJECT_VERSION} varnock-cli.1
  COMMAND sh -c "gzip -9n < varnock-cli.1 > varnock-cli.1.gz"
  DEPENDS varnock-man-page WORKING_DIRECTORY ${VARNOCK_DOCS_DIR} VERBATIM)
list(APPEND VARNOCK_COMPRESSED ${VARNOCK_DOCS_DIR}/varnock-cli.1.gz)
install(FILES ${VARNOCK_DOCS_DIR}/varnock-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
add_custom_target(varnock_docs ALL DEPENDS ${VARNOCK_COMPRESSED})
install(FILES ${VARNOCK_DOCS_DIR}/varnock.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VARNOCK_PACKAGING_DIR}/copyright ${VARNOCK_DOCS_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/varnock)

# The browser edition, one page, when scripts/build-web.sh has written it.
set(VARNOCK_WEB_DIR ${PROJECT_SOURCE_DIR}/build-web CACHE PATH
    "Where scripts/build-web.sh writes the browser edition")
install(FILES ${VARNOCK_WEB_DIR}/varnock.html DESTINATION ${CMAKE_INSTALL_DATADIR}/varnock OPTIONAL)

install(FILES ${VARNOCK_PACKAGING_DIR}/${VARNOCK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VARNOCK_PACKAGING_DIR}/${VARNOCK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VARNOCK_PACKAGING_DIR}/${VARNOCK_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnock)
set(CPACK_PACKAGE_VENDOR Quellmark)
set(CPACK_PACKAGE_CONTACT "Quellmark <varnock@quellmark.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "strength checks for a heavy lift")
set(CPACK_PACKAGE_DESCRIPTION
    "Varnock is a small, exact, offline desktop calculator for the strength checks
a rigging or process engineer makes before a heavy lift: lifting lugs, lug
welds, spreader beams, high-strength bolt groups and beam deflection.
The interface is in simplified Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries the binaries link (Qt, and minizip for the Word report) come from
# dpkg-shlibdeps; these are what Qt loads by name at run time: the Song and
# Kai fonts of the windows, the Latin faces of dialogs (Inconsolata) and
# reports (Liberation Serif), Qt's own Chinese translation for the standard
# dialogs, and the SVG icon engine and image plugins (the xcb platform plugin
# ships in libqt6gui6, found by shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-arphic-uming, fonts-arphic-ukai, fonts-inconsolata, fonts-liberation2, qt6-translations-l10n, libqt6svg6")

include(CPack)
