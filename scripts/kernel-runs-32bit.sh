#!/usr/bin/env bash
# Succeeds when this machine runs 32-bit x86 programs, which Wine needs for a 32-bit exe (wine32);
# otherwise prints why not and fails. Some kernels are built without 32-bit support, and there
# installing wine32 breaks `wine` itself. The check is a static i386 program made with binutils
# alone (as, ld) and run once: it can only exit with 42 where the kernel runs it.
set -uo pipefail

if [ "$(uname -m)" != x86_64 ]; then
    echo "the machine is $(uname -m), not x86_64"
    exit 1
fi
if ! command -v as >/dev/null || ! command -v ld >/dev/null; then
    echo "binutils (as, ld) is missing, so no 32-bit test program could be built"
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '.globl _start\n_start:\n\tmovl $1, %%eax\n\tmovl $42, %%ebx\n\tint $0x80\n' >"$work/exit42.s"
if ! as --32 -o "$work/exit42.o" "$work/exit42.s" 2>/dev/null || ! ld -m elf_i386 -o "$work/exit42" "$work/exit42.o" 2>/dev/null; then
    echo "binutils could not build a 32-bit x86 program"
    exit 1
fi
"$work/exit42" 2>/dev/null
status=$?
if [ "$status" -ne 42 ]; then
    echo "this kernel does not run 32-bit x86 programs (a static i386 test program ended with status $status)"
    exit 1
fi
