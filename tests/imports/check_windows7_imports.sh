#!/usr/bin/env bash
# Fails when an executable imports a DLL or function that is not on the reviewed list of imports
# present in Windows 7 SP1 (windows7_imports.txt beside this file), naming each one: Windows 7
# would refuse to start an exe importing something it lacks, and only what was checked by hand
# is known to be there.
# Usage: check_windows7_imports.sh OBJDUMP EXE [LIST...]: the lists together make the reviewed
# set (the shared list and, for the 32-bit exe, the one naming what it imports besides).
set -euo pipefail
objdump=$1
exe=$2
shift 2
lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=("$(dirname "$0")/windows7_imports.txt")

# "DLL function" for every import, DLL names in lower case. An import by ordinal has no name and
# is listed as "#ordinal".
imports=$("$objdump" -p "$exe" | awk '
    /^\tDLL Name: / { dll = tolower($3); next }
    /^\tvma:/ { next }
    dll != "" && /^\t[0-9a-f]+\t/ { print dll, (NF >= 3 ? $3 : "#" $2); next }
    /^$/ { next }
    /^ [0-9a-f]+\t/ { next }
    /^[^\t ]/ { dll = "" }')
if [[ -z $imports ]]; then
    echo "no imports read from $exe: not a Windows executable, or objdump's format changed" >&2
    exit 2
fi

declare -A reviewed
for list in "${lists[@]}"; do
    while read -r dll function rest; do
        [[ -z $dll || $dll == \#* ]] && continue
        if [[ -z ${function:-} || -n ${rest:-} ]]; then
            echo "$list: not a \"DLL function\" line: $dll ${function:-} ${rest:-}" >&2
            exit 2
        fi
        reviewed["${dll,,} $function"]=1
    done < "$list"
done

failures=0
while read -r dll name; do
    if [[ -z ${reviewed["$dll $name"]:-} ]]; then
        echo "$exe imports $dll $name, which is not on the list of imports checked for Windows 7 SP1"
        failures=$((failures + 1))
    fi
done <<< "$imports"

count=$(wc -l <<< "$imports")
if ((failures > 0)); then
    echo "$failures of $count imports are not known to be in Windows 7 SP1: check each there and add it to a list (${lists[*]}), or look it up at run time instead"
    exit 1
fi
echo "all $count imports of $exe are on the list of imports checked for Windows 7 SP1"
