#!/usr/bin/env bash
# Runs CTest on small test folders that register a program's suites as the test programs' folders
# do (suite_tests.cmake): with a GoogleTest program whose suites end in every way a run can end,
# only a suite whose tests all ran to their end passes; a skipped test is named and its suite
# skipped, or under CI failed; a suite whose test forked a child that went on into GoogleTest fails
# and names the test, though the program's own run passed or the child's run would have. With a stand-in for a program that ends with 0 whatever its report
# holds, a report with failures or of fewer tests than the program lists fails, whether the suite's
# tests were listed as CTest started or the runner lists them. With stand-ins for programs that
# list their tests wrongly, CTest refuses to start.
#
#   bash suite_tests_test.sh <tests folder> <test_outcomes program> <work folder>
set -euo pipefail
tests_folder=$1
outcomes_program=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# Makes folder $1 a CTest folder whose tests are the suites of program $2.
make_folder() {
  mkdir -p "$1"
  cat >"$1/CTestTestfile.cmake" <<TEXT
set(LV_SUITE_PROGRAM [==[$2]==])
set(LV_SUITE_PREFIX outcomes)
set(LV_SUITE_OUTCOMES [==[$1/outcomes]==])
set(LV_CMAKE [==[$(command -v cmake)]==])
include([==[$tests_folder/suite_tests.cmake]==])
TEXT
}

# Case: CI|suite|CTest's word for it, "-" for CI left unset.
cases=(
  "-|Passes|Passed"
  "-|SkipsOne|Skipped"
  "-|EndsEarly|Failed"
  "-|SkipsAndFails|Failed"
  "-|RunsNothing|Failed"
  "-|ChildReturns|Failed"
  "-|ChildReturnsQuietly|Failed"
  "-|ChildRunsOn|Failed"
  "true|Passes|Passed"
  "true|SkipsOne|Failed"
  "true|SkipsAndFails|Failed"
  "true|ChildReturns|Failed"
  "false|SkipsOne|Skipped"
)
folder=$work/outcomes
make_folder "$folder" "$outcomes_program"
for ci in - true false; do
  environment=(-u CI)
  [ "$ci" = - ] || environment+=("CI=$ci")
  status=0
  output=$(env "${environment[@]}" ctest --test-dir "$folder" --output-on-failure 2>&1) ||
    status=$?
  [ "$status" != 0 ] || fail "CI=$ci: CTest passes although suites failed:"$'\n'"$output"
  for case in "${cases[@]}"; do
    IFS='|' read -r case_ci suite word <<<"$case"
    [ "$case_ci" = "$ci" ] || continue
    # "1/5 Test #1: outcomes:Passes ......   Passed    0.01 sec", "***Failed" or "***Skipped".
    got=$(sed -En "s/^.* Test +#[0-9]+: outcomes:$suite \.* *(\*\*\*)?([A-Za-z]+).*/\2/p" \
      <<<"$output")
    [ "$got" = "$word" ] || fail "CI=$ci: $suite is \"$got\", not $word:"$'\n'"$output"
  done
  # The names of the tests that ended the run early, failed in a child or skipped, where a person
  # reads them.
  grep -q 'before its last test' <<<"$output" ||
    fail "CI=$ci: the suite that ended early is not said to have:"$'\n'"$output"
  # Each test whose child went on into GoogleTest, and the child's failure.
  for words in 'that ChildReturns.ForksAChildThatReturns forked recorded a failure at ' \
    'that ChildReturnsQuietly.ForksAChildThatReturns forked returned into GoogleTest' \
    'that ChildRunsOn.ForksAChildThatReturns forked returned into GoogleTest' \
    'Failed as a child that finds a fault'; do
    tr -s '[:space:]' ' ' <<<"$output" | grep -qF "$words" ||
      fail "CI=$ci: the run does not say \"$words\":"$'\n'"$output"
  done
  if [ "$ci" = true ]; then
    grep -q 'SkipsOne\.Skips' <<<"$output" ||
      fail "CI=$ci: the skipped test is not named:"$'\n'"$output"
  else
    grep -q 'SkipsOne\.Skips' "$folder/Testing/Temporary/LastTest.log" ||
      fail "CI=$ci: the skipped test is not named in CTest's log"
  fi
done

