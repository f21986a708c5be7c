#!/usr/bin/env bash
# Fails when an executable imports a DLL or function that Windows 7 SP1 lacks: Windows would
# refuse to start it there. The list of such imports is newer_than_windows7.txt beside this file.
# Usage: check_windows7_imports.sh OBJDUMP EXE [LIST]
set -euo pipefail
objdump=$1
exe=$2
list=${3:-"$(dirname "$0")/newer_than_windows7.txt"}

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

failures=0
while read -r dll function; do
    [[ -z $dll || $dll == \#* ]] && continue
    pattern=${dll,,}
    while read -r imported name; do
        # shellcheck disable=SC2053 # the DLL's name is a glob pattern
        [[ $imported == $pattern ]] || continue
        if [[ $function == "*" || $function == "$name" ]]; then
            echo "$exe imports $imported $name, which Windows 7 SP1 lacks"
            failures=$((failures + 1))
        fi
    done <<< "$imports"
done < "$list"

count=$(wc -l <<< "$imports")
if ((failures > 0)); then
    echo "$failures of $count imports are missing from Windows 7 SP1: look them up at run time instead"
    exit 1
fi
echo "all $count imports of $exe are in Windows 7 SP1"
