#!/usr/bin/env bash
# The check for 32-bit support against stand-ins for the machine's tools: where the machine is no
# x86_64, binutils is missing or the built program does not exit with 42 (a kernel without
# 32-bit support refuses to run it), it fails with one line that says why; with the real tools
# its answer is one this kernel gives.  Usage: kernel_runs_32bit_test.sh <path of kernel-runs-32bit.sh>
set -uo pipefail
check_script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A folder of stand-ins: uname saying $MACHINE, and as and ld that make the "program" a script
# ending with $STATUS (as a refused program ends with 126). Only the named tools are put there.
stand_ins() {
    local dir=$work/$1
    shift
    mkdir -p "$dir"
    local tool
    for tool in mktemp rm printf cat dirname chmod; do ln -sf "$(command -v "$tool")" "$dir/$tool"; done
    for tool in "$@"; do
        case $tool in
            uname) printf '#!/bin/bash\necho "$MACHINE"\n' >"$dir/uname" ;;
            as) printf '#!/bin/bash\nwhile [ "$1" != -o ]; do shift; done\n: >"$2"\n' >"$dir/as" ;;
            ld) printf '#!/bin/bash\nwhile [ "$1" != -o ]; do shift; done\nprintf "#!/bin/bash\\nexit %%s\\n" "$STATUS" >"$2"\nchmod +x "$2"\n' >"$dir/ld" ;;
        esac
        chmod +x "$dir/$tool"
    done
    echo "$dir"
}

failures=0
# tools dir, machine, status of the built program, expected exit status, text of the one line
check() {
    local dir=$1 machine=$2 status=$3 want=$4 holds=$5 out rc
    out=$(PATH=$dir MACHINE=$machine STATUS=$status /bin/bash "$check_script" 2>&1)
    rc=$?
    if [ "$rc" != "$want" ] || [[ "$out" != *"$holds"* ]] || [ "$(printf '%s\n' "$out" | grep -c .)" != "$([ "$want" = 0 ] && echo 0 || echo 1)" ]; then
        echo "FAILED: machine $machine, program status $status: exit $rc (want $want), output:"
        echo "$out" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

all=$(stand_ins all uname as ld)
check "$all" x86_64 42 0 ""
check "$all" x86_64 126 1 "this kernel does not run 32-bit x86 programs (a static i386 test program ended with status 126)"
check "$all" x86_64 0 1 "ended with status 0"
check "$all" aarch64 42 1 "the machine is aarch64, not x86_64"
check "$(stand_ins no-binutils uname)" x86_64 42 1 "binutils (as, ld) is missing"

# The real tools: yes without a word, or no with one line of reason.
out=$(bash "$check_script" 2>&1)
rc=$?
if [ "$rc" = 0 ]; then
    [ -z "$out" ] || { echo "FAILED: a yes from the real tools said: $out"; failures=$((failures + 1)); }
else
    [ "$rc" = 1 ] && [ "$(printf '%s\n' "$out" | grep -c .)" = 1 ] ||
        { echo "FAILED: a no from the real tools (exit $rc) said: $out"; failures=$((failures + 1)); }
fi

[ "$failures" -eq 0 ] && echo "all checks of kernel-runs-32bit.sh passed"
exit $((failures > 0))
