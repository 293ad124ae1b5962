# Install rules: `cmake --install BUILD --prefix P` lays the system out as a desktop expects.
# The programs find their help files and DLLs next to themselves, so all of them live together in
# P/libexec/zelp; P/bin holds relative symlinks (GetModuleFileName follows /proc/self/exe, which
# resolves the link to the real directory). Icons are the dialer's painted icon rendered to PNG.
include(GNUInstallDirs)

set(ZELP_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/zelp)
set(ZELP_ICON_SIZES 16 22 24 32 48 64 128 256)

# Programs a user starts from P/bin; a program of a module left out of the build is left out here.
set(zelp_install_programs)
foreach(program zelpdial zelphelp zelpnews zelpdde)
  if(TARGET ${program})
    list(APPEND zelp_install_programs ${program})
  endif()
endforeach()
if(zelp_install_programs)
  install(TARGETS ${zelp_install_programs} RUNTIME DESTINATION ${ZELP_INSTALL_PROGRAM_DIR})
endif()
if(TARGET zelpx)
  install(TARGETS zelpx LIBRARY DESTINATION ${ZELP_INSTALL_PROGRAM_DIR})
endif()
install(FILES
  ${CMAKE_SOURCE_DIR}/resources/help/ZELPDIAL.HLP
  ${CMAKE_SOURCE_DIR}/resources/help/ZELPNEWS.HLP
  DESTINATION ${ZELP_INSTALL_PROGRAM_DIR})

# P/bin/NAME -> ../libexec/zelp/NAME, made at install time so that DESTDIR and --prefix apply.
file(RELATIVE_PATH zelp_bin_to_programs
  /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${ZELP_INSTALL_PROGRAM_DIR})
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zelp_install_links.cmake @ONLY CONTENT [==[
set(bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@")
file(MAKE_DIRECTORY "${bin}")
foreach(program @zelp_install_programs@)
  file(REMOVE "${bin}/${program}")
  file(CREATE_LINK "@zelp_bin_to_programs@/${program}" "${bin}/${program}" SYMBOLIC)
  message(STATUS "Installing: ${bin}/${program} -> @zelp_bin_to_programs@/${program}")
endforeach()
]==])
install(SCRIPT ${CMAKE_BINARY_DIR}/zelp_install_links.cmake)

# The icon theme's PNGs, painted at build time by tools/iconrender.
if(TARGET zelp_dialer_resources)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tools/iconrender ${CMAKE_BINARY_DIR}/tools/iconrender)
  set(zelp_icon_dir ${CMAKE_BINARY_DIR}/icons/hicolor)
  set(zelp_icon_files)
  foreach(size ${ZELP_ICON_SIZES})
    list(APPEND zelp_icon_files ${zelp_icon_dir}/${size}x${size}/apps/zelpdial.png)
  endforeach()
  add_custom_command(OUTPUT ${zelp_icon_files}
    COMMAND zelp_iconrender ${zelp_icon_dir} ${ZELP_ICON_SIZES}
    DEPENDS zelp_iconrender
    COMMENT "Dialer icon as PNG, sizes ${ZELP_ICON_SIZES}")
  add_custom_target(zelp_icons ALL DEPENDS ${zelp_icon_files})
  install(DIRECTORY ${zelp_icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

# The menu entry names the program by its absolute installed path (known only at install time),
# always quoted, so that a prefix with a space or a reserved character still names one program.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zelp_install_desktop.cmake @ONLY CONTENT [==[
set(exec "${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/zelpdial")
foreach(special "\\" "\"" "`" "$")
  string(REPLACE "${special}" "\\${special}" exec "${exec}")
endforeach()
set(exec "\"${exec}\"")
string(REPLACE "%" "%%" exec "${exec}")
# The entry file's own escapes: a backslash in a string value is written doubled.
string(REPLACE "\\" "\\\\" exec "${exec}")
set(dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_DATADIR@/applications")
file(MAKE_DIRECTORY "${dir}")
file(WRITE "${dir}/zelpdial.desktop" "[Desktop Entry]
Type=Application
Version=1.4
Name=ZELP Dialer
GenericName=Telephone Dialer
Comment=Dial telephone numbers through a modem on a serial port
Exec=${exec}
Icon=zelpdial
Terminal=false
Categories=Network;Telephony;
Keywords=phone;modem;dial;call;
")
message(STATUS "Installing: ${dir}/zelpdial.desktop")
]==])
if(TARGET zelpdial)
  install(SCRIPT ${CMAKE_BINARY_DIR}/zelp_install_desktop.cmake)
endif()

if(TARGET zelpdial)
  add_test(NAME install_tree
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
      -DPREFIX=${CMAKE_BINARY_DIR}/install-test/prefix\ with\ space
      -P ${CMAKE_SOURCE_DIR}/cmake/tests/install_test.cmake)
  set_tests_properties(install_tree PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:" TIMEOUT 120)
endif()
