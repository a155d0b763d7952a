#!/usr/bin/env bash
# Times Lorvane's start with the shipped data, on a virtual screen of its own, with a new user (no
# settings yet): from starting the program until its window first shows painted, and, with a
# session file, until the session's views are on screen. Prints each run and the medians, in
# milliseconds, and the program's peak memory up to then in MB.
#
#   bash bench/time_to_first_paint.sh [build folder] [runs] [session file]
#
# The build folder (default build/release) must hold the built run tree and tools/first_paint_time.
# GTK's OpenGL probe is left out by the program unless GDK_GL is set: run with GDK_GL= (empty) to
# time the start with the probe.
set -euo pipefail
build=${1:-build/release}
runs=${2:-9}
session=${3:+$(realpath "$3")}
program=$(realpath "$build/run/bin/lorvane")
timer=$(realpath "$build/tools/first_paint_time")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

shown=()
[ -n "$session" ] && shown=(--shown "$(basename "$session")")
results=$home/results
for ((run = 1; run <= runs; ++run)); do
  out=$(env -u XDG_CONFIG_HOME HOME="$home" GDK_BACKEND=x11 NO_AT_BRIDGE=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$timer" "${shown[@]}" "$program" ${session:+"$session"})
  echo "run $run:" $out
  echo "$out" >>"$results"
done
median() {
  awk -v key="$1" '$1 == key { print $2 }' "$results" | sort -n |
    awk '{ a[NR] = $1 } END { if (NR) print a[int((NR + 1) / 2)] }'
}
echo "median first paint: $(median first_paint) ms"
[ -n "$session" ] && echo "median session shown: $(median shown) ms"
echo "median peak memory: $(($(median peak_kb) / 1024)) MB"
