#!/bin/sh
# Starts Lorvane where it is installed: the program finds its data and help beside its own folder,
# so it runs from there, wherever this launcher is called from or linked to.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/lorvane/bin/lorvane" "$@"
