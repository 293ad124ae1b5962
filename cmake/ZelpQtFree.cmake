# SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# zelp_qt_free(target ...): libraries that stay free of Qt (the logic libraries, the Qt-free
# platform areas, the modem layer, the installer's engine), so that tests drive them without a
# screen and a program can use them without a toolkit. zelp_check_qt_free, called once every
# library is made, fails the configure step when a Qt library is among everything such a library
# links, directly or through the libraries it links.
function(zelp_qt_free)
  set_property(GLOBAL APPEND PROPERTY ZELP_QT_FREE ${ARGN})
endfunction()

function(zelp_check_qt_free)
  get_property(libraries GLOBAL PROPERTY ZELP_QT_FREE)
  foreach(library IN LISTS libraries)
    set(seen "")
    set(queue ${library})
    while(queue)
      list(POP_FRONT queue current)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" current "${current}")
      if(current IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${current})
      if(current MATCHES "^Qt[0-9]*::" OR current MATCHES "(^|/)libQt[0-9]")
        message(FATAL_ERROR "${library} must stay free of Qt, but links ${current}")
      endif()
      if(NOT TARGET ${current})
        continue()
      endif()
      get_target_property(imported ${current} IMPORTED)
      set(links "")
      if(NOT imported)
        get_target_property(links ${current} LINK_LIBRARIES)
      endif()
      get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
      foreach(list IN ITEMS links interface)
        if(${list})
          list(APPEND queue ${${list}})
        endif()
      endforeach()
    endwhile()
  endforeach()
endfunction()
