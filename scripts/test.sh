#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs every test; then builds the fuzz targets with clang and
# gives each a short, seeded run over its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DLV_SANITIZE=ON >/dev/null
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

if [ "${LV_FUZZ_SECONDS:-20}" != 0 ]; then
  CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLV_FUZZ=ON \
    >/dev/null
  cmake --build build/fuzz -j "$jobs" --target fuzzers
  for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=$(mktemp -d)
    [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
    echo "Fuzzing $name for ${LV_FUZZ_SECONDS:-20} s"
    "$target" -seed=1 -max_total_time="${LV_FUZZ_SECONDS:-20}" -artifact_prefix=build/fuzz/ \
      "$corpus" 2>"build/fuzz/$name.log" || { tail -50 "build/fuzz/$name.log"; exit 1; }
    rm -rf "$corpus"
  done
fi
