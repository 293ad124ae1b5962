# SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules: `cmake --install BUILD --prefix P` lays the system out as a desktop expects.
# The programs find their help files and DLLs next to themselves, so all of them live together in
# P/libexec/zelp; P/bin holds relative symlinks (GetModuleFileName follows /proc/self/exe, which
# resolves the link to the real directory). Icons are the dialer's painted icon rendered to PNG.
include(GNUInstallDirs)

set(ZELP_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/zelp)
set(ZELP_ICON_SIZES 16 22 24 32 48 64 128 256)

# zelp_installed builds what the install rules below take and nothing else (no tests, no
# benchmarks): the Debian package builds it, with CMAKE_SKIP_INSTALL_ALL_DEPENDENCY, so a target
# an install rule names is built through the same list that installs it.
add_custom_target(zelp_installed)

# Programs a user starts from P/bin; a program of a module left out of the build is left out here.
set(zelp_install_programs)
foreach(program zelpdial zelphelp zelpnews zelpdde)
  if(TARGET ${program})
    list(APPEND zelp_install_programs ${program})
  endif()
endforeach()
if(zelp_install_programs)
  install(TARGETS ${zelp_install_programs} RUNTIME DESTINATION ${ZELP_INSTALL_PROGRAM_DIR})
  add_dependencies(zelp_installed ${zelp_install_programs})
endif()
if(TARGET zelpx)
  install(TARGETS zelpx LIBRARY DESTINATION ${ZELP_INSTALL_PROGRAM_DIR})
  add_dependencies(zelp_installed zelpx)
endif()
# The phone numbers' plugin, loaded by the first comparison of two numbers.
install(TARGETS zelpphone LIBRARY DESTINATION ${ZELP_INSTALL_PROGRAM_DIR})
add_dependencies(zelp_installed zelpphone)
# The SIP line's plugin, where liblinphone++ was there to build it (a package of its own).
if(TARGET zelpsip)
  install(TARGETS zelpsip LIBRARY DESTINATION ${ZELP_INSTALL_PROGRAM_DIR})
  add_dependencies(zelp_installed zelpsip)
endif()
# The desktop address book's plugin, where libebook was there to build it (a package of its own).
if(TARGET zelpeds)
  install(TARGETS zelpeds LIBRARY DESTINATION ${ZELP_INSTALL_PROGRAM_DIR})
  add_dependencies(zelp_installed zelpeds)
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
  add_dependencies(zelp_installed zelp_icons)

  # The dialer carries the same icon as its icon group 1, so that a menu item the installer makes
  # for a copy of the program shows it (the program file is all the installer has).
  if(TARGET zelpdial)
    set(zelp_program_icon_dir ${CMAKE_BINARY_DIR}/icons/program)
    set(zelp_program_icon ${zelp_program_icon_dir}/48x48/apps/zelpdial.png)
    add_custom_command(OUTPUT ${zelp_program_icon}
      COMMAND zelp_iconrender ${zelp_program_icon_dir} 48
      DEPENDS zelp_iconrender
      COMMENT "Dialer icon for its icon group")
    set(zelp_program_icon_source ${CMAKE_BINARY_DIR}/zelpdial_icon_1.cpp)
    add_custom_command(OUTPUT ${zelp_program_icon_source}
      COMMAND ${CMAKE_COMMAND} -DIMAGE=${zelp_program_icon} -DGROUP_ID=1 -DOUTPUT=${zelp_program_icon_source}
              -P ${CMAKE_SOURCE_DIR}/lib/platform/version/embediconsource.cmake
      DEPENDS ${zelp_program_icon} ${CMAKE_SOURCE_DIR}/lib/platform/version/embediconsource.cmake
      COMMENT "Embedding icon group 1 of zelpdial")
    add_custom_target(zelpdial_icon_group DEPENDS ${zelp_program_icon_source})
    add_dependencies(zelpdial zelpdial_icon_group)
    target_sources(zelpdial PRIVATE ${zelp_program_icon_source})
    target_link_libraries(zelpdial PRIVATE zelp_version)
  endif()
endif()

# The dialer's application id: its menu entry and its AppStream entry are named after it.
set(ZELP_APP_ID org.zelp.dialer)

