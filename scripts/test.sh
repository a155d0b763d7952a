#!/usr/bin/env bash
# Installs what is missing, checks the formatting of the sources, builds the test configuration
# (AddressSanitizer and UndefinedBehaviorSanitizer on, warnings as errors) and runs every test;
# then builds the Release configuration as scripts/run.sh builds it for the user, warnings as
# errors too, and runs the installed-program test on it, since a fault may show only when the
# program is optimised and without assertions; then builds the whole tree a second time with
# clang, warnings as errors, so that neither compiler's warnings can creep in, the fuzz targets
# among it and each test and library source checked alone; last gives each fuzz target a short,
# seeded run over its corpus. Under CI a skipped test fails (tests/run_test_program.cmake).
#
#   bash scripts/test.sh [--dry-run]
#
# LV_FUZZ_SECONDS is each fuzz target's run in seconds (20); 0 skips the fuzz runs, which the log
# then says. CI (the variable CI set to anything but "", "0" or "false", as .ci/run sets it) may
# not skip it, nor give a target less than 10 s: a target spends its first seconds starting and
# running its corpus (the undo walk's takes about 4 s), so a shorter run tries almost nothing new.
# The clang build uses clang 14, whose fuzz runtime scripts/setup.sh installs.
#
# --dry-run checks the settings as a run does, then prints each stage's command in place of
# running it, and builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

case "$*" in
  "") dry_run=false ;;
  --dry-run) dry_run=true ;;
  *)
    echo "usage: bash scripts/test.sh [--dry-run]" >&2
    exit 2
    ;;
esac

