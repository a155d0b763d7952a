#!/usr/bin/env bash
# Runs scripts/test.sh --dry-run under a table of environments: a setting that CI may not use is
# refused before any stage, and every run that goes ahead builds and starts the Release program
# with warnings as errors, runs CTest so that a build without tests fails, one test more than there
# are cores, and fuzzes for the seconds given, each input within a limit below them, or says that
# it skips the fuzz stage; each layer compiles as one unit in clang's build. Then configures clang's
# build as the plan does, and expects every source of the program compiled or checked alone in it.
# Then runs scripts/build_release.sh with a stand-in for cmake, which builds nothing: the caller's
# options reach the configuration, after the script's own "warnings are no errors", which a folder
# configured by CI would otherwise keep.
#
#   bash test_script_test.sh <source tree> <work folder>
set -euo pipefail
script=$1/scripts/test.sh
work=$2
errors_file=$(mktemp)
stand_in=$(mktemp -d)
trap 'rm -rf "$errors_file" "$stand_in"' EXIT

cores=$(nproc)
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
# The plan of the case at hand has a line that matches the extended regular expression $1.
expect_line() {
  grep -Eq "$1" <<<"$output" || fail "$case: no stage like \"$1\" in:"$'\n'"$output"
}

# Case: CI|LV_FUZZ_SECONDS|outcome, "-" for a variable left unset. The outcome is "refused", the
# seconds each fuzz target runs, or "skipped".
cases=(
  "-|-|20"
  "-|0|skipped"
  "-|00|skipped"
  "-|007|7"
  "-|1|1"
  "-|abc|refused"
  "-|-5|refused"
  "-|2.5|refused"
  "-|2147483647|2147483647"
  "-|4294967296|refused"
  "-|99999999999999999999|refused"
  "true|-|20"
  "true|0|refused"
  "true|00|refused"
  "true|1|refused"
  "true|9|refused"
  "true|10|10"
  "true|010|10"
  "1|0|refused"
  "yes|0|refused"
  "|0|skipped"
  "0|0|skipped"
  "false|0|skipped"
  "FALSE|0|skipped"
)
for case in "${cases[@]}"; do
  IFS='|' read -r ci seconds outcome <<<"$case"
  environment=(-u CI -u LV_FUZZ_SECONDS)
  [ "$ci" = - ] || environment+=("CI=$ci")
  [ "$seconds" = - ] || environment+=("LV_FUZZ_SECONDS=$seconds")
  status=0
  output=$(env "${environment[@]}" bash "$script" --dry-run 2>"$errors_file") || status=$?
  errors=$(cat "$errors_file")
  if [ "$outcome" = refused ]; then
    [ "$status" != 0 ] || fail "$case is not refused"
    grep -q LV_FUZZ_SECONDS <<<"$errors" ||
      fail "$case: the refusal does not name the setting: $errors"
    [ -z "$output" ] || fail "$case runs stages although refused:"$'\n'"$output"
    continue
  fi
  [ "$status" = 0 ] || {
    fail "$case is refused: $errors"
    continue
  }
  # Both compilers' builds of the whole tree stop at a warning; clang's makes the fuzz targets too,
  # even where none is run.
  expect_line '^\+ cmake -S \. -B build/test .* -DLV_SANITIZE=ON .*-DLV_WERROR=ON( |$)'
  expect_line '^\+ configure_with_clang build/clang .*-DLV_WERROR=ON( |$)'
  expect_line '^\+ configure_with_clang build/clang .*-DLV_FUZZ=ON( |$)'
  # The sanitizer build compiles the sources in batches, the cheaper whole build; clang's checks
  # each test and benchmark source alone, as a developer's build compiles it, and the Release
  # build compiles each library source alone.
  expect_line '^\+ cmake -S \. -B build/test .*-DLV_UNITY_BUILD=ON( |$)'
  expect_line '^\+ configure_with_clang build/clang .*-DLV_TESTS_SYNTAX_ONLY=ON( |$)'
  # Each layer as one unit in clang's build too, which takes a third off its time.
  expect_line '^\+ configure_with_clang build/clang .*-DLV_UNITY_LAYERS=ON( |$)'
  ! grep -Eq '^\+ (configure_with_clang|bash scripts/build_release\.sh) .*-DLV_UNITY_BUILD=ON' \
    <<<"$output" || fail "$case: the clang or Release build compiles in batches:"$'\n'"$output"
  expect_line '^\+ (.* )?ctest --test-dir build/test( .*)? --no-tests=error( |$)'
  # One test more than there are cores, to fill the toolkit tests' waits.
  expect_line "^\\+ (.* )?ctest --test-dir build/test( .*)? -j $((cores + 1))( |\$)"
  expect_line '^\+ bash scripts/build_release\.sh -DLV_WERROR=ON$'
  expect_line '^\+ bash tests/program/installed_program_test\.sh build/release '
  if [ "$outcome" = skipped ]; then
    expect_line '^Fuzz stage skipped'
    ! grep -q 'fuzz_all' <<<"$output" || fail "$case fuzzes:"$'\n'"$output"
  else
    # Each input's limit within the run's time, or an input that outlasts the run is never told:
    # below it, and at most 10 s; at least 1 s, as 0 is no limit.
    expect_line "^\\+ fuzz_all (.* )?-max_total_time=$outcome( |\$)"
    input_seconds=$(sed -En 's/^\+ fuzz_all (.* )?-timeout=([0-9]+)( .*)?$/\2/p' <<<"$output")
    if [ -z "$input_seconds" ]; then
      fail "$case: the fuzzer is given no limit for one input:"$'\n'"$output"
    elif ((input_seconds < 1 || input_seconds > 10 ||
      (input_seconds >= outcome && outcome > 1))); then
      fail "$case: -timeout=$input_seconds for a run of $outcome s"
    fi
  fi
