#!/usr/bin/env bash
# The program as a user meets it: started with a session file named relative to the folder the
# user is in, worked on through its menus and keys, saved to a new file and closed; the new file
# opens again as it was saved, undoing its opening never lets Save write over it, and saving it
# after undoing and redoing the opening asks nothing; text typed into a cell and saved without
# Enter is in the file; a damaged session file is reported and the program runs on, and so is one
# whose word sum is longer than any word, while one as long as a word may be shows; a program
# started with a standard stream closed works all the same.
#
#   session_round_trip_test.sh <program> <session file> [<screen_picture> <picture file>]
#
# The session file's active word sum has two terms, the second an element of its own (object _3).
# On a failure, the picture file, when given, shows the screen as it was.
program=$(realpath "$1")
session=$(realpath "$2")
picture_tool=${3:+$(realpath "$3")}
picture=${4:-}
source "$(dirname "$0")/screen.sh"
start_screen
# Taken before the screen goes with the test's folder; named in the log, and outside that folder,
# so that it outlives the test. A picture of an earlier run would only mislead.
if [ -n "$picture" ]; then
  mkdir -p "$(dirname "$picture")"
  rm -f "$picture"
  trap 'status=$?
        if ((status != 0)) && "$picture_tool" "$picture"; then
          echo "The screen as the test failed: $picture" >&2
        fi
        cleanup' EXIT
fi

# Whether the program's window $1 is shown.
window_shown() {
  xdotool search --onlyvisible --classname lorvane 2>/dev/null | grep -qx "$1"
}

# Waits until the program's window $1 is no longer shown.
wait_window_gone() {
  local deadline=$((SECONDS + wait_seconds))
  while window_shown "$1"; do
    ((SECONDS < deadline)) || fail "the window $1 did not close"
    sleep 0.05
  done
}

# choose_file <file chooser> <name>: types the name of a file of the folder that the chooser opened
# in, and Return, pressed again while the chooser stays: on a busy machine the chooser can take
# the first Return before it has read its folder, and keep the completion it offers open. The name
# alone, as a path names folders that it would complete.
choose_file() {
  local chooser=$1 deadline=$((SECONDS + wait_seconds)) pressed
  type_text "$chooser" "$2"
  while window_shown "$chooser"; do
    ((SECONDS < deadline)) || fail "the file chooser stayed open with \"$2\" typed into it"
    # The chooser may close between the look and the key, and a window that is gone takes no focus.
    if timeout 5 xdotool windowfocus --sync "$chooser" 2>/dev/null; then
      xdotool key Return
      pressed=$SECONDS
      while ((SECONDS < pressed + 3)) && window_shown "$chooser"; do
        sleep 0.05
      done
    fi
  done
}

mkdir -p "$work/words"
cp "$session" "$work/words/hopping.xlv"
cd "$work"

# The title names the pivot, the specimen word, the user and the file.
start_program "$program" words/hopping.xlv
main=$(wait_window 'hop : hopping : Lorvane \[Ada: hopping\.xlv\]')

# A new specimen word, through the Edit menu's keys and its dialog.
set_specimen_word "$main" hopped
wait_title "$main" 'hop : hopped : Lorvane \[Ada: hopping\.xlv\]'

# Undone and done again.
keys "$main" ctrl+z
wait_title "$main" 'hop : hopping : Lorvane \[Ada: hopping\.xlv\]'
keys "$main" ctrl+y
wait_title "$main" 'hop : hopped : Lorvane \[Ada: hopping\.xlv\]'

# Saved under a new name, which the window then carries.
keys "$main" ctrl+shift+s
chooser=$(wait_new_window "$main")
keys "$chooser" ctrl+a
choose_file "$chooser" hopped.xlv
wait_title "$main" 'hop : hopped : Lorvane \[Ada: hopped\.xlv\]'
[ -s "$work/words/hopped.xlv" ] || fail "no session file was written"

# Nothing is left unsaved, so the program closes without asking.
keys "$main" ctrl+q
wait_program_end 0

# The saved file opens as it was saved. Undoing the opening brings back the earlier, empty
# investigation, which has no file and nothing to save: Save writes nothing, Save As asks for a
# name, and the opened file stays as it was. Done again, the opening names its file again.
cp "$work/words/hopped.xlv" "$work/hopped-as-saved.xlv"
start_program "$program" "$work/words/hopped.xlv"
main=$(wait_window 'hop : hopped : Lorvane \[Ada: hopped\.xlv\]')
keys "$main" ctrl+z
wait_title "$main" 'Lorvane'
keys "$main" ctrl+s ctrl+shift+s
chooser=$(wait_new_window "$main")
keys "$chooser" Escape
wait_window_gone "$chooser"
cmp "$work/words/hopped.xlv" "$work/hopped-as-saved.xlv" || fail "Save wrote over the opened file"
keys "$main" ctrl+y
wait_title "$main" 'hop : hopped : Lorvane \[Ada: hopped\.xlv\]'
# Changed and saved, then the change and the opening undone and done again, changed and saved
# again: the program wrote the file last and nobody else did, so neither save asks about another
# program. The last change undone and done again, the session is what the file holds: nothing is
# left unsaved, and the program closes at once.
save_without_question() {
  local before deadline=$((SECONDS + wait_seconds))
  before=$(stat -c %i "$work/words/hopped.xlv")
  keys "$main" ctrl+s
  until [ "$(stat -c %i "$work/words/hopped.xlv")" != "$before" ]; do
    ((SECONDS < deadline)) || fail "Save did not write the opened file"
    sleep 0.05
  done
}
set_specimen_word "$main" hops
wait_title "$main" 'hop : hops : Lorvane \[Ada: hopped\.xlv\]'
save_without_question
keys "$main" ctrl+z ctrl+z
wait_title "$main" 'Lorvane'
keys "$main" ctrl+y ctrl+y
wait_title "$main" 'hop : hops : Lorvane \[Ada: hopped\.xlv\]'
set_specimen_word "$main" hopt
wait_title "$main" 'hop : hopt : Lorvane \[Ada: hopped\.xlv\]'
save_without_question
keys "$main" ctrl+z
wait_title "$main" 'hop : hops : Lorvane \[Ada: hopped\.xlv\]'
keys "$main" ctrl+y
wait_title "$main" 'hop : hopt : Lorvane \[Ada: hopped\.xlv\]'
keys "$main" ctrl+q
wait_program_end 0

