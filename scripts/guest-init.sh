#!/usr/bin/env bash
# The emulated machine's init for one run of scripts/guest.sh, started as its first process
# from the run's folder (/job), where the host also wrote `root` (the checkout's path) and
# `command` (the command's words, each ended by a NUL byte). Mounts the checkout at the host's
# path, runs the command there in a Wine session with its output on the host's streams, leaves
# its status in /job/status and powers the machine off. Until the output is redirected, what
# this prints lands in the machine's console log, which the host shows when a run fails.
set -euo pipefail

echo guest >/proc/sys/kernel/hostname
mount -t tmpfs tmpfs /tmp
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
# Process substitution needs /dev/fd.
ln -sfn /proc/self/fd /dev/fd

root=$(cat /job/root)
mkdir -p "$root"
# Without a cache, Wine's mappings of the .exe files there read some pages as zeros.
mount -t 9p -o trans=virtio,version=9p2000.L,msize=262144,cache=loose checkout "$root"

# The host's stdout and stderr arrive as the virtio serial ports named so.
modprobe virtio_console
port() {
  local device
  for device in /sys/class/virtio-ports/*; do
    if [ "$(cat "$device/name")" = "$1" ]; then
      echo "/dev/${device##*/}"
      return 0
    fi
  done
  echo "guest-init: no port named $1" >&2
  return 1
}
stdout=$(port stdout)
stderr=$(port stderr)
mapfile -d '' -t command </job/command
: >/job/started

export HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8
# The image's prefixes, made when the image was built, and the loader that starts 32-bit and
# 64-bit programs alike (scripts/wine-env.sh reads both). The prefixes stay off the shared
# checkout: they hold hard links and locks, and the image keeps them for every run.
export IPC_WINE_HOME=/opt/wine IPC_WINE=/usr/lib/wine/wine
cd "$root"
status=0
bash -c 'source scripts/session.sh && session_start && "$@"' guest "${command[@]}" \
  </dev/null >"$stdout" 2>"$stderr" || status=$?
# A failed command's Wine logs (a prefix that could not be made leaves its wineboot output
# there) and the kernel's messages go to the run's folder, which the host keeps on a failure.
if [ "$status" -ne 0 ]; then
  mkdir -p /job/logs
  cp "$IPC_WINE_HOME"/*.log /job/logs/ 2>/dev/null || true
  dmesg >/job/logs/dmesg.log 2>&1 || true
fi
echo "$status" >/job/status

# A clean file system, so that the image built with a writable disk needs no recovery later.
sync
mount -o remount,ro / || echo "guest-init: the root file system stays writable" >&2
echo o >/proc/sysrq-trigger
# The first process must not end: the kernel would panic before the power is off.
sleep infinity
