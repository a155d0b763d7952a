#!/usr/bin/env bash
# Installs the Debian packages that Lorvane needs to build, run and test, and only those that are
# missing, so that a machine that already has them pays a few seconds.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libwxgtk3.2-dev
  # GTK's own headers, for the toolkit's seams: the toolkit's development package leaves them out.
  libgtk-3-dev
  libboost-dev libboost-serialization-dev libboost-program-options-dev libboost-date-time-dev
  libexpat1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth fonts-dejavu-core xdotool openbox desktop-file-utils libxdamage-dev
  librsvg2-bin
  # Unicode's own data, against which a test checks the characters that the shown form escapes.
  unicode-data
  # Named with their version: the fuzz targets link clang 14's own runtime, and the format check
  # holds to clang-format 14's style, whatever version a plain "clang" stands for.
  clang-14 libclang-rt-14-dev clang-format-14
  # LLVM's linker, for the test builds (scripts/test.sh).
  lld
  # setfacl and setfattr: the file-replacement tests give a file an access list and a user's
  # attribute, as a school's file server does, to see that a save keeps them.
  acl attr
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Run as root (or with sudo) to install missing packages." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
