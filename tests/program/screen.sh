# Sourced by the tests that start the real program: a virtual screen of the test's own, the
# program's windows found by their titles, keys typed into them, and a new user for every start.
#
# Every wait is for a condition, bounded by $wait_seconds; nothing waits for a fixed time. Keys
# go to the window given the input focus first, so no window manager is needed.

set -euo pipefail

wait_seconds=${LV_TEST_WAIT_SECONDS:-90}

fail() {
  echo "FAILED: $*" >&2
  [ -s "$work/program.log" ] && { echo "The program's output:" >&2; cat "$work/program.log" >&2; }
  if [ -n "${DISPLAY:-}" ]; then
    echo "Windows on the screen:" >&2
    xdotool search --onlyvisible --name '.' getwindowname %@ >&2 2>/dev/null || true
  fi
  exit 1
}

# A temporary folder for the test, removed at the end with everything the test started.
work=$(mktemp -d)
program_pid=
xvfb_pid=
window_manager_pid=
cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null || true
  [ -n "$window_manager_pid" ] && kill "$window_manager_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  # A failed test may leave the installed folder read-only.
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A screen of the test's own, so that the keys it types reach the program and no window of another
# test takes the focus. The server picks a free display itself (-displayfd), which leaves no race
# with servers that start at the same time. An X server starts afresh whenever its last client
# leaves, and refuses connections meanwhile: the next start of the program on the same screen could
# then find no display ("Unable to initialize GTK+"), so the server keeps going (-noreset).
#
#   start_screen [<width>x<height>]: 1280x1024 unless given.
start_screen() {
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb_pid=$!
  local number
  read -r -t "$wait_seconds" number <"$work/display" || fail "the virtual screen did not start"
  export DISPLAY=":$number"
}

# A window manager on the test's screen, as on most desktops: it decorates the windows, places
# them and hands them the keyboard. Ready once it announces its desktops.
start_window_manager() {
  openbox >"$work/window_manager.log" 2>&1 &
  window_manager_pid=$!
  local deadline=$((SECONDS + wait_seconds))
  until xdotool get_num_desktops >/dev/null 2>&1; do
    kill -0 "$window_manager_pid" 2>/dev/null ||
      fail "the window manager ended: $(cat "$work/window_manager.log")"
    ((SECONDS < deadline)) || fail "the window manager did not start"
    sleep 0.05
  done
}

# A user who has never run Lorvane: settings go to a new home folder.
export HOME="$work/home"
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME LORVANE_DIR
# GSettings in memory: the file chooser keeps its settings there, and no settings service is
# asked for.
export GDK_BACKEND=x11 NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
# The toolkit's libraries keep caches until the process ends: not ours to free. Memory that GLib's
# own allocator hands out belongs to the toolkit (the program allocates nothing through it); a
# file chooser's worker can still hold some when the program ends, more often on a busy machine.
# The sanitizer's count of what it passed over would fill the program's standard error, which the
# tests read.
printf 'leak:libfontconfig.so\nleak:g_malloc\n' >"$work/leaks.supp"
export LSAN_OPTIONS="suppressions=$work/leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# start_program <program> [argument...]: starts it in the background from the working folder.
start_program() {
  "$@" >"$work/program.log" 2>&1 &
  program_pid=$!
}

# The id of the visible window whose whole title matches the extended regular expression $1.
wait_window() {
  local deadline=$((SECONDS + wait_seconds)) found
  while ((SECONDS < deadline)); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    if [ -n "$found" ]; then
      echo "$found"
      return
    fi
    program_runs || fail "the program ended while a window titled like \"$1\" was awaited"
    sleep 0.05
  done
  fail "no window titled like \"$1\""
}

program_runs() {
  [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null
}

# wait_new_window <window>...: the id of a visible window of the program that is none of those
# given, for windows whose title is the toolkit's (a file chooser's, which may be empty).
wait_new_window() {
  local deadline=$((SECONDS + wait_seconds)) window known
  while ((SECONDS < deadline)); do
    for window in $(xdotool search --onlyvisible --classname lorvane 2>/dev/null); do
      for known in "$@"; do
        [ "$window" = "$known" ] && continue 2
      done
      echo "$window"
      return
    done
    sleep 0.05
  done
  fail "no new window of the program"
}

# Waits until the window $1 is titled like $2.
wait_title() {
  local deadline=$((SECONDS + wait_seconds))
  until [[ "$(xdotool getwindowname "$1" 2>/dev/null)" =~ ^$2$ ]]; do
    ((SECONDS < deadline)) || fail "the window is titled \"$(xdotool getwindowname "$1")\", not like \"$2\""
    sleep 0.05
  done
}

# keys <window> <key>...: gives the window the focus, then types the keys (xdotool's names).
keys() {
  local window=$1
  shift
  timeout "$wait_seconds" xdotool windowfocus --sync "$window" || fail "window $window takes no focus"
  xdotool key --delay 30 "$@"
}

# type_text <window> <text>: gives the window the focus, then types the text.
type_text() {
  timeout "$wait_seconds" xdotool windowfocus --sync "$1" || fail "window $1 takes no focus"
  xdotool type --delay 10 -- "$2"
}

# set_specimen_word <main window> <word>: enters the word in the Edit menu's specimen dialog.
set_specimen_word() {
  keys "$1" alt+e s
  local dialog
  dialog=$(wait_window 'Edit Specimen Word')
  keys "$dialog" ctrl+a
  type_text "$dialog" "$2"
  keys "$dialog" Return
}

# Fails when the program wrote anything on its standard error or output: a warning of GTK, say,
# which tells of a misuse of the toolkit as a critical does, though nothing on the screen shows it.
expect_no_output() {
  [ ! -s "$work/program.log" ] || fail "the program wrote on its standard error: $1"
}

# Waits for the program to end and checks how: $1 is the exit status expected.
wait_program_end() {
  timeout "$wait_seconds" tail --pid="$program_pid" -f /dev/null ||
    fail "the program did not end"
  local status=0
  wait "$program_pid" || status=$?
  program_pid=
  if [ "$status" != "$1" ]; then
    cat "$work/program.log" >&2
    fail "the program ended with status $status, not $1"
  fi
  if grep -q 'Sanitizer' "$work/program.log"; then
    cat "$work/program.log" >&2
    fail "the sanitizers reported a fault"
  fi
  # A critical of GTK or GLib is a misuse of the toolkit, even where nothing shows it.
  if grep -Eq '(Gtk|Gdk|GLib|GLib-GObject|GLib-GIO|GdkPixbuf)-CRITICAL' "$work/program.log"; then
    fail "the toolkit reported a critical fault"
  fi
}
