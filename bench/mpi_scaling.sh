#!/usr/bin/env bash
# Usage: mpi_scaling.sh [BUILD_DIR] [memory]
# The speed-up of torvane-sim-mpi on two ranks of one thread over one rank:
# an ensemble of 1000 members and a 19 x 9 sweep of 10 members per cell,
# each the best of three timed runs, with the load average beside (other
# work on the machine slows the runs). With "memory": the peak resident
# memory of each of 4 ranks for --ensemble 10000 --dept all.
set -euo pipefail
build=$(realpath "${1:-build}")
sim_mpi=$build/torvane-sim-mpi
launch=(mpirun --oversubscribe --mca btl self,vader --mca btl_vader_single_copy_mechanism none)
[ "$(id -u)" != 0 ] || launch+=(--allow-run-as-root)

if [ "${2:-}" = memory ]; then
  "${launch[@]}" -np 4 sh -c '/usr/bin/time -f "rank $OMPI_COMM_WORLD_RANK: %M KiB peak, %e s" "$0" "$@"' \
    "$sim_mpi" --ensemble 10000 --dept all --threads 1 > /dev/null
  exit
fi

now() { date +%s.%N; }
calc() { awk "BEGIN { printf \"%.2f\", $1 }"; }

best_time() { # ranks, arguments: the fastest of three runs, in seconds
  local ranks=$1 best=1e9 start took
  shift
  for _ in 1 2 3; do
    start=$(now)
    "${launch[@]}" -np "$ranks" "$sim_mpi" "$@" > /dev/null
    took=$(calc "$(now) - $start")
    best=$(calc "$took < $best ? $took : $best")
  done
  echo "$best"
}

# What mpirun itself takes to start and end the ranks, taken off the runs.
start1=$(best_time 1 --version)
start2=$(best_time 2 --version)
echo "mpirun's own time: 1 rank ${start1} s, 2 ranks ${start2} s"
for work in "--ensemble 1000" "--sweep --q-starts 0:180:10 --q-lengths 10:90:10 --ensemble 10"; do
  # shellcheck disable=SC2086
  one=$(best_time 1 $work --threads 1)
  # shellcheck disable=SC2086
  two=$(best_time 2 $work --threads 1)
  echo "$work: 1 rank $one s, 2 ranks $two s, ratio $(calc "$one / $two")," \
    "without mpirun's own time $(calc "($one - $start1) / ($two - $start2)")" \
    "(load $(cut -d' ' -f1-3 /proc/loadavg))"
done
