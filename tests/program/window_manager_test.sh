#!/usr/bin/env bash
# The program under a window manager, as most desktops run it: it starts and ends without a
# critical of GTK; a fatal box shown once the main window is made stands alone and is drawn before
# it waits for its answer; and the print preview, opened before any other window that the window
# manager decorates, is on the screen with the keyboard. The other toolkit tests run whole under a
# window manager in toolkit_window_manager_test.sh.
#
#   window_manager_test.sh <program> <toolkit test program> <window_colours>
program=$(realpath "$1")
toolkit_tests=$(realpath "$2")
window_colours=$(realpath "$3")
source "$(dirname "$0")/screen.sh"
start_screen
start_window_manager

cd "$work"
start_program "$program"
main=$(wait_window 'Lorvane')
keys "$main" ctrl+q
wait_program_end 0

# An option the program does not know ends start-up in the fatal box, which stands alone, without
# the main window made before the failure: the box is drawn as it opens, not first when it is moved.
# A box never drawn shows one colour, whatever lies behind it.
start_program "$program" --bogus
box=$(wait_window 'Fatal Lorvane Error')
if xdotool search --onlyvisible --name '^Lorvane' >/dev/null 2>&1; then
  fail "the main window shows behind the fatal box"
fi
deadline=$((SECONDS + 10))
until colours=$("$window_colours" "$box") && ((colours > 8)); do
  ((SECONDS < deadline)) || fail "the fatal box is not drawn: it shows ${colours:-no} colours"
  sleep 0.1
done
keys "$box" Return
wait_program_end 255

# The print preview, on the screen and with the keyboard as soon as Preview returns, in a toolkit
# of its own.
"$toolkit_tests" --gtest_filter='FrameCommands.ThePrintPreviewOpensWithinASmallWorkAreaOnScreenWithTheKeyboard' \
  >"$work/preview_tests.log" 2>&1 || {
  cat "$work/preview_tests.log" >&2
  fail "the print preview's test failed under the window manager"
}
echo "window manager: passed"
