#!/usr/bin/env bash
# A library that the user's system loads into every program (LD_PRELOAD) may open a file in its
# initialiser, before the program's main. Started with standard input, output or error closed, the
# program must have opened each of them on /dev/null before that: else the library's file takes
# descriptor 0, 1 or 2, and whatever is later written "to standard error" goes into it. The probe
# library records the descriptor it was given and what 0, 1 and 2 then were, and ends the process.
#
#   preloaded_library_test.sh <program> <probe library>
set -u
program=$(realpath "$1")
probe=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "preloaded library: $*" >&2
  exit 1
}

# The sanitizers' runtime, where the program has one, wants to be loaded first; the probe is
# loaded before it, which changes nothing of what is looked at here.
run=(env "LD_PRELOAD=$probe" "LV_DESCRIPTOR_PROBE=$work/probe"
  "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$program")
for closed in 0 1 2 all; do
  rm -f "$work/probe"
  case $closed in
  0) "${run[@]}" <&- ;;
  1) "${run[@]}" >&- ;;
  2) "${run[@]}" 2>&- ;;
  all) "${run[@]}" <&- >&- 2>&- ;;
  esac
  status=$?
  [ "$status" -eq 0 ] && [ -s "$work/probe" ] ||
    fail "with $closed closed, the probe did not run (exit status $status)"
  descriptor=$(sed -n 's/^descriptor //p' "$work/probe")
  ((descriptor > 2)) ||
    fail "with $closed closed, the library's file took descriptor $descriptor: $(cat "$work/probe")"
  for stream in 0 1 2; do
    if [ "$closed" = all ] || [ "$closed" = "$stream" ]; then
      grep -qx "$stream /dev/null" "$work/probe" ||
        fail "with $closed closed, descriptor $stream was not /dev/null: $(cat "$work/probe")"
    fi
  done
done
echo "preloaded library: passed"
