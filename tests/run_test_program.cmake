# Runs a GoogleTest program for CTest and passes it only if every test that it selected ran to its
# end, none failed and none was skipped:
#
#   cmake -DLV_OUTCOME_DIR=<folder> -DLV_TIMEOUT=<seconds> [-DLV_LISTED_TESTS=<count>] \
#     -P run_test_program.cmake -- <program or script> [argument...]
#
# The command's last argument is the program's own: where a script starts the program, it must
# hand the arguments on. GoogleTest's exit code alone passes a test that ended the program early
# (std::exit(0) in a test passes it, and the tests after it never run), and a skipped test passes
# as well. The program keeps a file while its tests run, and its report lists each test's result.
#
# Neither the file nor the report need be the started program's own: a child that a test forks
# and that returns into GoogleTest would run the tests after that test, remove the file and write
# the report, its failures in it, while the program itself may end early and with 0. Every test
# program ends such a child as it leaves its test or records a failure, before it can do any of
# that (tests/support/stray_child_guard.cpp), and the child says so in a file of its own
# (LV_STRAY_CHILD_FILE), which fails the run: a child's outcome never stands in for the program's.
# For a program without that guard, the report must hold no failure, and must name every test that
# the program lists for the same arguments: LV_LISTED_TESTS, where the caller has listed them
# already, or else the program's own listing.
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

# The lines of the XML file $2 that match the regular expression $3, in the list $1. A list would
# take an unclosed "[" (a failure's "<![CDATA[" in a report) to bind the lines after it into one
# entry, and ";" and "\" in a line as a separator and an escape: brackets are read as "(" and ")",
# ";" as "," and "\" as "/".
function(read_lines variable file pattern)
  file(READ "${file}" text)
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(lines)
  foreach(line IN LISTS text)
    if(line MATCHES "${pattern}")
      list(APPEND lines "${line}")
    endif()
  endforeach()
  set(${variable} "${lines}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${LV_OUTCOME_DIR}")
set(running_file "${LV_OUTCOME_DIR}/running")
set(report "${LV_OUTCOME_DIR}/report.xml")
set(stray_file "${LV_OUTCOME_DIR}/stray_children")
file(REMOVE "${running_file}" "${report}" "${stray_file}")
set(ENV{TEST_PREMATURE_EXIT_FILE} "${running_file}")
set(ENV{LV_STRAY_CHILD_FILE} "${stray_file}")
# Within CTest's own time limit, so that a program that hangs is ended here rather than left
# running when CTest ends this script.
execute_process(COMMAND ${command} "--gtest_output=xml:${report}" TIMEOUT ${LV_TIMEOUT}
                RESULT_VARIABLE status)

if(EXISTS "${stray_file}")
  file(READ "${stray_file}" strays)
  message(FATAL_ERROR "A test's child process went on in GoogleTest, where it was ended (a child "
                      "must end within its test, through ::_exit):\n${strays}")
endif()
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

# A test's failures follow its line, each on a line of its own; a failure outside any test (in an
# environment's set-up, say) counts only in the totals of a suite named for it.
read_lines(lines "${report}" "<testcase |<failure |<testsuites? .* (failures|errors)=\"[1-9]")
set(failed)
set(total_failed FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "<testcase name=\"([^\"]*)\".* classname=\"([^\"]+)\"")
    set(test "${CMAKE_MATCH_2}.${CMAKE_MATCH_1}")
  elseif(line MATCHES "<testcase ")
    set(test "(outside any test)")
  elseif(line MATCHES "<failure ")
    list(APPEND failed "${test}")
  elseif(line MATCHES "<testsuites? ")
    set(total_failed TRUE)
  endif()
endforeach()
if(failed OR total_failed)
  list(REMOVE_DUPLICATES failed)
  list(JOIN failed "\n  " names)
  message(FATAL_ERROR "The program ended with 0, but the report of its tests holds failures (a "
                      "child process that a test forked and that returned into GoogleTest may "
                      "have run the tests and written it):\n  ${names}")
endif()

if(NOT DEFINED LV_LISTED_TESTS)
  set(listing "${LV_OUTCOME_DIR}/listing.xml")
  file(REMOVE "${listing}")
  execute_process(COMMAND ${command} --gtest_list_tests "--gtest_output=xml:${listing}"
                  TIMEOUT ${LV_TIMEOUT} RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0 OR NOT EXISTS "${listing}")
    message(FATAL_ERROR "The program could not list its tests (${status}).")
  endif()
  read_lines(listed "${listing}" "<testcase ")
  list(LENGTH listed LV_LISTED_TESTS)
endif()
# Disabled tests as well, which the report names as not run.
read_lines(reported "${report}" "<testcase .* classname=\"[^\"]")
list(LENGTH reported count)
if(count LESS LV_LISTED_TESTS)
  message(FATAL_ERROR "The program lists ${LV_LISTED_TESTS} tests for this run, but its report "
                      "names ${count}: it is not the report of this run.")
endif()

# One test to a line: <testcase name="..." ... status="run" result="..." ... classname="...">.
read_lines(ran "${report}" "<testcase .* status=\"run\"")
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
