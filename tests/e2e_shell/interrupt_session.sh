#!/bin/sh
# The quillox script in tmux while a chosen command runs: Ctrl-C and Ctrl-\ end that command,
# never the script, which starts the menu again (as a login shell, the script must outlive
# both keys). A stand-in menu leaves a long command the first two times and the clearing batch
# the third.
# Usage: interrupt_session.sh <source tree>
set -eu
src=$1
session=qxinterrupt
work_prefix=quillox-interrupt-e2e
. "$(dirname "$0")/../tmux_session.sh"
mkdir "$work/home"

cat >"$work/menu" <<MENU
#!/bin/sh
umask 077
echo started >>"$work/starts"
if [ "\$(wc -l <"$work/starts")" -ge 3 ]; then printf 'cls\r\n' >"\$QUILLOX_HOME/thetemp.bat"; exit 0; fi
printf 'touch "$work/running"\r\nsleep 60\r\n' >"\$QUILLOX_HOME/thetemp.bat"
MENU
chmod +x "$work/menu"

# The pane's own shell outlives the keys too; a handler (unlike ignoring) is not inherited.
cat >"$work/start.sh" <<SCRIPT
trap ':' INT QUIT
stty sane
QUILLOX_HOME="$work/home" QUILLOX_MENU="$work/menu" sh "$src/tools/quillox"
echo "script ended with \$?"
sleep 600
SCRIPT

tmux -S "$sock" new-session -d -s "$session" -x 80 -y 25 "sh '$work/start.sh'"
for key in C-c 'C-\'; do
    await_file "$work/running"
    rm -f "$work/running"
    keys "$key"
done
await "script ended with"
await "script ended with 0"
[ "$(wc -l <"$work/starts")" -eq 3 ] || fail "the menu was started $(wc -l <"$work/starts") times, not 3"
echo "ok"