# The menu entry (also the desktop's handler of tel: and callto: links) and the session bus's
# service file, which starts the dialer for a client of org.zelp.dde.ZELPDIAL, name the program
# by its absolute installed path (known only at install time), always quoted, so that a prefix
# with a space or a reserved character still names one program. The desktop's cache of link
# handlers is brought up to date where update-desktop-database exists; a staged install (DESTDIR,
# a package) leaves that to the package's triggers.
set(zelp_desktop_template ${CMAKE_SOURCE_DIR}/resources/desktop/zelpdial.desktop.in)
set(zelp_service_template ${CMAKE_SOURCE_DIR}/resources/desktop/org.zelp.dde.ZELPDIAL.service.in)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zelp_install_desktop.cmake @ONLY CONTENT [==[
set(quoted "${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/zelpdial")
foreach(special "\\" "\"" "`" "$")
  string(REPLACE "${special}" "\\${special}" quoted "${quoted}")
endforeach()
set(quoted "\"${quoted}\"")
# The entry file's own escapes: "%" is a field code, a backslash in a string value is doubled.
# A path without a character the format reserves stays unquoted: xdg-open on a desktop of its
# generic kind runs the words of the line as they are, quotes and all.
set(exec "${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/zelpdial")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  set(exec "${quoted}")
endif()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")

set(dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_DATADIR@/applications")
file(READ "@zelp_desktop_template@" entry)
string(REPLACE "{ZELP_EXEC}" "${exec}" entry "${entry}")
file(MAKE_DIRECTORY "${dir}")
file(WRITE "${dir}/@ZELP_APP_ID@.desktop" "${entry}")
message(STATUS "Installing: ${dir}/@ZELP_APP_ID@.desktop")

set(services "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_DATADIR@/dbus-1/services")
file(READ "@zelp_service_template@" service)
string(REPLACE "{ZELP_EXEC}" "${quoted}" service "${service}")
file(MAKE_DIRECTORY "${services}")
file(WRITE "${services}/org.zelp.dde.ZELPDIAL.service" "${service}")
message(STATUS "Installing: ${services}/org.zelp.dde.ZELPDIAL.service")

if("$ENV{DESTDIR}" STREQUAL "")
  find_program(update_desktop_database update-desktop-database)
  if(update_desktop_database)
    execute_process(COMMAND "${update_desktop_database}" -q "${dir}" RESULT_VARIABLE updated)
    message(STATUS "update-desktop-database ${dir}: ${updated}")
  endif()
endif()
]==])
if(TARGET zelpdial)
  install(SCRIPT ${CMAKE_BINARY_DIR}/zelp_install_desktop.cmake)
endif()

# Manual pages of every program a user starts.
install(FILES
  ${CMAKE_SOURCE_DIR}/docs/man/zelpdial.1 ${CMAKE_SOURCE_DIR}/docs/man/zelpdde.1
  ${CMAKE_SOURCE_DIR}/docs/man/zelphelp.1 ${CMAKE_SOURCE_DIR}/docs/man/zelpnews.1
  ${CMAKE_SOURCE_DIR}/docs/man/INSTALL.1 ${CMAKE_SOURCE_DIR}/docs/man/progman.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The guides a user needs on an installed system, beside the package's own documents.
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/serial-ports.md
  ${CMAKE_SOURCE_DIR}/docs/phone-links.md
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zelp-dialer)
add_test(NAME manual_pages
  COMMAND ${CMAKE_COMMAND} -DPAGES=${CMAKE_SOURCE_DIR}/docs/man
    -P ${CMAKE_SOURCE_DIR}/cmake/tests/manpages_test.cmake)
set_tests_properties(manual_pages PROPERTIES TIMEOUT 60)

if(TARGET zelpdial)
  add_test(NAME install_tree
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DPROJECT_VERSION=${PROJECT_VERSION} -DPREFIX=${CMAKE_BINARY_DIR}/install-test/prefix\ with\ space
      -P ${CMAKE_SOURCE_DIR}/cmake/tests/install_test.cmake)
  set_tests_properties(install_tree PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:" TIMEOUT 120)
endif()

# The dialer's AppStream entry, named after its id as software centres look for it.
if(TARGET zelpdial)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZELP_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
