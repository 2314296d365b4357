#!/usr/bin/env bash
# Usage: install_tree.sh BUILD_DIR: installs the build into a scratch DESTDIR
# under /usr and checks the tree: every file where desktops, man and packagers
# look for it, nothing else, and each file valid for the tool that reads it.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

id=org.torvane.Torvane
expected=(
  usr/bin/torvane usr/bin/torvane-sim
  usr/share/applications/$id.desktop
  usr/share/metainfo/$id.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/man/man1/torvane.1.gz usr/share/man/man1/torvane-sim.1.gz
  usr/share/doc/torvane/README.md usr/share/doc/torvane/LICENSE
  usr/share/doc/torvane/NOTICE usr/share/doc/torvane/copyright
  usr/share/doc/torvane/changelog.gz
  usr/share/locale/fr/LC_MESSAGES/torvane.mo
)
# A build with MPI has the runner spread over its processes, and its page.
mpi=
if [ -e "$build/torvane-sim-mpi" ]; then
  mpi=torvane-sim-mpi
  expected+=(usr/bin/torvane-sim-mpi usr/share/man/man1/torvane-sim-mpi.1.gz)
fi
sizes=(16 24 32 48 64 128 256 512)
for s in "${sizes[@]}"; do
  expected+=(usr/share/icons/hicolor/${s}x${s}/apps/$id.png)
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort)

fail=0
check() { # description, command...
  local what=$1; shift
  local out
  if ! out=$("$@" 2>&1) || grep -qiE 'error|warning' <<<"$out"; then
    echo "FAIL: $what" >&2
    echo "$out" >&2
    fail=1
  fi
}
check "desktop entry" desktop-file-validate "$root/usr/share/applications/$id.desktop"
check "metainfo" appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
for page in torvane torvane-sim $mpi; do
  # man writes troff's warnings on stderr; the page itself is not wanted here.
  check "man page $page" sh -c 'LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null' \
    sh "$root/usr/share/man/man1/$page.1.gz"
done

# Each PNG holds the size its folder names (width and height from IHDR).
for s in "${sizes[@]}"; do
  f=$root/usr/share/icons/hicolor/${s}x${s}/apps/$id.png
  read -r w h < <(od -An -tu1 -j16 -N8 "$f" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w $h" = "$s $s" ] || { echo "FAIL: $f is ${w}x$h" >&2; fail=1; }
done

# The entry starts the installed program; the metainfo names the entry and
# carries the program's version.
grep -qx 'Exec=torvane' "$root/usr/share/applications/$id.desktop" || { echo "FAIL: Exec" >&2; fail=1; }
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || { echo "FAIL: Icon" >&2; fail=1; }
version=$("$root/usr/bin/torvane" --version | awk '{print $2}')
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  { echo "FAIL: metainfo release is not $version" >&2; fail=1; }
[ "$("$root/usr/bin/torvane-sim" --version)" = "torvane-sim $version" ] || { echo "FAIL: torvane-sim --version" >&2; fail=1; }
if [ -n "$mpi" ] && [ "$("$root/usr/bin/torvane-sim-mpi" --version)" != "torvane-sim-mpi $version" ]; then
  echo "FAIL: torvane-sim-mpi --version" >&2; fail=1
fi
zcat "$root/usr/share/man/man1/torvane.1.gz" | grep -c "Torvane $version" >/dev/null || { echo "FAIL: man version" >&2; fail=1; }

# The installed programs find their French catalogue under the prefix. The
# whole usage is read first: grep -q would close the pipe at its first line,
# and the runner rightly fails on a write that cannot be made.
help=$(LANG=fr_FR.UTF-8 LC_ALL= LANGUAGE= "$root/usr/bin/torvane-sim" --help)
grep -q '^utilisation' <<<"$help" ||
  { echo "FAIL: torvane-sim does not find its French catalogue" >&2; fail=1; }
# The program links the film export's libraries; the runner none of them.
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
program_libs=$(needed "$root/usr/bin/torvane")
runner_libs=$(needed "$root/usr/bin/torvane-sim")
for lib in libgif.so libavcodec.so libavformat.so libavutil.so libswscale.so; do
  grep -q "^$lib" <<<"$program_libs" || { echo "FAIL: torvane does not link $lib" >&2; fail=1; }
  ! grep -q "^$lib" <<<"$runner_libs" || { echo "FAIL: torvane-sim links $lib" >&2; fail=1; }
done

# Every option the runner's usage names is documented in its man page.
# (The page is read once: grep -q ending a zcat pipe early fails it under pipefail.)
page=$(zcat "$root/usr/share/man/man1/torvane-sim.1.gz" | sed 's/\\-/-/g')
for opt in $("$root/usr/bin/torvane-sim" --help | grep -oE -- '--[a-z-]+' | sort -u); do
  grep -qF -- "$opt" <<<"$page" ||
    { echo "FAIL: torvane-sim(1) does not document $opt" >&2; fail=1; }
done
exit $fail
