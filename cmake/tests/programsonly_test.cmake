# SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# A build of the programs alone (BUILD_TESTING=OFF) configures where neither GoogleTest nor Qt
# Test can be found, and still has every program; no test target is left in it.
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -P programsonly_test.cmake
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${BUILD_DIR}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${BUILD_DIR}" -G Ninja
    -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring without the test libraries failed:\n${output}")
endif()
find_program(NINJA ninja REQUIRED)
execute_process(COMMAND ${NINJA} -C "${BUILD_DIR}" -t targets all
  RESULT_VARIABLE result OUTPUT_VARIABLE targets ERROR_VARIABLE targets)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "no target list: ${targets}")
endif()
foreach(program zelpdial INSTALL zelpnews zelphelp zelpdde progman ZELPX.DLL ZELPR.DLL)
  if(NOT targets MATCHES "(^|\n)bin/${program}:")
    message(FATAL_ERROR "bin/${program} is missing from the build of the programs")
  endif()
endforeach()
if(targets MATCHES "(^|\n)tests/[^:\n]*:" OR targets MATCHES "gtest")
  message(FATAL_ERROR "a test target is left in the build of the programs:\n${CMAKE_MATCH_0}")
endif()
file(REMOVE_RECURSE "${BUILD_DIR}")
