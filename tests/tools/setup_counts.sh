#!/bin/bash
# The counts ./run and ./test take from QUILLOX_JOBS and QUILLOX_FUZZ_SECONDS: a whole number
# of 1 or more is used, anything else is named in one line on stderr with status 2 (a count of
# 0 seconds would let every fuzz target run without end); unset, one job per core and 5 seconds.
# Usage: setup_counts.sh <source tree>
set -u
. "$1/tools/setup.sh"
failures=0
# check <function> <setting> <value, or "unset"> <the count expected, or "refused">
check() {
    local out err status
    err=$(mktemp)
    if [ "$3" = unset ]; then
        out=$(unset "$2"; "$1" 2>"$err")
    else
        out=$(export "$2=$3"; "$1" 2>"$err")
    fi
    status=$?
    if [ "$4" = refused ]; then
        [ "$status" -eq 2 ] && [ -z "$out" ] && [ "$(wc -l <"$err")" -eq 1 ] && grep -q "^$2 must be" "$err"
    else
        [ "$status" -eq 0 ] && [ "$out" = "$4" ] && [ ! -s "$err" ]
    fi || {
        echo "FAILED: $2=\"$3\": status $status, said \"$out\" and \"$(cat "$err")\""
        failures=$((failures + 1))
    }
    rm -f "$err"
}
for f in "qx_jobs QUILLOX_JOBS" "qx_fuzz_seconds QUILLOX_FUZZ_SECONDS"; do
    set -- $f
    for value in 1 4 600; do check "$1" "$2" "$value" "$value"; done
    for value in 0 00 abc -1 " 2" 2x 08; do check "$1" "$2" "$value" refused; done
done
check qx_jobs QUILLOX_JOBS unset "$(nproc)"
check qx_fuzz_seconds QUILLOX_FUZZ_SECONDS unset 5
[ "$failures" -eq 0 ] || exit 1
echo "ok"
