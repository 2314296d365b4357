#!/usr/bin/env bash
# Usage: small_screen.sh WxH TEST_BINARY: runs the binary on its own X server
# with a screen of that size.
set -euo pipefail
source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb "$1"
trap 'kill $XVFB_PID 2>/dev/null' EXIT
"$2"