# Typed into a cell of the word sum and never confirmed with Enter, the text still counts: Ctrl+S
# ends the edit as Enter would and saves it, and Ctrl+Q then has nothing to ask about. The
# keyboard goes from pane to pane to the word sum's -ing cell, which Space opens.
cp "$session" "$work/words/typed.xlv"
start_program "$program" words/typed.xlv
main=$(wait_window 'hop : hopping : Lorvane \[Ada: typed\.xlv\]')
keys "$main" Tab Tab Tab Tab Tab Tab Tab Tab space
type_text "$main" ion
keys "$main" ctrl+s ctrl+q
wait_program_end 0
grep -q '<lemma_form>ion</lemma_form>' "$work/words/typed.xlv" || fail "the typed text was not saved"

# A damaged file is reported in a box; the window then shows a new session and goes on working.
head -c 400 "$work/words/hopped.xlv" >"$work/words/damaged.xlv"
start_program "$program" words/damaged.xlv
box=$(wait_window 'Lorvane Error')
keys "$box" Return
main=$(wait_window 'Lorvane')
set_specimen_word "$main" react
wait_title "$main" 'react : Lorvane'
# The new work is unsaved: closing asks, and No closes without saving.
keys "$main" ctrl+q
question=$(wait_window 'Lorvane')
keys "$question" alt+n
wait_program_end 0

# many_terms <count>: the session file with its active word sum made <count> terms long, each term
# after the first two one more of the second's element.
many_terms() {
  awk -v count="$1" '
    !counted && /<count>2<\/count>/ { sub(/2/, count); counted = 1 }
    !added && /<\/expression>/ {
      for (i = 2; i < count; ++i)
        printf "<item><element><px class_id_reference=\"2\" object_id_reference=\"_3\"></px>" \
          "</element><ending><count>0</count><item_version>0</item_version></ending></item>\r\n"
      added = 1
    }
    { print }' "$session"
}
# A word sum as long as a word may be shows; one of thousands of terms is refused as damaged, and
# at once (shown, it held the window for minutes, making and placing a native window for each
# term), and the session shown stays.
many_terms 128 >"$work/words/longest.xlv"
many_terms 20000 >"$work/words/terms.xlv"
start_program "$program" words/longest.xlv
main=$(wait_window 'hop : hopping : Lorvane \[Ada: longest\.xlv\]')
keys "$main" ctrl+o
chooser=$(wait_new_window "$main")
keys "$chooser" ctrl+l
choose_file "$chooser" terms.xlv
box=$(wait_window 'Lorvane Error')
keys "$box" Return
wait_title "$main" 'hop : hopping : Lorvane \[Ada: longest\.xlv\]'
keys "$main" ctrl+q
wait_program_end 0

# Started with standard input, output or error closed, as some launchers start programs, the
# program opens it on /dev/null before anything can take its number: the display's connection,
# say, which a warning "to standard error" would then break, leaving the program waiting for ever.
# Here the settings service that GTK's windows and the file chooser write to has no session bus
# to reach, and says so on standard error from the first window on. With each stream closed in
# turn, it is /dev/null, the file chooser opens and closes, and Ctrl+Q still ends the program.
cp "$session" "$work/words/streams.xlv"
no_bus=(env GSETTINGS_BACKEND=dconf "DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus")
for stream in 0 1 2; do
  case $stream in
  0) "${no_bus[@]}" "$program" words/streams.xlv <&- >"$work/program.log" 2>&1 & ;;
  1) "${no_bus[@]}" "$program" words/streams.xlv >&- 2>"$work/program.log" & ;;
  2) "${no_bus[@]}" "$program" words/streams.xlv 2>&- >"$work/program.log" & ;;
  esac
  program_pid=$!
  main=$(wait_window 'hop : hopping : Lorvane \[Ada: streams\.xlv\]')
  [ "$(readlink "/proc/$program_pid/fd/$stream")" = /dev/null ] ||
    fail "started with descriptor $stream closed, the program holds $(readlink "/proc/$program_pid/fd/$stream") there"
  keys "$main" ctrl+o
  chooser=$(wait_new_window "$main")
  keys "$chooser" Escape
  wait_window_gone "$chooser"
  keys "$main" ctrl+q
  wait_program_end 0
done
echo "session round trip: passed"
