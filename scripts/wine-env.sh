# Wine settings and helpers for the project's private prefix; sourced by the launcher and scripts.
# WINEPREFIX may be set by the caller; the default is build/wine in the repository.

project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$project_root/build/wine}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
# 64-bit programs need the 64-bit loader: plain `wine` is the 32-bit one, which this kernel cannot run.
# The emulated machine (scripts/guest.sh) sets IPC_WINE to the 32-bit one, which starts both kinds there.
WINE=${IPC_WINE:-/usr/lib/wine/wine64}
WINESERVER=/usr/lib/wine/wineserver

# Creates the prefix once. The lock's descriptor is closed for every child, or the
# daemonised wineserver would inherit it and hold the lock for its whole life.
wine_prefix_ensure() {
  [ -f "$WINEPREFIX/.ready" ] && return 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.ready" ]; then
      "$WINE" wineboot --init >/dev/null 2>&1 9>&-
      "$WINESERVER" -w 9>&-
      # Caption buttons are drawn with Marlett; without it they show as letters.
      for font in /usr/share/wine/fonts/marlett.ttf /usr/share/wine/fonts/tahoma*.ttf; do
        [ -f "$font" ] && cp "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
      done
      touch "$WINEPREFIX/.ready"
    fi
  ) 9>"$WINEPREFIX.lock"
}

# A persistent server: without it every program start restarts the server and its services.
# The services started by the first program inherit its output, so a quiet program starts
# them here; otherwise they would hold a test's output pipe open until the server ends.
wine_server_start() {
  "$WINESERVER" -p 9>&-
  "$WINE" cmd.exe /c exit </dev/null >/dev/null 2>&1
}

wine_server_stop() {
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
}
