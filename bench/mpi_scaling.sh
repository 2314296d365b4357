#!/usr/bin/env bash
# Usage: mpi_scaling.sh [BUILD_DIR] [memory [OPTIONS...]]
# The speed-up of torvane-sim-mpi on two ranks of one thread over one rank:
# an ensemble of 1000 members and a 19 x 9 sweep of 10 members per cell,
# each the fastest of RUNS (3) timed runs, with the processor time beside
# and the load average (other work on the machine slows the runs). With
# "memory": the peak resident memory of each of 4 ranks for --ensemble
# 10000 --dept all and OPTIONS.
set -euo pipefail
build=$(realpath "${1:-build}")
sim_mpi=$build/torvane-sim-mpi
launch=(mpirun --oversubscribe --mca btl self,vader --mca btl_vader_single_copy_mechanism none)
[ "$(id -u)" != 0 ] || launch+=(--allow-run-as-root)

if [ "${2:-}" = memory ]; then
  "${launch[@]}" -np 4 sh -c '/usr/bin/time -f "rank $OMPI_COMM_WORLD_RANK: %M KiB peak, %e s" "$0" "$@"' \
    "$sim_mpi" --ensemble 10000 --dept all --threads 1 "${@:3}" > /dev/null
  exit
fi

calc() { awk "BEGIN { printf \"%.2f\", $1 }"; }

# Wall and processor seconds (every rank's, user and system) of the fastest
# of RUNS runs (default 3): "WALL CPU".
best_time() { # ranks, arguments
  local ranks=$1 best="1e9 0" took
  shift
  for _ in $(seq "${RUNS:-3}"); do
    took=$(/usr/bin/time -f '%e %U %S' "${launch[@]}" -np "$ranks" "$sim_mpi" "$@" 2>&1 >/dev/null |
           tail -1 | awk '{ printf "%.2f %.2f", $1, $2 + $3 }')
    if [ "$(calc "${took% *} < ${best% *}")" = 1.00 ]; then best=$took; fi
  done
  echo "$best"
}

# What mpirun itself takes to start and end the ranks, taken off the runs.
read -r start1 _ <<<"$(best_time 1 --version)"
read -r start2 _ <<<"$(best_time 2 --version)"
echo "mpirun's own time: 1 rank ${start1} s, 2 ranks ${start2} s"
for work in "--ensemble 1000" "--sweep --q-starts 0:180:10 --q-lengths 10:90:10 --ensemble 10"; do
  # shellcheck disable=SC2086
  read -r one cpu1 <<<"$(best_time 1 $work --threads 1)"
  # shellcheck disable=SC2086
  read -r two cpu2 <<<"$(best_time 2 $work --threads 1)"
  echo "$work: 1 rank $one s ($cpu1 s of processor), 2 ranks $two s ($cpu2 s)," \
    "ratio $(calc "$one / $two"), without mpirun's own time $(calc "($one - $start1) / ($two - $start2)")" \
    "(load $(cut -d' ' -f1-3 /proc/loadavg))"
done
