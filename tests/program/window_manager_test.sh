#!/usr/bin/env bash
# The program under a window manager, as most desktops run it: it starts and ends without a
# critical of GTK, and the toolkit tests of the windows that a window manager decorates, places
# and hands the keyboard to pass under one too, those of windows shown again among them, of the
# commands on a cell given with real clicks and keys while a cell is edited in place, and of the
# roads that ask a question or change the view taken then.
#
#   window_manager_test.sh <program> <toolkit test program>
program=$(realpath "$1")
toolkit_tests=$(realpath "$2")
source "$(dirname "$0")/screen.sh"
start_screen
start_window_manager

cd "$work"
start_program "$program"
main=$(wait_window 'Lorvane')
keys "$main" ctrl+q
wait_program_end 0

"$toolkit_tests" --gtest_filter='MainGuide.APopupShowsItsTextAndButtonsApartWithOrWithoutAWindowManager:FrameCommands.EscapeClosesThePrintPreview:StartedProgram.NothingIsCutAtTheFirstSize:ShownAgain.*:CellCommands.*:Roads/EveryRoad.*' \
  >"$work/toolkit_tests.log" 2>&1 || {
  cat "$work/toolkit_tests.log" >&2
  fail "the toolkit tests failed under the window manager"
}
# The print preview, on the screen and with the keyboard as soon as Preview returns.
"$toolkit_tests" --gtest_filter='FrameCommands.ThePrintPreviewOpensWithinASmallWorkAreaOnScreenWithTheKeyboard' \
  >"$work/preview_tests.log" 2>&1 || {
  cat "$work/preview_tests.log" >&2
  fail "the print preview's test failed under the window manager"
}
echo "window manager: passed"
