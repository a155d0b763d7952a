#!/usr/bin/env bash
# The whole toolkit test program under a window manager, as on most desktops: openbox decorates,
# places and moves the tests' windows and hands them the keyboard in its own time, on a screen of
# the size of a small laptop's. One screen and one window manager serve every test.
#
#   toolkit_window_manager_test.sh <toolkit test program> [argument...]
toolkit_tests=$(realpath "$1")
shift
# The leaks that the toolkit tests pass over are their own to say, as in their run without a
# window manager; what screen.sh passes over for the real program is not passed over here.
leak_options=${LSAN_OPTIONS-}
source "$(dirname "$0")/screen.sh"
export LSAN_OPTIONS=$leak_options
[ -n "$LSAN_OPTIONS" ] || unset LSAN_OPTIONS
start_screen 1366x768
start_window_manager
"$toolkit_tests" "$@"
