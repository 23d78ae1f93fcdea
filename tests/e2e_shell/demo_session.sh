#!/bin/sh
# Starts the quillox script on a copy of the demo home in tmux, chooses "Show Date and Time",
# checks that the command's output is shown, that the batch was taken away once read and that
# the menu comes back, then leaves with Esc and Yes and checks that the script ended with the
# terminal back in its normal mode.
# Usage: demo_session.sh <quillox-menu> <source tree>
set -eu
menu=$1
src=$2
session=qxshell
work_prefix=quillox-e2e
. "$(dirname "$0")/../tmux_session.sh"
mkdir "$work/home" "$work/cwd"
cp "$src"/demo/* "$work/home/"

cat >"$work/start.sh" <<SCRIPT
cd "$work/cwd"
stty sane
QUILLOX_HOME="$work/home" QUILLOX_MENU="$menu" sh "$src/tools/quillox"
echo "script ended with \$?"
stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\n' ' '
echo
sleep 600
SCRIPT

tmux -S "$sock" new-session -d -s "$session" -x 80 -y 25 "TERM=xterm-256color sh '$work/start.sh'"

# First start without a parameter file: the colour question, answered Yes.
await "Do you have a color Monitor?"
keys Enter
await "Main Menu"
await "Show Date and Time"

# The entries are sorted; "Show Date and Time" is the third entry starting with S.
keys S S S Enter
year=$(date +%Y)
await "Press Enter to continue"
pane | grep -F -q "$year" || fail "the output of date is not shown"
[ ! -e "$work/home/thetemp.bat" ] || fail "the batch is still there after it was read"

# Back in the menu after the command.
keys Enter
await "Main Menu"

# Esc and Yes: the clearing batch, the script ends, the terminal is in its normal mode again.
keys Escape
await "Exit Quillox Program?"
keys Enter
await "script ended with 0"
pane | grep -q -e "^icanon echo" || fail "the terminal was not restored"
[ ! -e "$work/home/thetemp.bat" ] || fail "the clearing batch was left behind"
[ -f "$work/home/Quillox.prm" ] || fail "no Quillox.prm written"
echo "ok"
