# CPack's settings for the Debian package (read by scripts/package through cpack --config): the
# staged tree is what `cmake --install` of the package build lays out under /usr, with the
# Debian documents beside it; dependencies come from dpkg-shlibdeps, the debug information goes
# to a -dbgsym package. ZELP_PACKAGE_BUILD (the build tree) and ZELP_PACKAGE_DOC (a tree holding
# usr/share/doc/zelp-dialer) are set by the
# caller before it includes this file.
set(CPACK_GENERATOR DEB)
set(CPACK_CMAKE_GENERATOR Ninja)
set(CPACK_INSTALL_CMAKE_PROJECTS "${ZELP_PACKAGE_BUILD};ZelpDialer;ALL;/")
set(CPACK_INSTALLED_DIRECTORIES "${ZELP_PACKAGE_DOC};.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR OFF)
# Stripped by the DEB generator as it splits the debug information off (CPack's own strip would
# leave nothing to split).
set(CPACK_STRIP_FILES OFF)
set(CPACK_PACKAGE_NAME zelp-dialer)
set(CPACK_PACKAGE_VERSION 3.01)
set(CPACK_PACKAGE_CONTACT "ZELP Dialer developers <zelp-dialer@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "telephone dialer for Hayes modems")
set(CPACK_PACKAGE_DESCRIPTION "ZELP Dialer keeps a phone list and dials the name you pick, or the
number you type, through a Hayes-compatible modem on a serial port, so you can
pick up the handset and talk. It redials busy lines, finds the modem by itself,
dials the text selected in any program from a hot key, and lets other programs
dial through its D-Bus service (zelpdde is its command-line client).")
set(CPACK_PACKAGE_FILE_NAME zelp-dialer)  # renamed by the DEB generator to the Debian name
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/compress-manpages.cmake")
set(CPACK_OUTPUT_FILE_PREFIX "${ZELP_PACKAGE_BUILD}/deb")
set(CPACK_PACKAGE_DIRECTORY "${ZELP_PACKAGE_BUILD}/cpack")
