#!/usr/bin/env bash
# Installs what is missing, builds the program with its run tree and starts it. Arguments go to the
# program: a session file to open (relative to the folder this is run from) and "--config FILE".
set -euo pipefail
start_folder=$PWD
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh
bash scripts/build_release.sh
program=$root/build/release/run/bin/lorvane
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<TEXT
Lorvane is built ($program), but there is no display to show its window on.
Run this from a desktop session, or over "ssh -X" from one. To check that it starts without a
display, run it on a virtual screen, where its window is not seen (Ctrl+C ends it):
  xvfb-run -a bash scripts/run.sh
TEXT
  exit 1
fi
cd "$start_folder"
exec "$program" "$@"
