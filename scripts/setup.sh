#!/usr/bin/env bash
# Installs from Debian's packages everything the build, the tests, the demo and the pictures
# need.
# Idempotent: when every package is present it only checks and returns.
# usage: scripts/setup.sh [guest|coverage]
#   guest     instead, what builds and boots the emulated machine that runs the i686 tests
#   coverage  instead, what draws the coverage report's picture (scripts/coverage.sh)
# Where the kernel runs 32-bit code (scripts/ia32-check.sh), Wine's 32-bit half (wine32:i386)
# joins the packages, for the i686 suites on this machine; elsewhere they run in the machine.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

case "${1:-}" in
  '')
    packages=(
      cmake ninja-build
      g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
      g++-mingw-w64-x86-64-win32 g++-mingw-w64-i686-win32
      clang lld
      wine wine64 fonts-wine
      xvfb xauth xdotool imagemagick x11-utils tmux
      googletest libboost-dev nasm lcov
      graphviz fonts-dejavu-core
    )
    if "$root/scripts/ia32-check.sh" >/dev/null; then packages+=(wine32:i386); fi
    ;;
  guest) packages=(qemu-system-x86 qemu-utils mmdebstrap e2fsprogs) ;;
  coverage) packages=(wkhtmltopdf) ;;
  *) echo "usage: $0 [guest|coverage]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]} (a few minutes, once)" >&2
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another install on the machine holds the lock for a while: wait for it instead of failing.
apt_options=(-o DPkg::Lock::Timeout=600)
if [[ " ${missing[*]} " == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
"${sudo_cmd[@]}" apt-get "${apt_options[@]}" update -qq
# Wine's two halves at one version: a 32-bit half added beside an installed 64-bit one must not
# move that one (a new version remakes every session's prefix).
wine64_version=$(dpkg-query -W -f='${Version}' wine64 2>/dev/null || true)
if [ -n "$wine64_version" ]; then
  for i in "${!missing[@]}"; do
    [ "${missing[$i]}" != wine32:i386 ] || missing[$i]="wine32:i386=$wine64_version"
  done
fi
"${sudo_cmd[@]}" apt-get "${apt_options[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done" >&2
