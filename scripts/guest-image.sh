#!/usr/bin/env bash
# Makes the emulated machine's disk from Debian's packages: a raw ext4 root file system with
# Wine's two halves, Xvfb, the tools the test scripts use and ctest, and the kernel and initrd
# that boot it. The guest has no compiler: tests that compile at test time run on the host.
# usage: scripts/guest-image.sh DIR    (writes DIR/rootfs.img, DIR/vmlinuz, DIR/initrd.img)
# The cached image is found by a hash of this file: whatever changes the image belongs here.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
out=$1
tree=$out/root
mkdir -p "$out"

packages=(
  linux-image-amd64 kmod mount procps
  wine wine64 wine32:i386 fonts-wine
  xvfb xauth xdotool x11-utils imagemagick tmux
  cmake
)
excluded=(/usr/share/doc /usr/share/man /usr/share/info /usr/share/locale)
dpkg_options=()
for path in "${excluded[@]}"; do dpkg_options+=("--dpkgopt=path-exclude=$path/*"); done

echo "guest-image: installing the packages (mmdebstrap)"
mmdebstrap --mode=root --variant=essential --architectures=amd64,i386 \
  --include="$(IFS=,; echo "${packages[*]}")" "${dpkg_options[@]}" \
  bookworm "$tree" \
  "deb http://deb.debian.org/debian bookworm main" \
  "deb http://deb.debian.org/debian bookworm-updates main" \
  "deb http://deb.debian.org/debian-security bookworm-security main"

cp "$tree"/boot/vmlinuz-* "$out/vmlinuz"
cp "$tree"/boot/initrd.img-* "$out/initrd.img"
rm -rf "$tree/boot"/*
mkdir "$tree/job"
# The first process of every boot only reaches the run's folder from the host and starts the
# init found there (scripts/guest-init.sh), so that init changes without a new image.
# The initramfs has already moved /proc, /sys and /dev onto this root.
cat >"$tree/sbin/guest-init" <<'INIT'
#!/bin/sh
set -e
modprobe -a 9p 9pnet_virtio
mount -t 9p -o trans=virtio,version=9p2000.L job /job
exec /bin/bash /job/init
INIT
chmod 755 "$tree/sbin/guest-init"

# Room beside the packages for the Wine prefix (about 700 MB) and the tests' files; the
# image file is sparse, so the free part takes no disk space.
size_mib=$(($(du -sm "$tree" | cut -f1) + 3072))
echo "guest-image: writing the ${size_mib} MiB file system"
mke2fs -q -t ext4 -L guest -d "$tree" "$out/rootfs.img" "${size_mib}M"
rm -rf --one-file-system "$tree"
