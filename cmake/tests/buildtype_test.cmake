# SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/build configures an existing build directory again when another ZELP_BUILD_TYPE is
# asked for: each run's cache holds the settings of the type asked for, not those of the first.
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -P buildtype_test.cmake
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${BUILD_DIR}")
# Each step: the type asked for, then the cache entries it must leave.
set(steps
  "Release,CMAKE_BUILD_TYPE=Release,ZELP_UNITY_BUILD=OFF,ZELP_WARNINGS_AS_ERRORS=OFF"
  "test,CMAKE_BUILD_TYPE=Debug,CMAKE_CXX_FLAGS_DEBUG=-O0,ZELP_UNITY_BUILD=ON,ZELP_WARNINGS_AS_ERRORS=ON,ZELP_FORMAT_CHECK=ON"
  "Debug,CMAKE_BUILD_TYPE=Debug,CMAKE_CXX_FLAGS_DEBUG=-g,ZELP_UNITY_BUILD=OFF,ZELP_FORMAT_CHECK=OFF"
  "RelWithDebInfo,CMAKE_BUILD_TYPE=RelWithDebInfo,ZELP_WARNINGS_AS_ERRORS=OFF")
foreach(step IN LISTS steps)
  string(REPLACE "," ";" parts "${step}")
  list(POP_FRONT parts type)
  # -n: Ninja only says what it would build; the test is about the configuration.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ZELP_BUILD_DIR=${BUILD_DIR} ZELP_BUILD_TYPE=${type}
      ${SOURCE_DIR}/scripts/build -- -n
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scripts/build for ${type} failed:\n${output}")
  endif()
  load_cache("${BUILD_DIR}" READ_WITH_PREFIX cached_ CMAKE_BUILD_TYPE CMAKE_CXX_FLAGS_DEBUG
    ZELP_UNITY_BUILD ZELP_WARNINGS_AS_ERRORS ZELP_FORMAT_CHECK)
  foreach(entry IN LISTS parts)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" value "${entry}")
    if(NOT "${cached_${name}}" STREQUAL "${value}")
      message(FATAL_ERROR "after ZELP_BUILD_TYPE=${type}: ${name} is \"${cached_${name}}\", not ${value}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${BUILD_DIR}")
