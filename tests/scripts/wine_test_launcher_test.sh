#!/usr/bin/env bash
# The Windows tests' launcher against a stand-in `wine` that plays each way a run can go: a
# program that never started is run once more with Wine's reason shown; one that started is
# never run again, whatever its result.  Usage: wine_test_launcher_test.sh <path of wine-test.sh>
set -uo pipefail
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/wine" <<'FAKE'
#!/usr/bin/env bash
# Attempt n does what the n-th word of $PLAY says.
n=$(($(cat "$COUNT" 2>/dev/null || echo 0) + 1))
echo "$n" >"$COUNT"
read -ra play <<<"$PLAY"
case "${play[n - 1]:-missing}" in
    pass) echo "[==========] Running 1 test from 1 test suite."; echo "0024:err:ole:noise" >&2; exit 0 ;;
    fail) echo "[==========] Running 1 test from 1 test suite."; echo "own words" >&2; exit 1 ;;
    nostart) echo "0009:err:module:import_dll Library X.dll not found" >&2; exit 53 ;;
    silent) exit 0 ;;
    list) echo "Suite."; echo "  Case"; exit 0 ;;
    *) echo "attempt $n was not expected" >&2; exit 99 ;;
esac
FAKE
chmod +x "$work/bin/wine"

failures=0
# play, arguments, expected status, expected attempts, text the output must hold, text it must not
check() {
    local play=$1 args=$2 status=$3 attempts=$4 holds=$5 lacks=$6 out rc
    rm -f "$work/count"
    # shellcheck disable=SC2086
    out=$(PATH="$work/bin:$PATH" COUNT="$work/count" PLAY=$play bash "$launcher" x.exe $args 2>&1)
    rc=$?
    local ran
    ran=$(cat "$work/count")
    if [ "$rc" != "$status" ] || [ "$ran" != "$attempts" ] || [[ "$out" != *"$holds"* ]] ||
        { [ -n "$lacks" ] && [[ "$out" == *"$lacks"* ]]; }; then
        echo "FAILED: play '$play' $args: status $rc (want $status), attempts $ran (want $attempts)"
        echo "$out" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

check "pass" "" 0 1 "Running 1 test" "noise"
check "fail" "" 1 1 "own words" "once more"
check "nostart pass" "" 0 2 "Library X.dll not found" ""
check "nostart fail" "" 1 2 "exit status 53" ""
check "nostart nostart" "" 53 2 "the second attempt too" ""
check "silent silent" "" 1 2 "Wine said nothing" ""
check "list" "--gtest_list_tests" 0 1 "  Case" "once more"
check "nostart list" "--gtest_list_tests" 0 2 "exit status 53" ""

# A retry is noted in the retry log, which ctest's log lacks for a test that then passes.
export ZAPITO_WINE_RETRY_LOG="$work/retries.log"
check "pass" "" 0 1 "Running 1 test" ""
if [ -e "$ZAPITO_WINE_RETRY_LOG" ]; then
    echo "FAILED: a program that started was noted as retried"; failures=$((failures + 1))
fi
check "nostart pass" "--gtest_filter=A.B" 0 2 "" ""
if ! grep -q 'x.exe --gtest_filter=A.B' "$ZAPITO_WINE_RETRY_LOG" ||
    ! grep -q 'Library X.dll not found' "$ZAPITO_WINE_RETRY_LOG"; then
    echo "FAILED: the retry log does not name the program and Wine's reason:"
    sed 's/^/    /' "$ZAPITO_WINE_RETRY_LOG" 2>/dev/null
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "all launcher cases passed"
exit "$failures"
