#!/bin/sh
# The real program in GNU screen: a session started detached (screen -D -m) and given a display
# of 80 x 25 in a tmux pane (a detached session has 24 rows). Keys go into screen's window as
# the bytes a terminal sends for them (screen's stuff: a lone Esc typed at the display is held
# by screen until the next key), and screen's own copy of its window (hardcopy) is what is
# read. The main menu, F10, Alt-F, an entry chosen with a click, Alt-X, and after each end the
# terminal's modes as before and the menu's screen gone from screen's window.
# Usage: screen_session.sh <quillox-menu> <source tree>
set -eu
menu=$1
src=$2
if ! command -v screen >/dev/null 2>&1; then
    echo "screen is not installed: skipped"
    exit 77
fi
session=qxscreen
work_prefix=quillox-screen
LANG=C.UTF-8 LC_ALL=C.UTF-8
export LANG LC_ALL
. "$(dirname "$0")/../tmux_session.sh"
mkdir "$work/home" "$work/screens"
chmod 700 "$work/screens"
cp "$src"/demo/* "$work/home/"
SCREENDIR="$work/screens"
export SCREENDIR
cat >"$work/screenrc" <<'RC'
startup_message off
altscreen on
hardstatus off
vbell off
defutf8 on
RC
stop_screen() {
    screen -S qx -X quit 2>/dev/null || true
    cleanup
}
trap stop_screen EXIT

screen -D -m -S qx -c "$work/screenrc" env PS1='$ ' sh &
i=0
until screen -ls qx 2>&1 | grep -q '\.qx'; do
    i=$((i + 1)); [ "$i" -le 100 ] || fail "the screen session did not start"; sleep 0.1
done
tmux -S "$sock" -f /dev/null new-session -d -s "$session" -x 80 -y 25 "screen -r qx"

# screen's window as text, one character a cell (hardcopy keeps only the low byte of a
# character: anything not ASCII is shown as #).
window() {
    rm -f "$work/copy"
    screen -S qx -X hardcopy "$work/copy"
    i=0
    while [ ! -s "$work/copy" ]; do
        i=$((i + 1)); [ "$i" -le 50 ] || fail "no hardcopy of screen's window"; sleep 0.05
    done
    LC_ALL=C tr '\200-\377' '#' <"$work/copy"
}
# Waits until screen's window shows the text, up to about 10 seconds.
shows() {
    i=0
    while ! window | grep -F -q -- "$1"; do
        i=$((i + 1)); [ "$i" -le 100 ] || { window; fail "no \"$1\" in screen's window"; }
        sleep 0.1
    done
}
typed() { screen -S qx -X stuff "$1"; }

shows '$'
typed "cd $work && stty -g >before$(printf '\r')"
start() { typed "TERM=screen-256color QUILLOX_HOME=$work/home $menu; echo \$? >status$1; stty -g >after$1$(printf '\r')"; }
ended_with() {
    await_file "$work/after$1"
    menu_run_ended "$1" "$2"
    cmp -s "$work/before" "$work/after$1" || fail "terminal modes after run $1 differ from before"
    sleep 0.2
    window | grep -F -q "Main Menu" && fail "the menu's screen stays in screen's window after run $1"
    return 0
}

esc=$(printf '\033')
start 1
shows "Do you have a color Monitor?"
typed "$(printf '\r')"
shows "Show Date and Time"
typed "$esc[21~" # F10
shows "DOS Shell"
typed "$esc"
i=0
while window | grep -F -q "DOS Shell"; do
    i=$((i + 1)); [ "$i" -le 100 ] || fail "the hot-function menu stays"
    sleep 0.1
done
shows "Main Menu"
typed "${esc}f" # Alt-F
shows "Freespace"
typed "$esc"
shows "Return to Quillox?"
typed y
shows "Main Menu"
# A click on "Show Date and Time", as a terminal reports it (X10 form, screen's kmous).
r=$(window | grep -n -F "Show Date and Time" | head -n 1 | cut -d: -f1)
c=$(window | sed -n "${r}p" | sed 's/Show Date and Time.*//' | wc -m)
x=$(printf "\\$(printf %o $((c + 33)))")
y=$(printf "\\$(printf %o $((r + 32)))")
typed "$esc[M $x$y"
typed "$esc[M#$x$y"
ended_with 1 'date\r\npause\r\n'

start 2
shows "Main Menu"
typed "${esc}x" # Alt-X
ended_with 2 'cls\r\n'
echo "ok"