# Before anything is built, so that a wrong value fails at once rather than after the build.
# libFuzzer reads its time in an int, and takes 0 for no limit at all: "00" is 0 as well, and a
# number beyond an int's range could come out as 0 or less, so the stage would never end.
largest_seconds=2147483647
seconds=${LV_FUZZ_SECONDS:-20}
if ! [[ $seconds =~ ^0*([0-9]{1,10})$ ]] || ((10#${BASH_REMATCH[1]} > largest_seconds)); then
  echo "LV_FUZZ_SECONDS=\"$seconds\" is not a whole number of seconds up to $largest_seconds" >&2
  exit 1
fi
seconds=$((10#${BASH_REMATCH[1]}))
# CI services set CI to "true"; the forms that people and tools write for "not CI" leave it off.
ci=${CI:-}
case "${ci,,}" in
  "" | 0 | false) ci=false ;;
  *) ci=true ;;
esac
least_ci_seconds=10
if $ci && [ "$seconds" = 0 ]; then
  echo "LV_FUZZ_SECONDS=$LV_FUZZ_SECONDS skips the fuzz stage, which CI must run (CI=$CI)" >&2
  exit 1
elif $ci && [ "$seconds" -lt "$least_ci_seconds" ]; then
  echo "LV_FUZZ_SECONDS=$LV_FUZZ_SECONDS gives each fuzz target less than the" \
    "$least_ci_seconds s that CI runs it for at least (CI=$CI)" >&2
  exit 1
fi

# Runs a stage's command, or under --dry-run prints it, each argument as the shell would read it.
stage() {
  if $dry_run; then
    printf '+'
    printf ' %q' "$@"
    printf '\n'
  else
    "$@"
  fi
}

stage bash scripts/setup.sh
# First, as it takes seconds where the build takes minutes.
stage bash scripts/check_format.sh

jobs=$(nproc)
# Line tables are all that the sanitizers' reports need, and cost a quarter less to compile than
# full debug information. LLVM's linker links a test program in a quarter of the time of GNU's;
# the program that users build keeps their system's linker.
fast_link=-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
# Each source spends much of its compile parsing the same headers. The sanitizer build compiles
# them in batches: each library and benchmark program as one unit, the test programs sixteen
# sources to a unit. The test sources took half the CPU time so (the user logic tests' 484 s of
# user and system time came down to 253 s, the toolkit tests' 417 s to 194 s), the libraries a
# third of it (908 s to 324 s). The Release build compiles each library source alone, and the clang
# build each test and benchmark source, as a developer's build does, so a source that builds only
# beside another of its batch still fails there. CI always builds from scratch, so the slower
# rebuild after one edit costs it nothing.
unity_build=-DLV_UNITY_BUILD=ON
stage cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DLV_SANITIZE=ON -DLV_WERROR=ON "$fast_link" "$unity_build"
stage cmake --build build/test -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export GDK_BACKEND=x11 NO_AT_BRIDGE=1

# A build that registered no test would otherwise pass. One test more than there are cores: the
# toolkit's test program, run twice from the start, waits for the X server and the window manager
# a fifth of its time, and the saves' tests for the disk, and a third test on two cores fills those
# waits (CTest took 526 s where it took 812, docs/performance.md).
run_ctest=(ctest --test-dir build/test --output-on-failure --no-tests=error -j "$((jobs + 1))")
if [ -z "${DISPLAY:-}" ]; then
  stage xvfb-run -a -s "-screen 0 1280x1024x24" "${run_ctest[@]}"
else
  stage "${run_ctest[@]}"
fi

# What the user builds and runs: a fault that only optimising brings out, or work done only
# inside an assertion, which the Release build leaves out, shows nowhere in the tests' build. The
# test starts a screen of its own.
stage bash scripts/build_release.sh -DLV_WERROR=ON
stage bash tests/program/installed_program_test.sh build/release tests/fixtures/session/crlf.xlv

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

# The whole tree (toolkit, program, tests, benchmarks, tools, fuzz targets) with clang, warnings as
# errors. Only the fuzz targets run, so they and the layers that they link are built for fuzzing
# (CMakeLists.txt), and the rest, there for clang's warnings, unoptimised and without debug
# information, its cheapest. The test sources, which the sanitizer build compiles in batches, are
# each checked alone here, as a developer's build compiles them, for the diagnostics only: none of
# them runs in this build. Each layer compiles as one unit, as in the sanitizer build, which takes
# a third off this build's time on two cores; each of their sources is checked alone as well, for
# the warnings that clang gives only in the file that it was given (cmake/Layers.cmake), and the
# Release build compiles each of them alone.
stage configure_with_clang build/clang -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DLV_WERROR=ON -DLV_FUZZ=ON "$fast_link" -DLV_TESTS_SYNTAX_ONLY=ON -DLV_UNITY_LAYERS=ON
stage cmake --build build/clang -j "$jobs"

fuzz_folder=build/clang/fuzz
# One fuzz target's seeded run over a copy of its corpus, with the fuzzer's options $2...; on a
# finding, the end of its log.
fuzz_one() {
  local target=$1 name corpus status=0
  shift
  name=$(basename "$target")
  corpus=$(mktemp -d)
  if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$corpus/"; fi
  echo "Fuzzing $name: $*"
  "$target" "$@" -artifact_prefix="$fuzz_folder/" "$corpus" 2>"$fuzz_folder/$name.log" || status=$?
  rm -rf "$corpus"
  if [ "$status" != 0 ]; then tail -50 "$fuzz_folder/$name.log"; fi
  return "$status"
}

# Every target built in $fuzz_folder, each with the fuzzer's options $@; fails when one finds a
# fault.
fuzz_all() {
  local targets=() target failed=0 running=0
  for target in "$fuzz_folder"/fuzz_*; do
    if [ -x "$target" ]; then targets+=("$target"); fi
  done
  # A build that made no target would otherwise fuzz nothing, and pass.
  if [ "${#targets[@]}" = 0 ]; then
    echo "no fuzz target was built in $fuzz_folder" >&2
    return 1
  fi
  # Each target runs on one core, so as many run at once as the build used.
  for target in "${targets[@]}"; do
    fuzz_one "$target" "$@" &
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
  return "$failed"
}

if [ "$seconds" = 0 ]; then
  echo "Fuzz stage skipped (LV_FUZZ_SECONDS=0): the fuzz targets were built, but none was run."
else
  # One input for more than a few seconds is a hang, to be told within the stage, not at CI's end,
  # and within the run's own time, or it is never told at all: the fuzzer stops at the run's end
  # without a word of an input still running. At least 1 s, as 0 is no limit.
  input_seconds=$((seconds / 2 < 10 ? seconds / 2 : 10))
  input_seconds=$((input_seconds < 1 ? 1 : input_seconds))
  stage fuzz_all -seed=1 -max_total_time="$seconds" -timeout="$input_seconds"
fi
