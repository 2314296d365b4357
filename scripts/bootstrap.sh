#!/usr/bin/env bash
# Sets up a Debian 12 machine for Torvane: the packages that building and
# running need, and FLTK 1.4 (not packaged for Debian 12), built once into a
# cache outside the clone. Idempotent: a second run only checks.
# Prints the FLTK prefix on its last line.
# Usage: bootstrap.sh [--tests] [--package]
#   --tests    also what the tests, benchmarks, screenshots and install checks need
#   --package  also what building and checking the Debian package needs
# TORVANE_NO_APT=1 skips the packages, for a machine set up by other means.
set -euo pipefail

cache="${TORVANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torvane}"
packages=(
  build-essential cmake pkg-config ca-certificates
  libx11-dev libxext-dev libxft-dev libxinerama-dev libxcursor-dev
  libxfixes-dev libxrender-dev libfontconfig-dev
  libpng-dev libjpeg-dev zlib1g-dev
  libgif-dev libavcodec-dev libavformat-dev libavutil-dev libswscale-dev
  libnlopt-dev
  gettext
  fonts-dejavu-core fonts-liberation
)
for arg in "$@"; do
  case $arg in
    --tests) packages+=(libgtest-dev libgmock-dev googletest libbenchmark-dev
                        xvfb xauth xdotool x11-utils imagemagick
                        desktop-file-utils appstream man-db locales libopenmpi-dev openmpi-bin) ;;
    --package) packages+=(dpkg-dev lintian mmdebstrap xvfb xauth xdotool x11-utils imagemagick
                          desktop-file-utils libglib2.0-bin) ;;
    *) echo "usage: bootstrap.sh [--tests] [--package]" >&2; exit 2 ;;
  esac
done

# An FLTK >= 1.4 already installed wins: on the system, or built here before.
find_fltk() {
  if command -v fltk-config >/dev/null 2>&1; then
    local ver
    ver=$(fltk-config --api-version 2>/dev/null || echo 0)
    if [ "$(printf '%s\n1.4\n' "$ver" | sort -V | head -1)" = "1.4" ]; then
      fltk-config --prefix 2>/dev/null || echo /usr
      return
    fi
  fi
  local found
  found=$(ls -d "$cache"/fltk-1.4*/share/fltk 2>/dev/null | sort -V | tail -1 || true)
  [ -z "$found" ] || echo "${found%/share/fltk}"
}
fltk=$(find_fltk)

as_root() {
  if [ "$(id -u)" = 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "bootstrap: installing packages needs root, and sudo is missing: run this as root" >&2
    exit 2
  fi
}

if [ "${TORVANE_NO_APT:-0}" != 1 ]; then
  if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    {
      echo "bootstrap: this machine has no apt; Torvane's scripts set up Debian 12 only."
      echo "Install the equivalents of these Debian packages with your package manager:"
      printf '  %s\n' "${packages[@]}"
      [ -n "$fltk" ] || echo "and FLTK 1.4 or later (with fltk-config on the PATH)."
      echo "Then run again with TORVANE_NO_APT=1."
    } >&2
    exit 2
  fi
  missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "bootstrap: installing ${missing[*]}" >&2
    as_root apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >&2
  fi
fi

# The tests run the program in French too: the locale must be generated.
if [[ " $* " == *" --tests "* ]] && [ "${TORVANE_NO_APT:-0}" != 1 ] &&
   ! locale -a 2>/dev/null | grep -qix 'fr_FR.utf-\?8'; then
  echo "bootstrap: generating the fr_FR.UTF-8 locale" >&2
  as_root sed -i 's/^# *\(fr_FR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >&2
fi

if [ -n "$fltk" ]; then
  echo "$fltk"
  exit 0
fi
if ! command -v apt-get >/dev/null 2>&1; then
  echo "bootstrap: FLTK 1.4 not found: install it (with fltk-config on the PATH)" >&2
  exit 2
fi

# The mirror of Debian's own archive entry in the apt sources (never a
# third-party repository's).
debian_mirror() {
  local m
  m=$(awk 'BEGIN { RS = ""; FS = "\n" }
           /Signed-By: *\/usr\/share\/keyrings\/debian-archive-keyring\.gpg/ {
             for (i = 1; i <= NF; i++) if ($i ~ /^URIs:/) { split($i, u, " "); print u[2] } }' \
        /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v -- '-security' | head -1 || true)
  if [ -z "$m" ]; then
    m=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { print $i; break } }' \
          /etc/apt/sources.list 2>/dev/null | grep -E '/debian/?$' | head -1 || true)
  fi
  echo "$m"
}

# Fetch the source package from Debian's development suite through a private
# apt configuration, its Release file checked with Debian's archive key.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mirror=$(debian_mirror)
[ -n "$mirror" ] || { echo "bootstrap: no Debian mirror found in the apt sources" >&2; exit 1; }
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/src"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror sid main" \
  > "$work/sources.list"
apt_opts=(-o "Dir::Etc::sourcelist=$work/sources.list" -o Dir::Etc::sourceparts=-
          -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache")
apt-get "${apt_opts[@]}" update -qq >&2
(cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only fltk1.4 >&2 2>/dev/null)
orig=$(ls "$work"/src/fltk1.4_*.orig.tar.* | head -1)
version=$(basename "$orig" | sed -E 's/^fltk1\.4_([0-9.]+)\.orig.*/\1/')
tar -xf "$orig" -C "$work/src"
srcdir=$(find "$work/src" -maxdepth 1 -mindepth 1 -type d | head -1)
prefix="$cache/fltk-$version"
echo "bootstrap: building FLTK $version from $mirror into $prefix" >&2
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
