#!/usr/bin/env bash
# The program as installed: the run tree under the prefix, a launcher that starts it from
# anywhere, a desktop entry that names the launcher, and icons; an ordinary user's files go to
# the user's own folders; an installation that has lost a data file says so in the fatal box and
# ends.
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
# there: the program finds its own folder and the user's file both, and works on in the folder it
# was started in.
mkdir -p "$work/links" "$work/words"
ln -s "$prefix/bin/lorvane" "$work/links/lorvane"
cp "$session" "$work/words/hopping.xlv"
cd "$work/words"
start_program "$work/links/lorvane" hopping.xlv
main=$(wait_window 'hop : hopping : Lorvane \[Ada: hopping\.xlv\]')
[ "$(readlink "/proc/$program_pid/cwd")" = "$work/words" ] ||
  fail "the program left the folder it was started in for $(readlink "/proc/$program_pid/cwd")"
keys "$main" ctrl+q
wait_program_end 0

# An ordinary user, who may not write where the program is installed: the first save goes to the
# user's documents folder and the installed folder stays as it was; the saved file opens again by
# its name alone. As root the test takes the part of the unprivileged user "nobody", with a home
# folder of its own; otherwise the installed folder is made read-only for the test's user.
as_user=()
if [ "$(id -u)" = 0 ]; then
  if command -v setpriv >/dev/null && id -u nobody >/dev/null 2>&1; then
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups --)
  else
    echo "installed program as an ordinary user: skipped (no setpriv, or no user nobody)"
  fi
else
  chmod -R a-w "$prefix"
fi
if [ "$(id -u)" != 0 ] || [ ${#as_user[@]} -gt 0 ]; then
  user_home="$work/user"
  mkdir -p "$user_home/.config" "$user_home/Documents"
  echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' >"$user_home/.config/user-dirs.dirs"
  if [ ${#as_user[@]} -gt 0 ]; then
    chown -R "$(id -u nobody):$(id -g nobody)" "$user_home"
    chmod a+rx "$work"
  fi
  installed() { find "$prefix" -printf '%p %s %T@ %m\n' | sort; }
  installed >"$work/installed.before"
  cd "$user_home"
  as_ordinary_user() { start_program "${as_user[@]}" env HOME="$user_home" "$prefix/bin/lorvane"; }

  as_ordinary_user
  main=$(wait_window 'Lorvane')
  set_specimen_word "$main" reaction
  wait_title "$main" 'reaction : Lorvane'
  keys "$main" ctrl+s
  chooser=$(wait_new_window "$main")
  keys "$chooser" Return
  wait_title "$main" 'reaction : Lorvane \[reaction\.xlv\]'
  [ -s "$user_home/Documents/reaction.xlv" ] || fail "the session file is not in the documents folder: $(find "$work" -name '*.xlv')"
  keys "$main" ctrl+q
  wait_program_end 0
  installed | diff "$work/installed.before" - || fail "the installed folder changed"

  as_ordinary_user
  main=$(wait_window 'Lorvane')
  keys "$main" ctrl+o
  chooser=$(wait_new_window "$main")
  keys "$chooser" ctrl+l
  type_text "$chooser" reaction.xlv
  keys "$chooser" Return
  wait_title "$main" 'reaction : Lorvane \[reaction\.xlv\]'
  keys "$main" ctrl+q
  wait_program_end 0
  cd "$work"
  [ "$(id -u)" = 0 ] || chmod -R u+w "$prefix"
fi

# Without its word pool the program cannot analyse: it says so and ends, without hanging.
rm "$prefix/lib/lorvane/data/sorted_pool_BR.txt"
start_program "$prefix/bin/lorvane"
box=$(wait_window 'Fatal Lorvane Error')
keys "$box" Return
wait_program_end 255
# The frame behind the box, which its panes' layout never came to, is drawn without a warning.
expect_no_output "on a failed start"
echo "installed program: passed"
