#!/usr/bin/env bash
# Installs what is missing, builds the program with its run tree and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLV_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
program=build/release/run/bin/lorvane
if [ ! -x "$program" ]; then
  echo "Everything that exists so far is built, but the windowed program is not built yet." >&2
  exit 0
fi
cd build/release/run/bin
exec ./lorvane "$@"
