#!/bin/sh
# Compiler launcher of lean_target (LeanPrograms.cmake): runs the -win32 thread model driver
# in place of the -posix one that CMake names, with the same arguments.
# usage: cmake/win32-threads.sh /usr/bin/i686-w64-mingw32-g++-posix ARGUMENTS...
set -eu
compiler=$1
shift
case "$compiler" in
  *-posix) exec "${compiler%-posix}-win32" "$@" ;;
  *) echo "win32-threads: $compiler is not a -posix driver" >&2; exit 2 ;;
esac
