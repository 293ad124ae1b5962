# SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The includes of every source file (tests, benchmarks and fuzz targets aside) against the layer
# table of docs/architecture.md: a layer includes its own headers and those of the layers it may
# use, nothing above; a layer marked "no Qt" includes no Qt header.
#   cmake -DSOURCE_DIR=... -P layers_test.cmake
cmake_policy(VERSION 3.25)

# Each layer: its name, the regex of its files (the first layer that matches a file is its
# layer), "qt" or "no-qt", and the regexes of the headers it may include (a header without a
# folder is one beside the file; one marked "!" it may not include, whatever follows). The order of the table is the order of docs/architecture.md's,
# from the bottom up.
set(core "^platform/[^/]+$")
set(layers
  "platform ^lib/platform/[^/]+$ no-qt ${core}"
  "platform-qt-free-areas ^lib/platform/(version|comm|progman|help)/ no-qt ${core} ^platform/version/ AREA"
  "platform-areas ^lib/platform/(desktop|bus)/ qt ${core} AREA"
  "caltime-glue ^lib/caltime/qt/ qt ^caltime/ ${core} ^platform/bus/"
  "logic ^lib/(foundation|caltime)/ no-qt ^foundation/ ^caltime/[^/]+$ ${core} ^platform/(version|comm|progman)/"
  "controls ^lib/controls/ qt ^controls/ ^foundation/ ^caltime/ ${core} ^platform/(desktop|bus|version)/"
  "resources ^resources/zelpdial/ qt ^resources/zelpdial/ ${core} ^platform/desktop/"
  "core ^dialer/core/ qt ^dialer/core/ ${core} ^platform/desktop/"
  "dialer-dialogs ^dialer/(modem/[a-z]*dialog|codes/) qt ^dialer/(ui|modem|codes)/ ^controls/ ^resources/zelpdial/ ^foundation/ ^platform/"
  "modem ^dialer/modem/ no-qt !^dialer/modem/[a-z]*dialog\\.h$ ^dialer/modem/ ^foundation/ ${core} ^platform/comm/ ^resources/zelpdial/(modemstrings|dialdialog)\\.h$"
  "sip ^dialer/sip/ no-qt ^dialer/sip/ ^dialer/modem/(line|callerid|dialsession|dialattempt|modemline|mmodem|modemsettings|dialstring|mzelpcomm)\\.h$ ^foundation/ ${core} ^platform/comm/ ^resources/zelpdial/sipstrings\\.h$"
  "dialer-ui ^dialer/ui/ qt ^dialer/ui/ ^resources/zelpdial/ ^foundation/ ${core} ^platform/(desktop|help)/"
  "dialer-programs ^dialer/app/main\\.cpp$ qt ."
  "dialer-application ^dialer/app/ qt ^dialer/ ^controls/ ^caltime/ ^foundation/ ^platform/ ^resources/zelpdial/"
  "installer-engine ^installer/(engine/|resources/installerstrings) no-qt ^installer/engine/ ^installer/resources/installerstrings\\.h$ ${core} ^platform/(version|progman)/"
  "installer-resources ^installer/resources/ qt ^installer/resources/ ${core} ^platform/desktop/"
  "programs ^(installer/(ui|zelpr)|newsstub|tools)/ qt .")

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
  ${SOURCE_DIR}/lib/*.cpp ${SOURCE_DIR}/lib/*.h ${SOURCE_DIR}/dialer/*.cpp ${SOURCE_DIR}/dialer/*.h
  ${SOURCE_DIR}/resources/*.cpp ${SOURCE_DIR}/resources/*.h ${SOURCE_DIR}/installer/*.cpp
  ${SOURCE_DIR}/installer/*.h ${SOURCE_DIR}/newsstub/*.cpp ${SOURCE_DIR}/newsstub/*.h
  ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tools/*.h)
set(failures "")
set(checked 0)
foreach(file IN LISTS files)
  if(file MATCHES "/(tests|testing)/")
    continue()
  endif()
  set(layer "")
  foreach(entry IN LISTS layers)
    string(REPLACE " " ";" entry "${entry}")
    list(GET entry 1 pattern)
    if(file MATCHES "${pattern}")
      set(layer ${entry})
      break()
    endif()
  endforeach()
  if(NOT layer)
    string(APPEND failures "  ${file}: in no layer of the table\n")
    continue()
  endif()
  list(POP_FRONT layer name pattern qt)
  # AREA: the platform area's own folder.
  if("AREA" IN_LIST layer)
    string(REGEX REPLACE "^lib/(platform/[a-z]+)/.*" "^\\1/" own "${file}")
    list(TRANSFORM layer REPLACE "^AREA$" "${own}")
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*).*" "\\1\\2" include "${line}")
    string(SUBSTRING "${include}" 1 -1 header)
    if(include MATCHES "^<")
      if(qt STREQUAL "no-qt" AND header MATCHES "^Q")
        string(APPEND failures "  ${file}: ${name} is free of Qt, but includes <${header}>\n")
      endif()
      continue()
    endif()
    if(NOT header MATCHES "/")
      continue()
    endif()
    set(allowed FALSE)
    foreach(may IN LISTS layer)
      if(may MATCHES "^!")
        string(SUBSTRING "${may}" 1 -1 refused)
        if(header MATCHES "${refused}")
          break()
        endif()
      elseif(header MATCHES "${may}")
        set(allowed TRUE)
        break()
      endif()
    endforeach()
    if(NOT allowed)
      string(APPEND failures "  ${file} (${name}): \"${header}\" is not in a layer it may use\n")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "includes that docs/architecture.md's layer table does not allow:\n${failures}")
endif()
if(checked LESS 100)
  message(FATAL_ERROR "only ${checked} files checked: the file list is wrong")
endif()
message(STATUS "${checked} files follow the layer table")