# A stand-in for a test program that ends with 0 whatever its report holds, as one does whose report
# a child wrote: each suite lists the tests First and Second, and a run of a suite (its filter
# "<suite>.*") writes the report reports/<suite>.xml of the stand-in's folder. Its listing is
# GoogleTest's, in text and, with --gtest_output, in XML.
folder=$work/reports
mkdir -p "$folder/reports"
cat >"$folder/program" <<'TEXT'
#!/usr/bin/env bash
set -euo pipefail
filter= output= list=false
for argument; do
  case $argument in
    --gtest_list_tests) list=true ;;
    --gtest_filter=*) filter=${argument#*=} ;;
    --gtest_output=xml:*) output=${argument#*=xml:} ;;
  esac
done
if ! $list; then
  cp "${0%/*}/reports/${filter%.\*}.xml" "$output"
  exit 0
fi
xml='<?xml version="1.0" encoding="UTF-8"?>'$'\n''<testsuites name="AllTests">'
for suite in Completes FailsATest FailsInTotal ReportsFewer; do
  [ -z "$filter" ] || [ "$filter" = "$suite.*" ] || continue
  printf '%s.\n  First\n  Second\n' "$suite"
  xml+=$'\n'"  <testsuite name=\"$suite\" tests=\"2\">"
  xml+=$'\n'"    <testcase name=\"First\" file=\"t.cpp\" line=\"1\" />"
  xml+=$'\n'"    <testcase name=\"Second\" file=\"t.cpp\" line=\"2\" />"
  xml+=$'\n'"  </testsuite>"
done
[ -z "$output" ] || printf '%s\n</testsuites>\n' "$xml" >"$output"
TEXT
chmod +x "$folder/program"
# report <suite> <failures> <errors> <test>...: the report of a run of the suite in which the tests
# given ran, the first failing when <failures> is above 0, with a message of two lines as
# GoogleTest writes it.
report() {
  local suite=$1 failures=$2 errors=$3 test
  shift 3
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo "<testsuites tests=\"$#\" failures=\"$failures\" disabled=\"0\" errors=\"$errors\" name=\"AllTests\">"
    echo "  <testsuite name=\"$suite\" tests=\"$#\" failures=\"$failures\" disabled=\"0\" skipped=\"0\" errors=\"$errors\">"
    for test; do
      echo "    <testcase name=\"$test\" file=\"t.cpp\" line=\"1\" status=\"run\" result=\"completed\" classname=\"$suite\">"
      [ "$test" != "$1" ] || [ "$failures" = 0 ] ||
        printf '      <failure message="t.cpp:1&#x0A;as a test that finds a fault" type=""><![CDATA[%s\n%s]]></failure>\n' \
          t.cpp:1 'as a test that finds a fault'
      echo "    </testcase>"
    done
    echo "  </testsuite>"
    echo "</testsuites>"
  } >"$folder/reports/$suite.xml"
}
report Completes 0 0 First Second
report FailsATest 1 0 First Second
report FailsInTotal 0 1 First Second
report ReportsFewer 0 0 First
# As the test programs' suites are registered, and as a test of a whole program is (lv_add_test_run
# in CMakeLists.txt), where the runner lists the tests itself.
make_folder "$folder/listed" "$folder/program"
mkdir -p "$folder/unlisted"
for suite in Completes FailsATest FailsInTotal ReportsFewer; do
  cat >>"$folder/unlisted/CTestTestfile.cmake" <<TEXT
add_test(outcomes:$suite [==[$(command -v cmake)]==] [==[-DLV_OUTCOME_DIR=$folder/unlisted/$suite]==]
         -DLV_TIMEOUT=60 -P [==[$tests_folder/run_test_program.cmake]==] --
         [==[$folder/program]==] --gtest_filter=$suite.*)
TEXT
done
# Case: suite|CTest's word for it|words of its output.
reports=(
  "Completes|Passed|"
  "FailsATest|Failed|holds failures (a child process"
  "FailsATest|Failed|written it): FailsATest.First"
  "FailsInTotal|Failed|holds failures (a child process"
  "ReportsFewer|Failed|lists 2 tests for this run, but its report names 1"
)
for registration in listed unlisted; do
  for case in "${reports[@]}"; do
    IFS='|' read -r suite word words <<<"$case"
    status=0
    output=$(ctest --test-dir "$folder/$registration" -R "^outcomes:$suite\$" \
      --output-on-failure 2>&1) || status=$?
    got=$(sed -En "s/^.* Test +#[0-9]+: outcomes:$suite \.* *(\*\*\*)?([A-Za-z]+).*/\2/p" \
      <<<"$output")
    [ "$got" = "$word" ] || fail "$registration: $suite is \"$got\", not $word:"$'\n'"$output"
    tr -s '[:space:]' ' ' <<<"$output" | grep -qF "$words" ||
      fail "$registration: $suite does not say \"$words\":"$'\n'"$output"
  done
done

# Case: a stand-in's listing|its exit code|the words of CTest's refusal.
refusals=(
  "|3|could not list its tests"
  "Running main() from gtest_main.cc|0|listed no test"
  "  Orphan|0|lists a test under no suite"
  $'Suite.\n  Test\nNot a suite\n  Orphan|0|lists a test under no suite'
)
number=0
for refusal in "${refusals[@]}"; do
  IFS='|' read -r -d '' listing code words <<<"$refusal" || true
  words=${words%$'\n'}
  number=$((number + 1))
  folder=$work/refusal$number
  mkdir -p "$folder"
  printf '#!/bin/sh\nprintf "%%s\\n" "%s"\nexit %s\n' "$listing" "$code" >"$folder/program"
  chmod +x "$folder/program"
  make_folder "$folder" "$folder/program"
  status=0
  output=$(ctest --test-dir "$folder" -N 2>&1) || status=$?
  [ "$status" != 0 ] || fail "a program that lists \"$listing\" (exit $code) is not refused"
  # CMake wraps its messages wherever the program's path leaves the words.
  tr -s '[:space:]' ' ' <<<"$output" | grep -qF "$words" ||
    fail "a program that lists \"$listing\" (exit $code) is not refused with \"$words\":" \
      $'\n'"$output"
done

exit "$failed"
