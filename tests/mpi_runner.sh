#!/usr/bin/env bash
# Usage: mpi_runner.sh MPIEXEC TORVANE_SIM TORVANE_SIM_MPI CASE
# Runs torvane-sim-mpi on 3 processes of this machine and checks it against
# torvane-sim: the same bytes on standard output, or the same exit status on
# every rank with one message.
set -euo pipefail
mpiexec=$1 sim=$2 sim_mpi=$3 case=$4
# In a build with the sanitizers: Open MPI's plugins keep memory to the end
# and are unloaded by then, where no suppression can name them; leaks are
# not looked for here (the other tests look for them in torvane-sim).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Three processes on two cores, shared memory and loopback only; a rank
# that fails does not end the others early, so that each records its status.
launch=("$mpiexec" --oversubscribe --mca btl self,vader --mca btl_vader_single_copy_mechanism none
        --mca oob_tcp_if_include lo --mca orte_abort_on_non_zero_status 0)
[ "$(id -u)" != 0 ] || launch+=(--allow-run-as-root)
# Each rank's exit status, in the scratch folder.
ranked=(sh -c '"$0" "$@"; s=$?; echo $s > "$RANK_STATUS/$OMPI_COMM_WORLD_RANK"; exit $s')
export RANK_STATUS=$scratch/status
mkdir "$RANK_STATUS"

same_output() { # torvane-sim's arguments; torvane-sim-mpi gets them with one thread per rank
  "$sim" "$@" > "$scratch/one.csv"
  "${launch[@]}" -np 3 "${ranked[@]}" "$sim_mpi" "$@" --threads 1 > "$scratch/three.csv" 2> "$scratch/err"
  cmp "$scratch/one.csv" "$scratch/three.csv" || { cat "$scratch/err" >&2; exit 1; }
  [ -s "$scratch/one.csv" ] || { echo "FAIL: no output" >&2; exit 1; }
  every_rank_exits 0
}

every_rank_exits() { # status
  local statuses
  statuses=$(cat "$RANK_STATUS"/0 "$RANK_STATUS"/1 "$RANK_STATUS"/2 | tr '\n' ' ')
  [ "$statuses" = "$1 $1 $1 " ] || { echo "FAIL: rank statuses $statuses, not $1 on all" >&2; exit 1; }
}

case $case in
  ensemble_all_depts) same_output --ensemble 50 --dept all --seed 7 --days 150 ;;
  ensemble_members) same_output --ensemble 23 --members --dept 13 --seed 5 --quarantine full ;;
  sweep) same_output --sweep --ensemble 5 --q-starts 10:50:20 --q-lengths 20:60:20 --seed 3 --days 200 ;;
  timeline_ensemble) same_output --ensemble 12 --seed 4 --days 150 --measure full:20:30 \
      --measure soft:50:40:60:75+92+93+94 --measure full:50:20:100:13 ;;
  timeline_sweep) same_output --sweep --ensemble 3 --q-starts 10:30:20 --q-lengths 20:40:20 --seed 3 \
      --days 150 --measure full:0:1 --measure soft:80:30:60:13+83 ;;
  sweep_front_rank) same_output --sweep --ensemble 5 --q-starts 10:50:20 --q-lengths 20:60:20 --seed 3 --front --rank p95 ;;
  bad_option_on_one_rank)
    # Rank 2 alone is given a bad option.
    "${launch[@]}" -np 2 "${ranked[@]}" "$sim_mpi" --ensemble 10 : \
      -np 1 "${ranked[@]}" "$sim_mpi" --ensemble 10 --frobnicate > /dev/null 2> "$scratch/err" || true
    every_rank_exits 2
    [ "$(grep -c "unknown option '--frobnicate'" "$scratch/err")" = 1 ] ||
      { echo "FAIL: not one message" >&2; cat "$scratch/err" >&2; exit 1; }
    ;;
  full_output)
    # mpirun forwards the ranks' output and would hide the error: each rank
    # writes to the full device itself.
    "${launch[@]}" -np 3 sh -c '"$0" "$@" > /dev/full; s=$?; echo $s > "$RANK_STATUS/$OMPI_COMM_WORLD_RANK"' \
      "$sim_mpi" --ensemble 12 --days 30 2> "$scratch/err" || true
    every_rank_exits 1
    [ "$(grep -c "cannot write the output" "$scratch/err")" = 1 ] ||
      { echo "FAIL: not one message" >&2; cat "$scratch/err" >&2; exit 1; }
    ;;
  bad_params_file)
    # Every rank reads the file: one message, in the program's own name,
    # naming the first line at fault, and not the loader's line by line.
    printf 'leth_rt: 1 2 3 4\nill_dur: 1 2\n' > "$scratch/bad.prc"
    "${launch[@]}" -np 3 "${ranked[@]}" "$sim_mpi" --ensemble 6 --params "$scratch/bad.prc" \
      > /dev/null 2> "$scratch/err" || true
    every_rank_exits 2
    said=$(grep -c "format error" "$scratch/err" || true)
    [ "$said" = 1 ] && grep -q "^torvane-sim-mpi: Could not load $scratch/bad.prc: format error in line 2$" "$scratch/err" ||
      { echo "FAIL: not one message from torvane-sim-mpi" >&2; cat "$scratch/err" >&2; exit 1; }
    ;;
  *) echo "mpi_runner.sh: unknown case $case" >&2; exit 2 ;;
esac
