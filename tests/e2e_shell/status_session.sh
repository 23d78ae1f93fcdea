#!/bin/sh
# How the quillox script passes the menu's exit status on. A home directory that does not
# exist or lies on no drive: quillox-menu and the script stop before drawing anything, with the
# message on standard error and status 1, and the script runs no batch. A menu that ends with
# a fatal code: the script ends with it and runs no batch.
# Usage: status_session.sh <quillox-menu> <source tree>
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

# A stand-in menu that leaves a command batch and ends with the swap engine's fatal code 9.
mkdir "$work/c/home"
cat >"$work/fatal-menu" <<MENU
#!/bin/sh
printf 'touch "%s/ran"\r\n' "$work" >"\$QUILLOX_HOME/thetemp.bat"
exit 9
MENU
chmod +x "$work/fatal-menu"
set +e
QUILLOX_HOME=$work/c/home QUILLOX_MENU=$work/fatal-menu sh "$src/tools/quillox" </dev/null >/dev/null 2>&1
status=$?
set -e
[ "$status" -eq 9 ] || fail "the script ended with $status after a menu that ended with 9"
[ -f "$work/c/home/thetemp.bat" ] || fail "the stand-in menu left no batch"
[ ! -e "$work/ran" ] || fail "the script ran the batch of a menu that failed"
echo "ok"
