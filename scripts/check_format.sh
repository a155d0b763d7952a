#!/usr/bin/env bash
# Checks that every C++ source that git tracks in the repository (or in the checkout given) is as
# clang-format leaves it under the checkout's .clang-format. Each deviation is named with its file
# and line, and the script then fails. Build trees and untracked scratch files are not looked at.
#
#   bash scripts/check_format.sh [CHECKOUT]
#
# The style is that of clang-format 14 (Debian 12's), which scripts/setup.sh installs and the
# check calls by its versioned name; another version places a few lines differently.
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

clang_format=clang-format-14
if ! command -v "$clang_format" >/dev/null; then
  echo "$clang_format is missing: run scripts/setup.sh as root to install it." >&2
  exit 1
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "$PWD is not a git checkout: the check reads the list of sources from git." >&2
  exit 1
fi

if ! git ls-files -z -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.ipp' |
  xargs -0 -r -n 64 -P "$(nproc)" "$clang_format" --dry-run --Werror; then
  echo "The lines named above are not formatted as .clang-format says" \
    "($("$clang_format" --version)): run $clang_format -i on their files." >&2
  exit 1
fi
