# Sourced: start_xvfb [WxH] starts a virtual X server (1600x1200 unless told)
# on a display it picks itself (so parallel runs never share one), exports
# DISPLAY and sets XVFB_PID.
# -noreset: by default the server resets when its last client leaves, and a
# test that connects during the reset finds no display.
start_xvfb() {
  local file
  file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1:-1600x1200}x24" -nolisten tcp -noreset 3>"$file" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$file" ] && break
    sleep 0.1
  done
  if [ ! -s "$file" ]; then
    rm -f "$file"
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(cat "$file")"
  rm -f "$file"
}
