#!/usr/bin/env bash
# tools/include_cycles: the project has no circle among its units, and the
# script finds one, and a crossing between cli/ and app/, when there is one.
set -u
root=$1
script=$root/tools/include_cycles
fail=0
"$script" "$root" || { echo "FAIL: the project has an include circle" >&2; fail=1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/app" "$scratch/cli" "$scratch/model"
printf '#include "model/b.h"\n' > "$scratch/model/a.h"
printf '#include "model/a.h"\n' > "$scratch/model/a.cpp"
printf '#include "model/c.h"\n' > "$scratch/model/b.cpp"
printf '#pragma once\n' > "$scratch/model/b.h"
printf '#include "model/a.h"\n' > "$scratch/model/c.h"
out=$("$script" "$scratch") && { echo "FAIL: a circle of three passed" >&2; fail=1; }
grep -q 'include circle: model/a, model/b, model/c' <<<"$out" ||
  { echo "FAIL: the circle is not named: $out" >&2; fail=1; }

rm "$scratch/model/c.h"
printf '#pragma once\n' > "$scratch/model/c.h"
"$script" "$scratch" >/dev/null || { echo "FAIL: no circle, yet a failure" >&2; fail=1; }
printf '#include "app/w.h"\n' > "$scratch/cli/r.cpp"
printf '#pragma once\n' > "$scratch/app/w.h"
out=$("$script" "$scratch") && { echo "FAIL: cli/ including app/ passed" >&2; fail=1; }
grep -q 'cli/r includes app/w' <<<"$out" || { echo "FAIL: the crossing is not named: $out" >&2; fail=1; }
exit $fail
