#!/usr/bin/env bash
# Regenerates assets/france_map.svg.gz. Needs Node.js with npm and GNU gzip;
# building the program itself needs neither.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../assets/france_map.svg.gz"

cd "$here"
# Exact outline package, as pinned by package-lock.json.
npm ci --no-audit --no-fund --loglevel=error

svg=$(mktemp)
trap 'rm -f "$svg"' EXIT
node make_map.mjs "$svg"
# -n: no name or time stamp in the header, so the bytes only follow the input.
gzip -n -9 -c "$svg" > "$out.tmp"
mv "$out.tmp" "$out"
echo "make_map: $(wc -c < "$svg") bytes of SVG, $(wc -c < "$out") compressed into $out" >&2
