# Wine settings and helpers for the project's prefixes; sourced by the launcher and scripts.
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
# The template and the sessions' prefixes live in one folder per loader, since each loader makes
# prefixes of its own kind; on one file system, as they share hard links. IPC_WINE_HOME may name
# another folder.
WINE_HOME=${IPC_WINE_HOME:-$project_root/build/${WINE##*/}-prefixes}
WINE_TEMPLATE=$WINE_HOME/template

# The version a prefix was made by: a newer Wine updates a prefix in place, which must never
# reach the files that prefixes share with the template.
wine_version() { "$WINE" --version; }

# Makes the template prefix once per Wine version, under a lock; the one slow step (~10 s).
# Lock descriptors are closed for every child, or the daemonised wineserver would inherit
# them and hold the lock for its whole life. Each failure is checked and said: callers may run
# this in a condition, where set -e does not act.
wine_template_ensure() {
  local version
  version=$(wine_version) || { echo "wine: $WINE does not run" >&2; return 1; }
  [ "$(cat "$WINE_TEMPLATE/.ready" 2>/dev/null)" = "$version" ] && return 0
  mkdir -p "$(dirname "$WINE_TEMPLATE")" || return 1
  (
    if ! flock -n 8; then
      echo "wine: another command is making the template prefix; waiting for it" >&2
      flock 8 || exit 1
    fi
    [ "$(cat "$WINE_TEMPLATE/.ready" 2>/dev/null)" = "$version" ] && exit 0
    echo "wine: making the template Wine prefix (once per Wine version, about 10 s)" >&2
    new="$WINE_TEMPLATE.new"
    rm -rf "$new"
    # A new prefix is made by a wineboot that Wine's first process starts and waits for, at
    # most 5 minutes ("boot event wait timed out"); then that process goes on alone and fails
    # (a 32-bit one: "could not load kernel32.dll") while the wineboot carries on. The emulated
    # machine under load takes longer than that. So the prefix is judged once all its processes
    # have ended: by wineboot's own word that it made it, and by a program that runs in it.
    # Wine's errors go to the log, which then says why a prefix could not be made.
    local first=0
    WINEPREFIX=$new WINEDEBUG=err+all,fixme-all "$WINE" wineboot --init >"$new.log" 2>&1 8>&- ||
      first=$?
    WINEPREFIX=$new "$WINESERVER" -w 8>&-
    if ! grep -q '^wine: configuration in .* has been updated' "$new.log" ||
      ! WINEPREFIX=$new "$WINE" cmd.exe /c exit </dev/null >>"$new.log" 2>&1 8>&- ||
      ! WINEPREFIX=$new "$WINESERVER" -w 8>&-; then
      echo "wine: wineboot failed to make $new; the end of its output, kept in $new.log:" >&2
      tail -n 20 "$new.log" >&2
      exit 1
    fi
    if [ "$first" -ne 0 ]; then
      echo "wine: the prefix was made, after Wine's first process had stopped waiting for it" \
        "(status $first)" >&2
    fi
    # Caption buttons are drawn with Marlett; without it they show as letters.
    for font in /usr/share/wine/fonts/marlett.ttf /usr/share/wine/fonts/tahoma*.ttf; do
      [ ! -f "$font" ] || cp "$font" "$new/drive_c/windows/Fonts/" || exit 1
    done
    # Names the server's folder under /tmp: each prefix makes its own.
    rm -f "$new/wineserver" "$new.log"
    printf '%s\n' "$version" >"$new/.ready" && rm -rf "$WINE_TEMPLATE" && mv "$new" "$WINE_TEMPLATE"
  ) 8>"$WINE_TEMPLATE.lock"
}

# Copies the template into the folder $1. The system folders (system32: 630 of its 700 MB) are
# hard-linked: Wine writes there only when it updates a prefix, which the version check rules
# out. The rest, the registry files among it (written in place), is copied: about 65 MB and a
# tenth of a second.
wine_template_copy() {
  local linked=() folder
  for folder in drive_c/windows/system32 drive_c/windows/syswow64; do
    [ ! -d "$WINE_TEMPLATE/$folder" ] || linked+=("$folder")
  done
  mkdir "$1" || return 1
  tar -C "$WINE_TEMPLATE" "${linked[@]/#/--exclude=./}" --exclude=./.ready -cf - . |
    tar -C "$1" -xf - || return 1
  for folder in "${linked[@]}"; do
    cp -al "$WINE_TEMPLATE/$folder" "$1/$folder" || return 1
  done
}

# Makes $WINEPREFIX from the template, once.
wine_prefix_ensure() {
  local version
  version=$(wine_version) || { echo "wine: $WINE does not run" >&2; return 1; }
  [ "$(cat "$WINEPREFIX/.ready" 2>/dev/null)" = "$version" ] && return 0
  wine_template_ensure || return 1
  mkdir -p "$(dirname "$WINEPREFIX")" || return 1
  (
    flock 9 || exit 1
    [ "$(cat "$WINEPREFIX/.ready" 2>/dev/null)" = "$version" ] && exit 0
    new="$WINEPREFIX.new"
    rm -rf "$new" "$WINEPREFIX"
    if wine_template_copy "$new" && printf '%s\n' "$version" >"$new/.ready" &&
      mv "$new" "$WINEPREFIX"; then
      exit 0
    fi
    echo "wine: could not copy the template prefix into $WINEPREFIX" >&2
    exit 1
  ) 9>"$WINEPREFIX.lock"
}

# A persistent server: without it every program start restarts the server and its services.
# The services started by the first program inherit its output, so a quiet program starts
# them here; otherwise they would hold a test's output pipe open until the server ends.
wine_server_start() {
  "$WINESERVER" -p 9>&- && "$WINE" cmd.exe /c exit </dev/null >/dev/null 2>&1 ||
    { echo "wine: the server of $WINEPREFIX did not start" >&2; return 1; }
}

wine_server_stop() {
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
}
