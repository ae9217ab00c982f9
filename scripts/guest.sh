#!/usr/bin/env bash
# An emulated x86-64 machine for the 32-bit build, which this machine's kernel cannot run:
# QEMU (software emulation) boots Debian's kernel on an image made from Debian's packages, with
# Wine's two halves, and shares this checkout with it at the same path.
usage() {
  cat >&2 <<'TXT'
usage: scripts/guest.sh image
       scripts/guest.sh run [--timeout SECONDS] -- COMMAND...
  image  builds the machine's image if it is not in the cache yet (once: 10 to 20 minutes)
  run    boots a fresh copy of the image (building it first when missing) and runs COMMAND
         there as root in this checkout's folder, in a Wine session (Xvfb, the image's prefix,
         a persistent wineserver); its output streams here and its exit status is returned.
         The time limit (default 3600 s) stops the machine and returns 124.
TXT
}
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Keyed by what the image holds: its recipe, and the Wine settings its prefix is made with.
# IPC_GUEST_CACHE names another folder for the images, e.g. an empty one to build from nothing.
cache=${IPC_GUEST_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ipcdemos-guest}
key=$(cat "$root/scripts/guest-image.sh" "$root/scripts/wine-env.sh" | sha256sum | cut -c1-16)
image=$cache/$key
boot_limit=90
boot_tries=3

say() { echo "guest: $*" >&2; }

