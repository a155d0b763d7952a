#!/usr/bin/env bash
# Runs CTest on small test folders that register a program's suites as the test programs' folders
# do (suite_tests.cmake): with a GoogleTest program whose suites end in every way a run can end,
# only a suite whose tests all ran to their end passes; a skipped test is named and its suite
# skipped, or under CI failed. With stand-ins for programs that list their tests wrongly, CTest
# refuses to start.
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
  "true|Passes|Passed"
  "true|SkipsOne|Failed"
  "true|SkipsAndFails|Failed"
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
  # The names of the tests that ended the run early or skipped, where a person reads them.
  grep -q 'before its last test' <<<"$output" ||
    fail "CI=$ci: the suite that ended early is not said to have:"$'\n'"$output"
  if [ "$ci" = true ]; then
    grep -q 'SkipsOne\.Skips' <<<"$output" ||
      fail "CI=$ci: the skipped test is not named:"$'\n'"$output"
  else
    grep -q 'SkipsOne\.Skips' "$folder/Testing/Temporary/LastTest.log" ||
      fail "CI=$ci: the skipped test is not named in CTest's log"
  fi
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
