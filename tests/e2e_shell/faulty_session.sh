#!/bin/sh
# The quillox script in tmux on a home whose Quillox.dat is full of faulty lines: the first
# line's box comes, Esc in it ends the reporting and the menu, and the script ends with status
# 1 and the terminal back in its normal mode, running nothing; the menu's line on stderr says
# why.
# Usage: faulty_session.sh <quillox-menu> <source tree>
set -eu
menu=$1
src=$2
session=qxfaulty
work_prefix=quillox-faulty-e2e
. "$(dirname "$0")/../tmux_session.sh"
mkdir "$work/home"
{
    printf '#1]Alpha]touch "%s/ran"]\r\n' "$work"
    for i in 1 2 3 4 5 6 7 8 9; do printf 'fault number %s\r\n' "$i"; done
} >"$work/home/Quillox.dat"
printf ' 422 524 79 31241 30 31 78176252 719 311881\r\n' >"$work/home/Quillox.prm"

cat >"$work/start.sh" <<SCRIPT
stty sane
QUILLOX_HOME="$work/home" QUILLOX_MENU="$menu" sh "$src/tools/quillox"
echo "script ended with \$?"
stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\n' ' '
echo
sleep 600
SCRIPT

tmux -S "$sock" new-session -d -s "$session" -x 80 -y 25 "TERM=xterm-256color sh '$work/start.sh'"
await "Menu Item without a command"
await "fault number 1"
# Without Esc ending the reporting, the next box would wait and the script would not end.
keys Escape
await "script ended with 1"
pane | grep -q -e "^icanon echo" || fail "the terminal was not restored"
# Once the terminal is back, one line on stderr names the file and its first faulty line.
why="quillox: $(cd "$work/home" && pwd -P)/Quillox.dat line 2: Menu Item without a command (and 8 more faulty lines)"
tmux -S "$sock" capture-pane -p -J -t "$session" | grep -q -F -x -- "$why" || fail "no \"$why\""
[ ! -e "$work/ran" ] || fail "a command ran"
printf 'cls\r\n' | cmp -s - "$work/home/thetemp.bat" || fail "thetemp.bat is not the clearing batch"
echo "ok"
