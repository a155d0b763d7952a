#!/usr/bin/env bash
# The program as installed: the run tree under the prefix, a launcher that starts it from
# anywhere, a desktop entry that names the launcher, and icons; an installation that has lost a
# data file says so in the fatal box and ends.
#
#   installed_program_test.sh <build folder> <session file>
build=$(realpath "$1")
session=$(realpath "$2")
source "$(dirname "$0")/screen.sh"

# A prefix with a blank in it, which the desktop entry must quote.
prefix="$work/my programs"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log" >&2
  fail "installing failed"
}
for file in bin/lorvane lib/lorvane/bin/lorvane lib/lorvane/bin/XRCandImages.zip \
  lib/lorvane/data/sorted_pool_BR.txt lib/lorvane/data/reference_tree_BR.txt \
  lib/lorvane/help/contents.html lib/lorvane/help/tarnwell_2010.pdf lib/lorvane/readme.txt \
  lib/lorvane/licence.txt share/applications/lorvane.desktop \
  share/icons/hicolor/16x16/apps/lorvane.png share/icons/hicolor/48x48/apps/lorvane.png \
  share/icons/hicolor/scalable/apps/lorvane.svg; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/lorvane" ] || fail "the launcher cannot be run"

entry="$prefix/share/applications/lorvane.desktop"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qxF "Exec=\"$prefix/bin/lorvane\" %f" "$entry" || fail "the desktop entry does not start the launcher: $(grep ^Exec= "$entry")"
grep -qx 'Icon=lorvane' "$entry" || fail "the desktop entry names no icon"

start_screen
# Started through a link to the launcher, from a folder of the user's, with a file named from
# there: the program finds its own folder and the user's file both.
mkdir -p "$work/links" "$work/words"
ln -s "$prefix/bin/lorvane" "$work/links/lorvane"
cp "$session" "$work/words/hopping.xlv"
cd "$work/words"
start_program "$work/links/lorvane" hopping.xlv
main=$(wait_window 'hop : hopping : Lorvane \[Ada: hopping\.xlv\]')
keys "$main" ctrl+q
wait_program_end 0

# Without its word pool the program cannot analyse: it says so and ends, without hanging.
rm "$prefix/lib/lorvane/data/sorted_pool_BR.txt"
start_program "$prefix/bin/lorvane"
box=$(wait_window 'Fatal Lorvane Error')
keys "$box" Return
wait_program_end 255
echo "installed program: passed"
