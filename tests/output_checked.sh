#!/usr/bin/env bash
# Usage: output_checked.sh PROGRAM ARGS...: what PROGRAM ARGS prints is
# checked. A full disk and a file size limit (ulimit -f) are both exit
# status 1 with the reason: the limit's signal must not end the program.
set -uo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
env -u DISPLAY "$@" > /dev/full 2> "$dir/full.err"
status=$?
echo "to /dev/full: status $status: $(cat "$dir/full.err")"
[ $status -eq 1 ] && grep -q "No space left on device" "$dir/full.err" || exit 1
# stderr goes to a pipe, which the limit leaves alone.
err=$( (ulimit -f 0; env -u DISPLAY "$@" > "$dir/out") 2>&1)
status=$?
echo "under ulimit -f 0: status $status: $err"
[ $status -eq 1 ] && [[ $err == *"File too large"* ]]
