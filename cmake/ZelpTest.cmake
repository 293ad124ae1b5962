# zelp_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [QT] [X11] [SESSION])
# Builds one GoogleTest binary and registers its cases with CTest.
# QT marks a test that needs a QApplication (offscreen platform); X11 one that needs the real
# X server the test command starts (Xvfb), for global keys, selections and screenshots.
# SESSION marks a test that holds something session-wide (a hot key, a single-instance atom):
# CTest never runs two of those at once. X11 tests are always such tests.
include(GoogleTest)
function(zelp_add_test name)
  cmake_parse_arguments(ARG "QT;X11;SESSION" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_QT OR ARG_X11)
    target_link_libraries(${name} PRIVATE zelp_testmain_qt Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set(platform offscreen)
  if(ARG_X11)
    set(platform xcb)
  endif()
  set(properties TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=${platform}")
  if(ARG_X11 OR ARG_SESSION)
    list(APPEND properties RESOURCE_LOCK desktop_session)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
