# Read by CTest as it starts (a test folder's TEST_INCLUDE_FILES), with LV_SUITE_PROGRAM,
# LV_SUITE_PREFIX, LV_SUITE_OUTCOMES (a folder for the runs' reports) and LV_CMAKE set: registers
# one test per GoogleTest suite of the program, which runs the suite's tests in one process
# through run_test_program.cmake, so that a test that ends the program early or skips does not
# pass.
#
# A test of its own for each of the program's tests would start the program hundreds of times,
# and a start under the sanitizers costs up to half a second of processor time, more than most
# tests take: the logic's tests took 583 s of processor time as one process each, 152 s as one
# per suite. Listed when CTest starts, not when the build ends, so that the list is always the
# program's own.
execute_process(
  COMMAND "${LV_SUITE_PROGRAM}" --gtest_list_tests
  TIMEOUT 60
  RESULT_VARIABLE status
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${LV_SUITE_PROGRAM} could not list its tests (${status}):\n${errors}")
endif()

# A suite's line has no indent and ends its name with ".", a typed suite's followed by a comment;
# the indented lines under it are its tests. GoogleTest's own main writes a line of its own first.
# A test under a line not read as a suite's would never run, so it stops CTest.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(listed_${suite} 0)
  elseif(line MATCHES "^  ")
    if(suite STREQUAL "")
      message(FATAL_ERROR "${LV_SUITE_PROGRAM} lists a test under no suite that was read:\n${line}")
    endif()
    math(EXPR listed_${suite} "${listed_${suite}} + 1")
  else()
    set(suite "")
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${LV_SUITE_PROGRAM} listed no test:\n${listing}")
endif()

# A filter that selects nothing passes in GoogleTest: run_test_program.cmake fails a suite that ran
# no test. The suite's tests as listed here are those that its filter selects, so the runner need
# not start the program once more to list them.
foreach(suite IN LISTS suites)
  set(test "${LV_SUITE_PREFIX}:${suite}")
  string(MAKE_C_IDENTIFIER "${test}" folder)
  add_test("${test}" "${LV_CMAKE}" "-DLV_OUTCOME_DIR=${LV_SUITE_OUTCOMES}/${folder}"
           -DLV_TIMEOUT=1470 "-DLV_LISTED_TESTS=${listed_${suite}}"
           -P "${CMAKE_CURRENT_LIST_DIR}/run_test_program.cmake" --
           "${LV_SUITE_PROGRAM}" "--gtest_filter=${suite}.*")
  set_tests_properties("${test}" PROPERTIES SKIP_REGULAR_EXPRESSION "LV-TESTS-SKIPPED: " TIMEOUT 1500)
endforeach()
