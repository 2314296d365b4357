#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it with apt,
# starts the program from its menu entry on a virtual display and looks for
# its window icon, then removes the package. Slow (a release build, lintian,
# apt): not part of scripts/test.sh. Run as root, or with sudo available.
# Usage: scripts/package.sh [BUILD_DIR]   (default build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(bash scripts/bootstrap.sh --package | tail -1)
build=${1:-build-package}
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

# Debian's hardening flags, as a Debian build would give them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
rm -f "$build"/torvane_*.deb
# Given on the command line: CMake reads the variables of the environment only
# when it first configures a build directory.
launcher=$(command -v ccache || true)
cmake -S . -B "$build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS="$CFLAGS" -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DCMAKE_C_COMPILER_LAUNCHER="$launcher" \
  -DBUILD_TESTING=OFF -DTORVANE_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target torvane torvane-sim compressed_docs >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/torvane_*.deb)
echo "== $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg-deb --contents "$deb" | awk '{print $6}'

echo "== lintian"
lintian --info --display-level '>=info' "$deb" | tee "$build/lintian.txt" || true
if grep -q '^E:' "$build/lintian.txt"; then
  echo "package: lintian reports errors" >&2
  exit 1
fi

echo "== apt-get install"
as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y "./$deb"
trap 'as_root apt-get -o DPkg::Lock::Timeout=600 remove -y -qq torvane >/dev/null || true' EXIT
torvane --version
torvane-sim --days 30 | tail -1

# The same package on a clean Debian 12: a minimal root made by mmdebstrap,
# where apt has to fetch every dependency that dpkg-shlibdeps found.
echo "== apt-get install on a clean Debian 12"
clean=$(mktemp -d)
trap 'rm -rf "$clean"; as_root apt-get -o DPkg::Lock::Timeout=600 remove -y -qq torvane >/dev/null || true' EXIT
mmdebstrap --quiet --variant=apt bookworm "$clean"
# mmdebstrap leaves no package lists behind.
cp /etc/resolv.conf "$clean/etc/resolv.conf"
chroot "$clean" apt-get update -qq
cp "$deb" "$clean/tmp/"
chroot "$clean" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")" >/dev/null
chroot "$clean" torvane --version
chroot "$clean" torvane-sim --days 30 | tail -1
chroot "$clean" dpkg -L torvane | grep -c . | sed 's/$/ paths installed/'
rm -rf "$clean"
trap 'as_root apt-get -o DPkg::Lock::Timeout=600 remove -y -qq torvane >/dev/null || true' EXIT

echo "== started from the menu entry"
source scripts/xvfb.sh
start_xvfb 1366x768
trap 'kill $XVFB_PID 2>/dev/null; as_root apt-get -o DPkg::Lock::Timeout=600 remove -y -qq torvane >/dev/null || true' EXIT
entry=/usr/share/applications/org.torvane.Torvane.desktop
gio launch "$entry"
win=$(timeout 20 xdotool search --sync --name '^Torvane$' | head -1)
xdotool key --window "$win" ctrl+l
sleep 2
xprop -id "$win" WM_CLASS _NET_WM_ICON | grep -E 'WM_CLASS|Icon \(' | tee "$build/icon.txt"
grep -q 'Icon (16 x 16)' "$build/icon.txt" || { echo "package: the window has no icon" >&2; exit 1; }
import -window root "$build/from-menu.png"
echo "screenshot: $build/from-menu.png"
# File > Quit ends it: its window goes, and xdotool may find it gone mid-key.
xdotool key --window "$win" ctrl+q 2>/dev/null || true
sleep 1
if xdotool search --name '^Torvane$' >/dev/null; then
  echo "package: the program did not quit" >&2
  exit 1
fi
echo "package: all checks passed"
