#!/usr/bin/env bash
# Builds the program with its run tree in build/release, in the Release configuration (optimised,
# without assertions) that scripts/run.sh starts and CMake's install step installs. CI builds it
# here too, so that the configuration a user runs is the one tested. The benchmarks, a sixth of the
# build, are left out: the program needs none of them, and docs/performance.md turns them on in
# this folder where they are wanted. Arguments are further CMake options (scripts/test.sh adds
# warnings as errors). Warnings are not errors unless they are asked for here: the folder's cache
# would otherwise keep the last caller's choice, and the user's build after a run of
# scripts/test.sh would stop at a warning.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLV_TESTS=OFF -DLV_BENCH=OFF \
  -DLV_WERROR=OFF "$@" >/dev/null
cmake --build build/release -j "$(nproc)"
