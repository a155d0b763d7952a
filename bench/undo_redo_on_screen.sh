#!/usr/bin/env bash
# Times undo and redo on the screen as the learner sees them, in one or more builds side by side.
# Each round starts each build afresh (a new home, a 1280x1024 Xvfb with openbox, all pinned to the
# cores given) with the session file, posts the active word sum once (Word Sum > Post), then
# presses Ctrl+Z and Ctrl+Y in turn three times under tools/key_settle_time; the builds take turns
# to go first. Prints a line per press: build folder, key, first drawn and settled in ms, and the
# processor time of the program's user-interface thread and of the X server for it in ms; then the
# medians.
#
#   bash bench/undo_redo_on_screen.sh SESSION ROUNDS BUILD...
#
# A BUILD is a folder with the Release run tree (scripts/build_release.sh's build/release).
# Environment: CORES (default 0,1); ANIMATIONS=off writes gtk-enable-animations=false into the
# fresh home's GTK settings, as a user who turned them off has it; BUSY=N runs N busy loops on the
# same cores meanwhile; TIMER, the key timer (default build/release/tools/key_settle_time here).
set -euo pipefail
session=$(realpath "$1")
rounds=$2
shift 2
builds=()
for build in "$@"; do builds+=("$(realpath "$build")"); done
cores=${CORES:-0,1}
timer=$(realpath "${TIMER:-$(dirname "$0")/../build/release/tools/key_settle_time}")
work=$(mktemp -d)
# The busy loops and whatever a start left running when a step failed.
started=()
finish() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT
for ((loop = 0; loop < ${BUSY:-0}; ++loop)); do
  taskset -c "$cores" sh -c 'while :; do :; done' &
  started+=($!)
done

# Processor time of a thread so far, in ns (the kernel's scheduler statistics).
ran() { cut -d' ' -f1 "/proc/$1/schedstat"; }

one_start() {
  local build=$1 home display number=70
  while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  display=:$number
  home=$(mktemp -d "$work/home.XXXX")
  if [ "${ANIMATIONS:-on}" = off ]; then
    mkdir -p "$home/.config/gtk-3.0"
    printf '[Settings]\ngtk-enable-animations=false\n' >"$home/.config/gtk-3.0/settings.ini"
  fi
  cp "$session" "$home/"
  taskset -c "$cores" Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  local server=$!
  started+=("$server")
  sleep 1
  DISPLAY=$display HOME=$home taskset -c "$cores" openbox >/dev/null 2>&1 &
  local manager=$!
  started+=("$manager")
  sleep 0.5
  (cd "$home" && exec env -u XDG_CONFIG_HOME DISPLAY="$display" HOME="$home" GDK_BACKEND=x11 \
    NO_AT_BRIDGE=1 taskset -c "$cores" "$build/run/bin/lorvane" \
    "$home/$(basename "$session")" >/dev/null 2>&1) &
  local program=$!
  started+=("$program")
  for ((wait = 0; wait < 600; ++wait)); do
    DISPLAY=$display xdotool search --name "$(basename "$session")" >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 3
  DISPLAY=$display xdotool key alt+w
  sleep 0.5
  DISPLAY=$display xdotool key p
  sleep 3
  for ((press = 0; press < 3; ++press)); do
    for key in ctrl+z ctrl+y; do
      local before server_before answer
      before=$(ran "$program")
      server_before=$(ran "$server")
      answer=$(DISPLAY=$display "$timer" "$key")
      echo "$build $key $(awk '{ print $2 }' <<<"$answer" | paste -sd' ')" \
        "$((($(ran "$program") - before) / 1000000))" \
        "$((($(ran "$server") - server_before) / 1000000))" | tee -a "$work/results"
      sleep 0.3
    done
  done
  kill "$program" "$manager" "$server" 2>/dev/null || true
  wait "$program" "$manager" "$server" 2>/dev/null || true
  # Ended: their numbers may go to other processes from now on.
  started=("${started[@]:0:${#started[@]}-3}")
}

for ((round = 1; round <= rounds; ++round)); do
  echo "round $round, load $(cut -d' ' -f1 /proc/loadavg)"
  order=("${builds[@]}")
  if ((round % 2 == 0)); then
    order=()
    for ((at = ${#builds[@]} - 1; at >= 0; --at)); do order+=("${builds[at]}"); done
  fi
  for build in "${order[@]}"; do one_start "$build"; done
done
echo "medians (build, key, first drawn, settled, program's and server's processor time, in ms):"
for build in "${builds[@]}"; do
  for key in ctrl+z ctrl+y; do
    line="$build $key"
    for column in 3 4 5 6; do
      line+=" $(awk -v b="$build" -v k="$key" -v c="$column" '$1 == b && $2 == k { print $c }' \
        "$work/results" | sort -n | awk '{ a[NR] = $1 } END { if (NR) print a[int((NR + 1) / 2)] }')"
    done
    echo "$line"
  done
done