# Everything started in the background leads a process group of its own, so that stopping it
# also stops what it started (mmdebstrap's apt and dpkg).
children=()
work=
cleanup() {
  local pid
  for pid in "${children[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -z "$work" ] || rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
start() {
  setsid "$@" &
  children+=($!)
}

# boot DIR writable|snapshot LIMIT COMMAND...: runs COMMAND in the machine booted from the image
# in DIR, whose writes are kept or dropped; returns COMMAND's status, 124 after LIMIT seconds.
boot() {
  local dir=$1 mode=$2 limit=$3
  shift 3
  local files=$work/machine
  local job=$files/job deadline=$((SECONDS + limit)) try qemu status
  for try in $(seq "$boot_tries"); do
    rm -rf "$files"
    mkdir -p "$job"
    cp "$root/scripts/guest-init.sh" "$job/init"
    printf '%s' "$root" >"$job/root"
    printf '%s\0' "$@" >"$job/command"
    : >"$files/stdout"
    : >"$files/stderr"
    start qemu-system-x86_64 -nodefaults -no-user-config -display none -no-reboot \
      -machine pc -accel tcg,thread=multi -cpu Nehalem -smp 2 -m 4G \
      -kernel "$dir/vmlinuz" -initrd "$dir/initrd.img" \
      -append "root=/dev/vda rw console=ttyS0 quiet loglevel=3 fsck.mode=skip panic=-1 init=/sbin/guest-init" \
      -drive "file=$dir/rootfs.img,format=raw,if=virtio,snapshot=$([ "$mode" = snapshot ] && echo on || echo off)" \
      -virtfs "local,path=$job,mount_tag=job,security_model=none" \
      -virtfs "local,path=$root,mount_tag=checkout,security_model=none" \
      -device virtio-serial-pci \
      -chardev "file,id=stdout,path=$files/stdout,append=on" \
      -device virtserialport,chardev=stdout,name=stdout \
      -chardev "file,id=stderr,path=$files/stderr,append=on" \
      -device virtserialport,chardev=stderr,name=stderr \
      -serial "file:$files/console.log" </dev/null >"$files/qemu.log" 2>&1
    qemu=${children[-1]}
    start tail -q -n +1 -s 0.2 --pid="$qemu" -f "$files/stdout"
    start tail -q -n +1 -s 0.2 --pid="$qemu" -f "$files/stderr" >&2
    local boot_deadline=$((SECONDS + boot_limit))
    while kill -0 "$qemu" 2>/dev/null; do
      if [ "$SECONDS" -ge "$deadline" ]; then
        say "the command passed its time limit of $limit s; the machine is stopped"
        return 124
      fi
      [ -e "$job/started" ] || [ "$SECONDS" -lt "$boot_deadline" ] || break
      sleep 0.2
    done
    if [ -e "$job/started" ]; then
      wait
      children=()
      if [ ! -f "$job/status" ]; then
        say "the machine stopped before the command ended; the end of its console:"
        tail -n 20 "$files/console.log" "$files/qemu.log" >&2
        return 1
      fi
      status=$(cat "$job/status")
      return "$status"
    fi
    kill "$qemu" 2>/dev/null || true
    wait
    children=()
    if [ "$try" -lt "$boot_tries" ]; then
      say "the machine did not reach its init in $boot_limit s; booting it again (try $((try + 1)) of $boot_tries)"
    fi
  done
  say "the machine did not reach its init in $boot_tries boots; the end of its console:"
  tail -n 20 "$files/console.log" "$files/qemu.log" >&2
  return 1
}

# A failed build keeps its logs here, not its disk, until the next build of the same recipe.
evidence=$cache/$key.failed

# keep_evidence NAME: copies the build's log and the last boot's console, output and the logs
# that the machine brought back (scripts/guest-init.sh) to $evidence/NAME, and shows their ends.
keep_evidence() {
  local into=$evidence/$1 file
  mkdir -p "$into"
  cp "$work/build.log" "$into/" 2>/dev/null || true
  if [ -d "$work/machine" ]; then
    for file in console.log qemu.log stdout stderr; do
      cp "$work/machine/$file" "$into/machine-${file%.log}.log" 2>/dev/null || true
    done
    cp "$work/machine/job/logs/"* "$into/" 2>/dev/null || true
  fi
  for file in "$into"/*; do
    [ -s "$file" ] || continue
    echo "---- the end of $file" >&2
    tail -n 15 "$file" >&2
  done
}

build_image() {
  "$root/scripts/setup.sh" guest
  rm -rf --one-file-system "$evidence"
  work=$(mktemp -d "$image.build.XXXXXX")
  local began=$SECONDS log=$work/build.log
  say "building the machine's image once from Debian's packages: 10 to 20 minutes, 3.6 GiB in $cache"
  start "$root/scripts/guest-image.sh" "$work/image" >"$log" 2>&1
  if ! wait "${children[-1]}"; then
    keep_evidence packages
    say "the image could not be built: scripts/guest-image.sh failed; its logs are kept in $evidence"
    return 1
  fi
  children=()
  # The first boot makes the Wine prefix and keeps it in the image.
  # A two-core machine busy with the x86_64 suites took up to 14 minutes for it; the limit
  # stops only a machine that hangs.
  if ! boot "$work/image" writable 1800 true >>"$log" 2>&1; then
    keep_evidence prefix
    say "the image could not be built: the boot that makes its Wine prefix failed; its logs are kept in $evidence"
    return 1
  fi
  mv -T "$work/image" "$image"
  rm -rf --one-file-system "$work"
  work=
  say "image ready in $(((SECONDS - began) / 60)) min $(((SECONDS - began) % 60)) s: $image ($(du -sh "$image" | cut -f1))"
  # Images of other recipes unused for a week, and builds that were killed on the way.
  find "$cache" -mindepth 1 -maxdepth 1 -type d ! -name "$key" ! -name "$key.failed" \
    \( -name '*.build.*' -mtime +0 -o ! -name '*.build.*' -mtime +6 \) \
    -exec rm -rf --one-file-system {} +
}

# Builds the image unless it is cached; one build at a time, any other waits for it.
ensure_image() {
  [ -d "$image" ] && return 0
  mkdir -p "$cache"
  local lock
  exec {lock}>"$image.lock"
  if ! flock -n "$lock"; then
    say "another command is building the machine's image; waiting for it"
    # In the background, so that a signal stops the wait; the lock belongs to the open file,
    # which stays here.
    start flock "$lock"
    wait "${children[-1]}"
    children=()
  fi
  [ -d "$image" ] || build_image
  exec {lock}>&-
}

run() {
  local limit=3600
  while [ $# -gt 0 ]; do
    case "$1" in
      --timeout)
        [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { usage; exit 2; }
        limit=$2
        shift 2
        ;;
      --) shift; break ;;
      *) usage; exit 2 ;;
    esac
  done
  [ $# -gt 0 ] || { usage; exit 2; }
  ensure_image
  touch "$image"
  work=$(mktemp -d "${TMPDIR:-/tmp}/guest-run.XXXXXX")
  local status=0
  boot "$image" snapshot "$limit" "$@" || status=$?
  return "$status"
}

[ $# -ge 1 ] || { usage; exit 2; }
command=$1
shift
case "$command" in
  image) ensure_image ;;
  run) run "$@" ;;
  -h | --help | help) usage ;;
  *) usage; exit 2 ;;
esac
