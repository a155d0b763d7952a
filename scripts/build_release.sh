#!/usr/bin/env bash
# Builds the program with its run tree in build/release, in the Release configuration (optimised,
# without assertions) that scripts/run.sh starts and CMake's install step installs. CI builds it
# here too, so that the configuration a user runs is the one tested. Arguments are further CMake
# options (scripts/test.sh adds warnings as errors).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLV_TESTS=OFF "$@" >/dev/null
cmake --build build/release -j "$(nproc)"
