#!/bin/sh
# A home directory that does not exist or lies on no drive: quillox-menu and the quillox
# script stop before drawing anything, with the message on standard error and status 1, and
# the script runs no batch.
# Usage: home_session.sh <quillox-menu> <source tree>
set -eu
menu=$1
src=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/quillox-home.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c" "$work/off"
printf 'touch "%s/ran"\r\n' "$work" >"$work/off/thetemp.bat"

fail() {
    echo "FAILED: $1"
    exit 1
}

# expect <message> <QUILLOX_HOME> <QUILLOX_DRIVES>
expect() {
    for how in program script; do
        set +e
        if [ "$how" = program ]; then
            QUILLOX_HOME=$2 QUILLOX_DRIVES=$3 "$menu" >"$work/out" 2>"$work/err" </dev/null
        else
            QUILLOX_HOME=$2 QUILLOX_DRIVES=$3 QUILLOX_MENU=$menu sh "$src/tools/quillox" >"$work/out" 2>"$work/err" </dev/null
        fi
        status=$?
        set -e
        [ "$status" -eq 1 ] || fail "$how: status $status for $2"
        [ ! -s "$work/out" ] || fail "$how: something was drawn for $2: $(cat "$work/out")"
        [ "$(cat "$work/err")" = "quillox: $1" ] || fail "$how: said \"$(cat "$work/err")\" for $2"
    done
}

expect "home directory $work/c/none does not exist" "$work/c/none" "C=$work/c"
expect "home directory $work/off is on no drive" "$work/off" "C=$work/c"
[ ! -e "$work/ran" ] || fail "the script ran a batch"
echo "ok"
