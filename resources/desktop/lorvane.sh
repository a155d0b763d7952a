#!/bin/sh
# Starts Lorvane where it is installed, wherever this launcher is called from or linked to: the
# program finds its data and help beside its own folder, and works in the folder it is started in.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/lorvane/bin/lorvane" "$@"
