#!/usr/bin/env bash
# Whether this kernel runs 32-bit x86 programs as Wine's 32-bit half and its 16-bit subsystem
# need them: a 203-byte static ELF32 installs a 32-bit descriptor in its local descriptor table
# (modify_ldt), loads it into %fs and reads its own ELF magic through it, then installs a 16-bit
# one, which a kernel built without 16-bit segments refuses; it exits with 42 when all of that
# worked. Prints nothing when it did; otherwise one line why, and fails.
# usage: scripts/ia32-check.sh
#
# The program, for nasm -f bin (org 0x08048000; ELF header and one loadable segment first):
#   push 0x51 ; push 0xfffff ; push 0x08048000 ; push 0   user_desc: entry 0, 32-bit, pages
#   mov eax, 123 ; mov ebx, 1 ; mov ecx, esp ; mov edx, 16 ; int 0x80      modify_ldt(1, ...)
#   mov ebx, eax ; test eax, eax ; jnz done
#   mov eax, 7 ; mov fs, eax                                  LDT entry 0, ring 3
#   mov ebx, 43 ; cmp dword [fs:0], 0x464c457f ; jne done
#   mov dword [esp], 1 ; mov dword [esp+12], 0x50             entry 1, 16-bit
#   mov eax, 123 ; mov ebx, 1 ; mov ecx, esp ; mov edx, 16 ; int 0x80
#   mov ebx, 44 ; test eax, eax ; jnz done
#   mov ebx, 42
#   done: mov eax, 1 ; int 0x80                               exit(ebx)
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
image=7f454c4601010100000000000000000002000300010000005480040834000000000000000000000034002000010000000000000001000000000000000080040800800408cb000000cb00000005000000001000006a5168ffff0f0068008004086a00b87b000000bb0100000089e1ba10000000cd8089c385c07549b8070000008ee0bb2b00000064813d000000007f454c467530c7042401000000c744240c50000000b87b000000bb0100000089e1ba10000000cd80bb2c00000085c07505bb2a000000b801000000cd80

# In the checkout, whose files must be executable anyway, rather than a /tmp that may not be.
mkdir -p "$root/build"
program=$(mktemp "$root/build/ia32-check.XXXXXX")
trap 'rm -f "$program"' EXIT
printf '%b' "$(sed 's/../\\x&/g' <<<"$image")" >"$program"
chmod 700 "$program"
status=0
output=$("$program" 2>&1) || status=$?
case "$status" in
  42) exit 0 ;;
  43) echo "the kernel runs 32-bit code, but a segment loaded from its LDT does not read what it describes" ;;
  44) echo "the kernel runs 32-bit code, but refuses 16-bit segments, which Wine's 16-bit subsystem needs" ;;
  126) echo "the kernel runs no 32-bit code: ${output##*: }" ;;
  139) echo "the kernel starts 32-bit code, but a 32-bit program crashed (SIGSEGV)" ;;
  # Any other status is modify_ldt's negative error number, as a byte.
  *) echo "the kernel runs 32-bit code, but modify_ldt failed (errno $((256 - status)))" ;;
esac
exit 1
