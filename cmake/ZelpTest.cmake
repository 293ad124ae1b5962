# SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# zelp_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [QT] [X11] [WAYLAND] [SESSION] [BUS])
# Builds one GoogleTest binary and registers its cases with CTest.
# QT marks a test that needs a QApplication (offscreen platform); X11 one that needs the real
# X server the test command starts (Xvfb), for global keys, selections and screenshots.
# WAYLAND one whose binary runs as a Wayland client of a headless weston it starts itself
# (each case in a compositor of its own, with no X display).
# SESSION marks a test that holds something session-wide (a hot key, a single-instance atom):
# CTest never runs two of those at once. X11 tests are always such tests.
# BUS runs the binary's tests on a private session bus (PrivateSessionBus, without activation):
# for tests that broadcast window messages or start a dialer of their own.
include(GoogleTest)

# zelp_test_subdirectory(dir): a module's tests (a tests/ folder), left out without BUILD_TESTING.
function(zelp_test_subdirectory dir)
  if(BUILD_TESTING)
    add_subdirectory(${dir})
  endif()
endfunction()

function(zelp_add_test name)
  cmake_parse_arguments(ARG "QT;X11;WAYLAND;SESSION;BUS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_BUS)
    set(bus_tests ${CMAKE_SOURCE_DIR}/lib/platform/bus/tests)
    target_sources(${name} PRIVATE ${bus_tests}/privatesessionbus.cpp ${bus_tests}/peerprocess.cpp
                                   ${bus_tests}/privatebusenvironment.cpp)
    target_include_directories(${name} PRIVATE ${bus_tests})
    target_compile_definitions(${name} PRIVATE ZELP_BUS_PEER="$<TARGET_FILE:zelp_bus_peer>")
    target_link_libraries(${name} PRIVATE Qt6::Core)
    add_dependencies(${name} zelp_bus_peer)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_WAYLAND)
    target_link_libraries(${name} PRIVATE zelp_testmain_wayland Qt6::Test)
  elseif(ARG_QT OR ARG_X11)
    target_link_libraries(${name} PRIVATE zelp_testmain_qt Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set(platform offscreen)
  if(ARG_X11)
    set(platform xcb)
  elseif(ARG_WAYLAND)
    set(platform wayland)
  endif()
  set(properties TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=${platform}")
  if(ARG_X11 OR ARG_SESSION)
    list(APPEND properties RESOURCE_LOCK desktop_session)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
