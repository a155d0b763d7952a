#!/usr/bin/env bash
# Installs what is missing, checks the formatting of the sources, builds the test configuration
# (AddressSanitizer and UndefinedBehaviorSanitizer on, warnings as errors) and runs every test;
# then builds the Release configuration as scripts/run.sh builds it for the user, warnings as
# errors too, and runs the installed-program test on it, since a fault may show only when the
# program is optimised and without assertions; then builds the whole tree a second time with
# clang, warnings as errors, so that neither compiler's warnings can creep in; last builds the
# fuzz targets with clang, warnings as errors too, and gives each a short, seeded run over its
# corpus.
#
# LV_FUZZ_SECONDS is each fuzz target's run in seconds (20); 0 skips the fuzz stage, which the log
# then says, and which CI (CI set, as .ci/run sets it) may not do. The clang builds use clang 14,
# whose fuzz runtime scripts/setup.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."

# Before anything is built, so that a wrong value fails at once rather than after the build.
seconds=${LV_FUZZ_SECONDS:-20}
if ! [[ $seconds =~ ^[0-9]+$ ]]; then
  echo "LV_FUZZ_SECONDS=\"$seconds\" is not a whole number of seconds" >&2
  exit 1
fi
# As a number, in base 10: "00" is 0 as well, which libFuzzer would take for no limit at all.
seconds=$((10#$seconds))
if [ "$seconds" = 0 ] && [ -n "${CI:-}" ]; then
  echo "LV_FUZZ_SECONDS=0 skips the fuzz stage, which CI must run (CI=$CI)" >&2
  exit 1
fi

bash scripts/setup.sh
# First, as it takes seconds where the build takes minutes.
bash scripts/check_format.sh

jobs=$(nproc)
# Line tables are all that the sanitizers' reports need, and cost a quarter less to compile than
# full debug information.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DLV_SANITIZE=ON -DLV_WERROR=ON
cmake --build build/test -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export GDK_BACKEND=x11 NO_AT_BRIDGE=1

# A build that registered no test would otherwise pass.
run_ctest=(ctest --test-dir build/test --output-on-failure --no-tests=error -j "$jobs")
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${run_ctest[@]}"
else
  "${run_ctest[@]}"
fi

# What the user builds and runs: a fault that only optimising brings out, or work done only
# inside an assertion, which the Release build leaves out, shows nowhere in the tests' build. The
# test starts a screen of its own.
bash scripts/build_release.sh -DLV_WERROR=ON
bash tests/program/installed_program_test.sh build/release tests/fixtures/session/crlf.xlv

# Configures build folder $1 with clang 14, the rest of the arguments added. The compiler is
# named on the command line, not through CXX, which a folder configured before keeps ignoring; and
# the folder must then name clang 14, the version of the fuzz runtime.
configure_with_clang() {
  local folder=$1 compiler
  shift
  cmake -S . -B "$folder" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 "$@"
  compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$folder/CMakeCache.txt")
  if ! "$compiler" --version | grep -q 'clang version 14\.'; then
    echo "$folder is built with $compiler, not with clang 14" >&2
    exit 1
  fi
}

# The whole tree (toolkit, program, tests, benchmarks, tools) with clang, for its warnings only:
# nothing of it runs, so it is built unoptimised and without debug information, its cheapest.
configure_with_clang build/clang -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DLV_WERROR=ON
cmake --build build/clang -j "$jobs"

# One fuzz target's seeded run over a copy of its corpus; on a finding, the end of its log.
fuzz_one() {
  local target=$1 seconds=$2 name corpus status=0
  name=$(basename "$target")
  corpus=$(mktemp -d)
  if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$corpus/"; fi
  echo "Fuzzing $name for $seconds s"
  "$target" -seed=1 -max_total_time="$seconds" -artifact_prefix=build/fuzz/ "$corpus" \
    2>"build/fuzz/$name.log" || status=$?
  rm -rf "$corpus"
  if [ "$status" != 0 ]; then tail -50 "build/fuzz/$name.log"; fi
  return "$status"
}

if [ "$seconds" = 0 ]; then
  echo "Fuzz stage skipped (LV_FUZZ_SECONDS=0): no fuzz target was built or run."
else
  configure_with_clang build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLV_FUZZ=ON -DLV_WERROR=ON
  cmake --build build/fuzz -j "$jobs" --target fuzzers
  targets=()
  for target in build/fuzz/fuzz/fuzz_*; do
    if [ -x "$target" ]; then targets+=("$target"); fi
  done
  # A build that made no target would otherwise fuzz nothing, and pass.
  if [ "${#targets[@]}" = 0 ]; then
    echo "no fuzz target was built in build/fuzz/fuzz" >&2
    exit 1
  fi
  # Each target runs on one core, so as many run at once as the build used.
  failed=0
  running=0
  for target in "${targets[@]}"; do
    fuzz_one "$target" "$seconds" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n || failed=1
      running=$((running - 1))
    fi
  done
  while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
  done
  exit "$failed"
fi
