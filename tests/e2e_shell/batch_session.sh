#!/bin/sh
# What the quillox script runs of the batch a menu leaves: a plain file of the user's own that
# nobody else may write runs, with CR LF, "cls" and "pause" as in DOS; a batch of one "cls"
# ends the script, clearing the screen but not the terminal's scrollback; a link, a FIFO, a
# directory, a file of another user or one that others may write is refused with the reason and
# status 1, without waiting and without running anything; so is a batch swapped for another
# after the script opened it. A lone "--" starts the menu, and a relative home works whatever
# its name. A stand-in menu leaves each
# case's batch the first time it starts and the clearing batch after that.
# Usage: batch_session.sh <source tree>
set -eu
src=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/quillox-batch.XXXXXX")
trap 'rm -rf "$work"' EXIT
umask 022
mkdir "$work/home" "$work/bin"
real_find=$(command -v find)

cat >"$work/menu" <<MENU
#!/bin/sh
cd -- "\$QUILLOX_HOME"
if [ -e "$work/started" ]; then printf 'cls\r\n' >thetemp.bat; exit 0; fi
: >"$work/started"
. "$work/plant"
MENU
chmod +x "$work/menu"

# A find that puts another batch where the opened one was, before or after it looks.
cat >"$work/bin/find" <<FIND
#!/bin/sh
swap() { [ ! -e "$work/other.bat" ] || mv -f "$work/other.bat" "$work/home/thetemp.bat"; }
[ "\$(cat "$work/swap")" = after ] || swap
"$real_find" "\$@"
status=\$?
swap
exit \$status
FIND
chmod +x "$work/bin/find"

failures=0
# check <name> <expected: "ran", "cleared" or the reason given> <shell code the menu runs in the
#       home> [<text the batch shows>]; $left is what an earlier run left in the home.
check() {
    rm -rf "$work/home" "$work/started" "$work/ran" "$work/other.bat" "$work/own.bat" "$work/swapped"
    mkdir "$work/home"
    (cd "$work/home" && eval "${left:-}")
    printf '%s\n' "$3" >"$work/plant"
    printf '%s\n' "${swap:-before}" >"$work/swap"
    set +e
    # shellcheck disable=SC2086 # the script's arguments, a word each
    (cd "$work" && printf '\n' | PATH="$work/bin:$PATH" TERM=xterm QUILLOX_HOME="${home_as:-$work/home}" \
        QUILLOX_MENU="$work/menu" timeout 10 sh "$src/tools/quillox" ${arguments:-} >"$work/out" 2>"$work/err")
    status=$?
    set -e
    case $2 in
    ran) [ "$status" -eq 0 ] && [ -e "$work/ran" ] && [ ! -s "$work/err" ] && [ -z "$(ls -A "$work/home")" ] ;;
    cleared) [ "$status" -eq 0 ] && [ ! -e "$work/ran" ] && [ ! -s "$work/err" ] && [ -z "$(ls -A "$work/home")" ] &&
        ! grep -q "$esc\[3J" "$work/out" ;;
    *) [ "$status" -eq 1 ] && [ ! -e "$work/ran" ] &&
        [ "$(cat "$work/err")" = "quillox: $work/home/$(cd "$work/home" && ls -d [Tt]*) $2: nothing was run" ] ;;
    esac && [ ! -e "$work/swapped" ] && { [ -z "${4:-}" ] || grep -F -q -- "$4" "$work/out"; } || {
        echo "FAILED: $1: status $status, said: $(cat "$work/err")"
        failures=$((failures + 1))
    }
}
ran="printf 'touch $work/ran\r\n'"
esc=$(printf '\033')
ln -s home "$work/-home"

check "a batch of the user's own" ran "$ran >thetemp.bat"
check "in capitals, the last line without an end" ran "printf 'cls\r\ntouch $work/ran' >THETEMP.BAT"
check "pause waits for Enter" ran "printf 'PAUSE\r\ntouch $work/ran\r\n' >thetemp.bat" \
    "Press Enter to continue . . . "
check "one cls between blanks, the screen cleared and not its scrollback" cleared \
    "printf '  Cls \r\n\r\n  \r\n' >thetemp.bat" "$esc[2J"
arguments=--
check "a lone -- for the end of the options" ran "$ran >thetemp.bat"
arguments=
home_as=-home
check "a home given relative to here, beginning with -" ran "$ran >thetemp.bat"
home_as=
check "the script's own names unseen" ran \
    "printf 'set | grep -q ^qx_ || type qx_run >/dev/null 2>&1 || touch $work/ran\r\n' >thetemp.bat"
left="$ran >THETEMP.BAT"
check "left by an earlier run, none written" cleared ":"
left=
check "a link to a file of the user's own" "is a symbolic link" "$ran >../own.bat; ln -s ../own.bat thetemp.bat"
check "a link to nowhere" "is a symbolic link" "ln -s ../nowhere.bat thetemp.bat"
check "a FIFO" "is not a plain file" "mkfifo thetemp.bat"
check "a directory" "is not a plain file" "mkdir thetemp.bat"
check "writable by the group" "may be written by other users" "$ran >thetemp.bat; chmod 620 thetemp.bat"
check "writable by others" "may be written by other users" "$ran >thetemp.bat; chmod 602 thetemp.bat"
swapped="printf 'touch $work/swapped\r\n' >'$work/other.bat'"
check "swapped after the open" "was replaced while it was read" "printf 'cls\r\n' >thetemp.bat; $swapped"
swap=after check "swapped after the check" ran "$ran >thetemp.bat; $swapped"
if [ "$(id -u)" -eq 0 ]; then
    check "a file of another user" "belongs to another user" "$ran >thetemp.bat; chown nobody thetemp.bat"
else
    echo "not root: a file of another user is not tried"
fi
[ "$failures" -eq 0 ] || exit 1
echo "ok"
