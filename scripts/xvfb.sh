# Starts and stops a private Xvfb display on a free number; sourced by scripts.
# xvfb_start sets DISPLAY and XVFB_PID; xvfb_stop ends that server.

xvfb_start() {
  local numfile
  numfile=$(mktemp)
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$numfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  # Xvfb writes the display number it chose once it accepts connections.
  local tries=0
  until [ -s "$numfile" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
      echo "xvfb: the display did not start" >&2
      rm -f "$numfile"
      return 1
    fi
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$numfile")"
  rm -f "$numfile"
}

xvfb_stop() {
  [ -n "${XVFB_PID:-}" ] || return 0
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=
}
