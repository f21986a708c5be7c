#!/usr/bin/env bash
# Runs one Windows test program under Wine for ctest, in place of bare `wine`.
# A program that ends without GoogleTest's banner never ran its tests: Wine did not start it
# (seen about once in two thousand starts: "failed to map the shared user data: c0000018", the
# fixed address Wine needs already taken in the new process). Then this prints the exit status
# and Wine's own error lines and runs it once more, saying so.
# A program that printed the banner has run: its result stands, whatever it is.
# Listing the cases (--gtest_list_tests) prints no banner; there, only a failed exit counts.
# ctest shows a passing test's output only when asked, so each report also goes to the file
# $ZAPITO_WINE_RETRY_LOG when that is set.
# Usage: wine-test.sh <program> [arguments...]
set -uo pipefail

listing=false
for arg in "$@"; do
    [ "$arg" = --gtest_list_tests ] && listing=true
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zapito-wine-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Wine's debug lines: "0024:err:module:..." and the like.
wine_line='^[0-9a-f]+:(err|fixme|warn|trace):'

# One attempt: the output goes on to ctest as it comes; Wine's error channel is kept aside.
attempt() {
    WINEDEBUG=-all,err+all wine "$@" 2>"$work/stderr" | tee "$work/stdout"
    status=${PIPESTATUS[0]}
    if $listing; then
        [ "$status" -eq 0 ]
    else
        grep -q '^\[==========\] Running' "$work/stdout"
    fi
}

report() {
    {
        echo "wine-test: $1 ended with exit status $status before running its tests."
        if grep -q . "$work/stderr"; then
            echo "wine-test: what Wine said:"
            sed 's/^/    /' "$work/stderr"
        else
            echo "wine-test: Wine said nothing."
        fi
    } | if [ -n "${ZAPITO_WINE_RETRY_LOG:-}" ]; then
        tee -a "$ZAPITO_WINE_RETRY_LOG"
    else
        cat
    fi
}

if attempt "$@"; then
    grep -Ev "$wine_line" "$work/stderr" >&2
    exit "$status"
fi
[ -n "${ZAPITO_WINE_RETRY_LOG:-}" ] && echo "$(date -u '+%F %T') $*" >>"$ZAPITO_WINE_RETRY_LOG"
report "the first attempt"
echo "wine-test: running it once more."
if attempt "$@"; then
    grep -Ev "$wine_line" "$work/stderr" >&2
    exit "$status"
fi
report "the second attempt too"
# No banner twice is a failure even if Wine's status says success.
[ "$status" -eq 0 ] && status=1
exit "$status"
