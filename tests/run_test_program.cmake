# Runs a GoogleTest program for CTest and passes it only if every test that it selected ran to its
# end and none was skipped:
#
#   cmake -DLV_OUTCOME_DIR=<folder> -DLV_TIMEOUT=<seconds> -P run_test_program.cmake \
#     -- <program or script> [argument...]
#
# The command's last argument is the program's own: where a script starts the program, it must
# hand the arguments on. GoogleTest's exit code alone passes a test that ended the program early
# (std::exit(0) in a test passes it, and the tests after it never run), and a skipped test passes
# as well. The program keeps a file while its tests run, and its report lists each test's result.
#
# A skipped test fails under CI, which runs as the superuser, where no test needs to skip. Anywhere
# else the skipped tests are named, and CTest counts the whole test as skipped ("did not run"),
# never as passed; a test that failed as well still fails.
cmake_minimum_required(VERSION 3.25)

set(command)
set(seen_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE 1 ${last})
  if(seen_separator)
    list(APPEND command "${CMAKE_ARGV${index}}")
  elseif(CMAKE_ARGV${index} STREQUAL "--")
    set(seen_separator TRUE)
  endif()
endforeach()
if(NOT command OR NOT LV_OUTCOME_DIR OR NOT LV_TIMEOUT)
  message(FATAL_ERROR "usage: cmake -DLV_OUTCOME_DIR=<folder> -DLV_TIMEOUT=<seconds> "
                      "-P run_test_program.cmake -- <program> [argument...]")
endif()

file(MAKE_DIRECTORY "${LV_OUTCOME_DIR}")
set(running_file "${LV_OUTCOME_DIR}/running")
set(report "${LV_OUTCOME_DIR}/report.xml")
file(REMOVE "${running_file}" "${report}")
set(ENV{TEST_PREMATURE_EXIT_FILE} "${running_file}")
# Within CTest's own time limit, so that a program that hangs is ended here rather than left
# running when CTest ends this script.
execute_process(COMMAND ${command} "--gtest_output=xml:${report}" TIMEOUT ${LV_TIMEOUT}
                RESULT_VARIABLE status)

if(EXISTS "${running_file}")
  message(FATAL_ERROR "The program ended (${status}) before its last test: a test ended it, and "
                      "the tests after that one never ran.")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The tests failed (${status}).")
endif()
if(NOT EXISTS "${report}")
  message(FATAL_ERROR "The program wrote no report of its tests to ${report}.")
endif()

# One test to a line: <testcase name="..." ... status="run" result="..." ... classname="...">.
file(STRINGS "${report}" ran REGEX "<testcase .* status=\"run\"")
if(NOT ran)
  message(FATAL_ERROR "No test ran.")
endif()
set(skipped)
foreach(line IN LISTS ran)
  if(line MATCHES " result=\"skipped\"")
    string(REGEX MATCH " name=\"([^\"]*)\"" name "${line}")
    set(name "${CMAKE_MATCH_1}")
    string(REGEX MATCH " classname=\"([^\"]*)\"" suite "${line}")
    list(APPEND skipped "${CMAKE_MATCH_1}.${name}")
  endif()
endforeach()
if(NOT skipped)
  return()
endif()

list(LENGTH skipped count)
list(JOIN skipped "\n  " names)
# CI's variable as scripts/test.sh reads it.
string(TOLOWER "$ENV{CI}" ci)
if(NOT ci STREQUAL "" AND NOT ci STREQUAL "0" AND NOT ci STREQUAL "false")
  message(FATAL_ERROR "${count} skipped, which CI does not allow (CI=$ENV{CI}):\n  ${names}")
endif()
# CTest's SKIP_REGULAR_EXPRESSION for the test looks for this line.
message("LV-TESTS-SKIPPED: ${count} skipped:\n  ${names}")
