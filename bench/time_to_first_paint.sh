#!/usr/bin/env bash
# Times Lorvane's start with the shipped data: from starting the program until its window shows,
# painted, on a virtual screen of its own, with a new user (no settings yet). Prints each run and
# the median in milliseconds.
#
#   bash bench/time_to_first_paint.sh [build folder] [runs] [session file]
#
# The build folder (default build/release) must hold the built run tree and tools/first_paint_time.
set -euo pipefail
build=${1:-build/release}
runs=${2:-9}
session=${3:-}
program=$(realpath "$build/run/bin/lorvane")
timer=$(realpath "$build/tools/first_paint_time")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

times=()
for ((run = 1; run <= runs; ++run)); do
  ms=$(env -u XDG_CONFIG_HOME HOME="$home" GDK_BACKEND=x11 NO_AT_BRIDGE=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$timer" "$program" ${session:+"$session"})
  echo "run $run: $ms ms"
  times+=("$ms")
done
printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print "median: " a[int((NR + 1) / 2)] " ms" }'
