#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine and
# builds FLTK 1.4 (not packaged for Debian 12) into a cache outside the clone.
# Idempotent: a second run only checks. Prints the FLTK prefix on its last line.
set -euo pipefail

cache="${TORVANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torvane}"
packages=(
  build-essential cmake pkg-config ca-certificates
  libx11-dev libxext-dev libxft-dev libxinerama-dev libxcursor-dev
  libxfixes-dev libxrender-dev libfontconfig-dev
  libpng-dev libjpeg-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libnlopt-dev
  xvfb xauth xdotool x11-utils imagemagick
  fonts-dejavu-core fonts-liberation
)

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "bootstrap: installing ${missing[*]}" >&2
  as_root apt-get update -qq >&2
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
fi

# An FLTK >= 1.4 already on the system wins.
if command -v fltk-config >/dev/null 2>&1; then
  ver=$(fltk-config --api-version 2>/dev/null || echo 0)
  if [ "$(printf '%s\n1.4\n' "$ver" | sort -V | head -1)" = "1.4" ]; then
    prefix=$(fltk-config --prefix 2>/dev/null || echo /usr)
    echo "$prefix"
    exit 0
  fi
fi

found=$(ls -d "$cache"/fltk-1.4*/share/fltk 2>/dev/null | sort -V | tail -1 || true)
if [ -n "$found" ]; then
  echo "${found%/share/fltk}"
  exit 0
fi

# Fetch the source package from Debian's development suite through a private
# apt configuration that reuses this machine's own mirror.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mirror=$(grep -h -E '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}' | grep -v security | head -1 || true)
if [ -z "$mirror" ]; then
  mirror=$(grep -h -E '^deb ' /etc/apt/sources.list 2>/dev/null | grep -v security | awk '{print $2}' | head -1 || true)
fi
[ -n "$mirror" ] || { echo "bootstrap: no Debian mirror found in the apt sources" >&2; exit 1; }
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/src"
echo "deb-src $mirror sid main" > "$work/sources.list"
apt_opts=(-o "Dir::Etc::sourcelist=$work/sources.list" -o Dir::Etc::sourceparts=-
          -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache")
apt-get "${apt_opts[@]}" update -qq >&2
(cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only fltk1.4 >&2 2>/dev/null)
orig=$(ls "$work"/src/fltk1.4_*.orig.tar.* | head -1)
version=$(basename "$orig" | sed -E 's/^fltk1\.4_([0-9.]+)\.orig.*/\1/')
tar -xf "$orig" -C "$work/src"
srcdir=$(find "$work/src" -maxdepth 1 -mindepth 1 -type d | head -1)
prefix="$cache/fltk-$version"
echo "bootstrap: building FLTK $version into $prefix" >&2
cmake -S "$srcdir" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
  -DFLTK_BACKEND_WAYLAND=OFF -DFLTK_BUILD_TEST=OFF -DFLTK_BUILD_FLUID=OFF \
  -DFLTK_BUILD_FLTK_OPTIONS=OFF -DFLTK_BUILD_EXAMPLES=OFF -DFLTK_BUILD_GL=OFF \
  -DFLTK_USE_PANGO=OFF -DFLTK_GRAPHICS_CAIRO=OFF -DFLTK_USE_SYSTEM_LIBPNG=ON \
  -DFLTK_USE_SYSTEM_LIBJPEG=ON -DFLTK_USE_SYSTEM_ZLIB=ON >&2
cmake --build "$work/build" -j"$(nproc)" >&2
# Install into a temporary name first so that an interrupted build never
# leaves a half-filled prefix that a later run would trust.
cmake --install "$work/build" --prefix "$prefix.partial" >&2
rm -rf "$prefix"
mv "$prefix.partial" "$prefix"
echo "$prefix"
