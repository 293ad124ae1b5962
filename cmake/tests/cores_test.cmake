# SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/cores, which sets the test command's parallelism, follows the CPUs the command may run
# on: under taskset it counts the CPUs taskset left it, never the machine's.
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -P cores_test.cmake
cmake_policy(VERSION 3.25)
find_program(TASKSET taskset)
find_program(NPROC nproc REQUIRED)
execute_process(COMMAND ${NPROC} OUTPUT_VARIABLE all OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND "${SOURCE_DIR}/scripts/cores" RESULT_VARIABLE result
  OUTPUT_VARIABLE cores OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0 OR NOT cores MATCHES "^[1-9][0-9]*$" OR cores GREATER all)
  message(FATAL_ERROR "scripts/cores printed \"${cores}\" (status ${result}) for ${all} CPUs")
endif()
if(NOT TASKSET)
  return()
endif()
# A set of one CPU and one of two (taskset fails, and the case is passed over, where the test may
# not run on CPU 0 or 1).
set(sets "0")
if(all GREATER 1)
  list(APPEND sets "0,1")
endif()
foreach(set IN LISTS sets)
  string(REPLACE "," ";" listed "${set}")
  list(LENGTH listed expected)
  execute_process(COMMAND ${TASKSET} -c ${set} "${SOURCE_DIR}/scripts/cores" RESULT_VARIABLE result
    OUTPUT_VARIABLE cores OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE error)
  if(result EQUAL 0 AND NOT cores EQUAL expected)
    message(FATAL_ERROR "under taskset -c ${set} scripts/cores printed ${cores}, not ${expected}")
  endif()
endforeach()
