#!/usr/bin/env bash
# Usage: check.sh TORVANE_SIM [--update]: runs torvane-sim --scenario on every
# scenario of this folder and compares the SHA-256 of what it prints with the
# one recorded in SHA256SUMS. A change that alters a stored scenario's numbers
# fails here; its commit says why and records the new sums with --update.
set -euo pipefail
sim=$1
here=$(cd "$(dirname "$0")" && pwd)
sums=$here/SHA256SUMS
if [ "${2:-}" = --update ]; then
  for f in "$here"/*.scenario; do
    printf '%s  %s\n' "$("$sim" --scenario "$f" | sha256sum | cut -d' ' -f1)" "$(basename "$f")"
  done > "$sums"
  exit 0
fi
status=0
for f in "$here"/*.scenario; do
  name=$(basename "$f")
  want=$(awk -v n="$name" '$2 == n { print $1 }' "$sums")
  got=$("$sim" --scenario "$f" | sha256sum | cut -d' ' -f1)
  if [ -z "$want" ]; then
    echo "$name: no recorded sum"
    status=1
  elif [ "$got" != "$want" ]; then
    echo "$name: its output differs from its recording"
    status=1
  fi
done
exit $status
