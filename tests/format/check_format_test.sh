#!/usr/bin/env bash
# Runs the format check on a small checkout made of real sources and the repository's
# .clang-format, with deviations planted in it: a deviating tracked source fails the check, which
# names its file and line; an untracked one is passed over.
#
#   bash check_format_test.sh <source tree>
set -euo pipefail
source_dir=$1
check=$source_dir/scripts/check_format.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

cd "$work"
git init -q
cp "$source_dir/.clang-format" .
mkdir -p kiv src/Core
cp "$source_dir/kiv/read_file.h" "$source_dir/kiv/read_file.cpp" kiv/
cp "$source_dir/src/Core/WordSum.cpp" src/Core/
git add -A

if ! output=$(bash "$check" "$work" 2>&1); then
  fail "the copy of real sources fails before anything is planted:"$'\n'"$output"
fi

# Case: file|what is appended to it|the line the check must name, or nothing where it must pass.
# Each is planted alone on a fresh copy of the file.
cases=(
  "kiv/read_file.cpp|int planted()  { return 1; }|kiv/read_file.cpp:LINE:"
  "kiv/read_file.h|int planted(int first_A,int second_A);|kiv/read_file.h:LINE:"
  "src/Core/WordSum.cpp|int planted=1;|src/Core/WordSum.cpp:LINE:"
  "src/Core/Scratch.cpp|int planted()  { return 1; }|"
)
for case in "${cases[@]}"; do
  IFS='|' read -r file planted expected <<<"$case"
  [ -f "$file" ] && cp "$file" "$work/original" || rm -f "$work/original"
  echo "$planted" >>"$file"
  line=$(wc -l <"$file")
  expected=${expected/LINE/$line}
  status=0
  output=$(bash "$check" "$work" 2>&1) || status=$?
  if [ -z "$expected" ]; then
    [ "$status" = 0 ] || fail "$file ($planted) fails the check:"$'\n'"$output"
  else
    [ "$status" != 0 ] || fail "$file ($planted) passes the check"
    grep -q "^$expected" <<<"$output" || fail "$file ($planted) is not named as $expected:"$'\n'"$output"
  fi
  if [ -f "$work/original" ]; then mv "$work/original" "$file"; else rm -f "$file"; fi
done

exit "$failed"
