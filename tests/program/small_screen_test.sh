#!/usr/bin/env bash
# The program on a small screen under a window manager: the main window, with the decorations the
# window manager puts round it, lies wholly inside the work area at 1024x768, where the program
# placed it. The program shows its frame before the window manager has told the size of the
# decorations, which then come round the planned size: that size must leave them room. Made
# smaller and smaller, a few pixels at a time, the window has the toolkit write nothing on the
# program's standard error.
#
#   small_screen_test.sh <program>
program=$(realpath "$1")
source "$(dirname "$0")/screen.sh"
start_screen 1024x768
start_window_manager

# The numbers of an X property, one per line, once the property is set on the window $1 (the root
# window for -root); the property is $2.
property_numbers() {
  local deadline=$((SECONDS + wait_seconds)) value
  while ((SECONDS < deadline)); do
    value=$(xprop "$@" 2>/dev/null | sed -n 's/^[^=]*= *//p') || true
    if [[ "$value" =~ ^[0-9] ]]; then
      tr -s ', ' '\n' <<<"$value"
      return
    fi
    sleep 0.05
  done
  fail "no $2 on the window"
}

cd "$work"
start_program "$program"
main=$(wait_window 'Lorvane')
# Placed once the window manager manages it.
property_numbers -id "$main" _NET_WM_DESKTOP >/dev/null
extents_text=$(property_numbers -id "$main" _NET_FRAME_EXTENTS)
area_text=$(property_numbers -root _NET_WORKAREA)
mapfile -t extents <<<"$extents_text"
mapfile -t area <<<"$area_text"
# The client window's place on the screen and its size (xdotool's place of a decorated window
# counts the decorations twice).
geometry=$(xwininfo -id "$main")
X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$geometry")
Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$geometry")
WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$geometry")
HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$geometry")
# The outer edges: left, top, right, bottom.
outer=($((X - extents[0])) $((Y - extents[2])) $((X + WIDTH + extents[1])) $((Y + HEIGHT + extents[3])))
inside=(${area[0]} ${area[1]} $((area[0] + area[2])) $((area[1] + area[3])))
echo "main window ${WIDTH}x${HEIGHT}, decorations ${extents[*]}: outer ${outer[*]} in ${inside[*]}"
((outer[0] >= inside[0] && outer[1] >= inside[1] && outer[2] <= inside[2] && outer[3] <= inside[3])) ||
  fail "the main window with its decorations (${outer[*]}) leaves the work area (${inside[*]})"
# The program centres its planned size in the work area; the window manager keeps a window on the
# screen by moving or shrinking it, so a window that did not fit stands elsewhere.
planned=($((area[0] + (area[2] - WIDTH) / 2)) $((area[1] + (area[3] - HEIGHT) / 2)))
((outer[0] == planned[0] && outer[1] == planned[1])) ||
  fail "the window manager moved or shrank the main window to fit it: its decorations stand at" \
    "${outer[0]},${outer[1]}, not at ${planned[0]},${planned[1]}"

# Waits until the program has handled all that came before: it opens the View menu on the main
# window's keys, which then closes. The keyboard is on the main window, and comes back to it.
handled() {
  xdotool key alt+v
  local menu= deadline=$((SECONDS + wait_seconds))
  until menu=$(xdotool search --onlyvisible --classname lorvane 2>/dev/null | grep -vx "$main" |
    head -n 1) && [ -n "$menu" ]; do
    ((SECONDS < deadline)) || fail "the View menu did not open"
    sleep 0.02
  done
  xdotool key Escape
  while xdotool search --onlyvisible --classname lorvane 2>/dev/null | grep -qx "$menu"; do
    ((SECONDS < deadline)) || fail "the View menu did not close"
    sleep 0.02
  done
}

# Makes the main window the size $1 by $2 and waits until the program has laid it out.
sized() {
  timeout "$wait_seconds" xdotool windowsize --sync "$main" "$1" "$2" ||
    fail "the window manager did not make the main window $1x$2"
  handled
}

# In the layout of the most pages, made smaller step by step till the Word Matrix has no room left,
# each size laid out before the next: GTK is never asked to draw a widget smaller than it can, at
# the start or after, and says nothing.
keys "$main" alt+v m
for size in 800x600 700x480 600x400 500x350; do
  sized "${size%x*}" "${size#*x}"
done
expect_no_output "at its start, in the word matrix's layout and made smaller"

# Between those sizes, a few pixels at a time, as a drag of the window's edge goes: the row of
# toolbars grows too long for the window, a row of buttons wraps, a page runs short of room. Every
# layout of the View menu in the direction its pages run short in; the word matrix's, which stacks
# the most pages, in both.
sweep() {
  local layout=$1 direction=$2 across=$3 from=$4 to=$5 step=$6 along
  keys "$main" alt+v "$layout"
  for ((along = from; along >= to; along -= step)); do
    if [ "$direction" = width ]; then sized "$along" "$across"; else sized "$across" "$along"; fi
    expect_no_output "in the layout of the View menu's key $layout at the $direction $along"
  done
}
sweep m width 450 660 476 4
sweep m height 640 560 340 5
sweep f width 400 640 480 8
sweep s height 600 540 340 10
sweep i height 600 540 340 10
keys "$main" ctrl+q
wait_program_end 0
expect_no_output "at its end"
echo "small screen: passed"
