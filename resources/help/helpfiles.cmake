# SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# zelp_help_files: copies the help files next to the programs (CMAKE_RUNTIME_OUTPUT_DIRECTORY) at
# build time, so WinHelp finds them there as it will in an installed copy. Included from this
# folder's CMakeLists.txt and from tools/helpviewer; the first inclusion defines the target.
if(NOT TARGET zelp_help_files)
  set(zelp_help_sources
    ${CMAKE_CURRENT_LIST_DIR}/ZELPDIAL.HLP
    ${CMAKE_CURRENT_LIST_DIR}/ZELPNEWS.HLP)
  set(zelp_help_outputs)
  foreach(source ${zelp_help_sources})
    get_filename_component(name ${source} NAME)
    set(output ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${output}
      DEPENDS ${source}
      COMMENT "Help file ${name}")
    list(APPEND zelp_help_outputs ${output})
  endforeach()
  add_custom_target(zelp_help_files ALL DEPENDS ${zelp_help_outputs})
endif()
