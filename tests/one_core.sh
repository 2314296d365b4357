#!/usr/bin/env bash
# Runs a command on the first processor this process may use, and on it alone.
set -euo pipefail
allowed=$(taskset -pc $$)
cpu=${allowed##*: }
cpu=${cpu%%[-,]*}
exec taskset -c "$cpu" "$@"
