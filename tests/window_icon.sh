#!/usr/bin/env bash
# Usage: window_icon.sh TORVANE: starts the program on its own X server and
# checks that its main window carries the application icon in every size the
# program holds.
set -euo pipefail
source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb
"$1" &
prog=$!
trap 'kill $prog $XVFB_PID 2>/dev/null' EXIT
win=$(timeout 30 xdotool search --sync --name '^Torvane$' | head -1)
icons=$(xprop -id "$win" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
echo "$icons"
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) " ]
