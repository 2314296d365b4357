#!/usr/bin/env bash
# Cross-compiles the build without the GUI for 64-bit ARM and runs its tests
# (model, parameters, torvane-sim) and the recorded fixture comparison under
# qemu-user. Installs what it needs: the cross compiler, qemu-user, and
# GoogleTest built from Debian's source with the cross compiler.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-arm64}")
jobs=$(nproc)
sysroot=/usr/aarch64-linux-gnu

missing=()
for pkg in g++-aarch64-linux-gnu qemu-user googletest cmake; do
  dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}"
fi

toolchain=$PWD/cmake/aarch64-linux-gnu.cmake
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# GoogleTest for arm64, built once (the stamp names the source version).
gtest=$out/googletest
version=$(dpkg-query -W -f '${Version}' googletest)
if [ "$(cat "$gtest/stamp" 2>/dev/null)" != "$version" ]; then
  rm -rf "$gtest"
  cmake -S /usr/src/googletest -B "$out/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" "${launcher[@]}" >/dev/null
  cmake --build "$out/googletest-build" -j"$jobs" >/dev/null
  cmake --install "$out/googletest-build" >/dev/null
  echo "$version" > "$gtest/stamp"
fi

cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTORVANE_GUI=OFF -DTORVANE_BENCH=OFF \
  -DTORVANE_TEST_BINARIES_WHOLE=ON -DGTest_DIR="$gtest/lib/cmake/GTest" "${launcher[@]}" >/dev/null
cmake --build "$out" -j"$jobs"
# Each test binary runs whole: every process start costs the emulator's.
# Tests that start torvane-sim from a script or through env would run the
# arm64 binary without the emulator: the fixture comparison and the archive of
# scenarios get their own below;
# the output checks and the languages of its messages are the same code on
# every architecture, and are run by the native build. So is the way members
# are shared out among threads, saved points and ranks: the sweep, share and
# profile tests that compare those ways run hundreds of full-length members,
# minutes under the emulator for arithmetic that the model's tests, the
# fixtures and the archive check here.
GTEST_FILTER='-Sweep.EscapeShareAndRankOnACellOfTwoOutcomes:Sweep.RowsMatchTheEnsembleCommandCellByCell:Sweep.TheResultDoesNotDependOnTheThreads:Sweep.CellsOfOneStartAreTheirOwnSeparateRuns:Shares.*:FitProfiles.StochasticSameProfilesOnAnyNumberOfThreads' \
ctest --test-dir "$out" --output-on-failure -j"$jobs" \
  -E '^(fixtures|scenario_archive|sim_help_french|sim_help_other_language|sim_csv_same_in_french|sim_.*_checked)$'

sim=$out/torvane-sim-qemu
printf '#!/bin/sh\nexec qemu-aarch64 -L %s %s "$@"\n' "$sysroot" "$out/torvane-sim" > "$sim"
chmod +x "$sim"
bash tests/fixtures/check.sh "$sim"
# The archive of scenarios: the same sums as on the build machine.
bash tests/data/scenarios/check.sh "$sim"
echo "arm64: tests and fixtures passed"
