#!/usr/bin/env bash
# Installs what is missing, checks the formatting of the sources, builds the test configuration
# (AddressSanitizer and UndefinedBehaviorSanitizer on, warnings as errors) and runs every test;
# then builds the whole tree a second time with clang, warnings as errors, so that neither
# compiler's warnings can creep in; last builds the fuzz targets with clang, warnings as errors
# too, and gives each a short, seeded run over its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# First, as it takes seconds where the build takes minutes.
bash scripts/check_format.sh

jobs=$(nproc)
# Line tables are all that the sanitizers' reports need, and cost a quarter less to compile than
# full debug information.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DLV_SANITIZE=ON -DLV_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export GDK_BACKEND=x11 NO_AT_BRIDGE=1

run_ctest=(ctest --test-dir build/test --output-on-failure -j "$jobs")
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${run_ctest[@]}"
else
  "${run_ctest[@]}"
fi

# The whole tree (toolkit, program, tests, benchmarks, tools) with clang, for its warnings only:
# nothing of it runs, so it is built unoptimised and without debug information, its cheapest.
CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DLV_WERROR=ON >/dev/null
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

seconds=${LV_FUZZ_SECONDS:-20}
if [ "$seconds" != 0 ]; then
  CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLV_FUZZ=ON \
    -DLV_WERROR=ON >/dev/null
  cmake --build build/fuzz -j "$jobs" --target fuzzers
  # Each target runs on one core, so as many run at once as the build used.
  failed=0
  running=0
  for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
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