done

# Clang's build configured as the plan configures it (the compiler as configure_with_clang names
# it, in a folder of the test's own): every source of the program is compiled or checked alone
# there, warnings as errors, whatever unit its layer compiles as, for the warnings that clang gives
# only in the file that it was given (a constant of a source's own that nothing uses).
plan=$(env -u CI -u LV_FUZZ_SECONDS bash "$script" --dry-run 2>/dev/null)
configure=$(grep -m 1 '^+ configure_with_clang ' <<<"$plan")
# The plan's own words, each quoted by printf %q.
eval "options=(${configure#+ configure_with_clang })"
folder=$work/clang
rm -rf "$folder"
mkdir -p "$work"
if ! cmake -S "$1" -B "$folder" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 "${options[@]:1}" \
  >"$work/clang.log" 2>&1; then
  fail "clang's build does not configure as planned:"$'\n'"$(tail -20 "$work/clang.log")"
else
  # The source of each command that compiles one with clang, warnings as errors.
  compiled=$(ninja -C "$folder" -t commands all |
    awk '/clang\+\+/ && / -Werror / && $(NF - 1) == "-c" { print $NF }' | sort -u)
  alone=$(comm -23 <(find "$1/kiv" "$1/src" "$1/app" -name '*.cpp' | sort) <(echo "$compiled"))
  [ -n "$compiled" ] && [ -z "$alone" ] ||
    fail "clang's build compiles no source of these alone:"$'\n'"${alone:-(none at all)}"
fi

status=0
bash "$script" --dryrun >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "a mistyped option is not refused (status $status)"

# Each call of cmake, its arguments one to a line, then an empty line.
cat >"$stand_in/cmake" <<'TEXT'
#!/usr/bin/env bash
printf '%s\n' "$@" "" >>"${0%/*}/calls"
TEXT
chmod +x "$stand_in/cmake"
PATH="$stand_in:$PATH" bash "$1/scripts/build_release.sh" -DLV_WERROR=ON -DCMAKE_CXX_FLAGS=-Dx ||
  fail "scripts/build_release.sh fails with cmake standing in"
configure=$(sed '/^$/q' "$stand_in/calls")
grep -qx -- '-B' <<<"$configure" && grep -qx 'build/release' <<<"$configure" ||
  fail "scripts/build_release.sh configures no build/release:"$'\n'"$configure"
# The script's own choice, then the caller's options, last, as cmake takes the last word.
caller_options=$(sed -n '/^-DLV_WERROR=OFF$/,$p' <<<"$configure" | sed '1d;/^$/d')
[ "$caller_options" = $'-DLV_WERROR=ON\n-DCMAKE_CXX_FLAGS=-Dx' ] ||
  fail "scripts/build_release.sh does not pass -DLV_WERROR=OFF, then the caller's options:" \
    $'\n'"$configure"

exit "$failed"
