# A Wine session for tests, benchmarks and demos: a display, the prefix and a persistent
# server, all stopped again when the calling script exits. Sourced by scripts.
#   session_start [--user-display]   --user-display: use $DISPLAY when it answers, else Xvfb

source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

session_stop() {
  wine_server_stop
  xvfb_stop
}

session_start() {
  trap session_stop EXIT
  trap 'exit 130' INT TERM
  if [ "${1:-}" != --user-display ] || [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    xvfb_start
  fi
  wine_prefix_ensure
  wine_server_start
}
