#!/usr/bin/env bash
# Starts the compiler for a test source that the build only checks (-fsyntax-only, which writes no
# object file), then leaves an empty object file in its place, so that the build checks the source
# again only when it or a header that it includes changes.
#
#   syntax_only_launcher.sh <compiler> <argument>...
set -euo pipefail
object=
previous=
for argument in "$@"; do
  if [ "$previous" = -o ]; then object=$argument; fi
  previous=$argument
done
# A check that fails leaves no mark of an earlier one that passed.
rm -f "$object"
"$@"
if [ -n "$object" ]; then : >"$object"; fi
