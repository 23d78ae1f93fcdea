#!/bin/sh
# Alt-Z in the main menu and in a sub-menu, with expanded memory and without it: an
# interactive /bin/sh in the same terminal with the terminal's size and working line editing,
# on a cleared screen that tells the way back, with the terminal's modes as before Quillox;
# Ctrl-C in it leaves Quillox running; `exit` brings back the same screen and modes; no memory
# file is left behind. A command processor that cannot be found is reported and the menu goes
# on.
# Usage: altz_session.sh <quillox-menu> <source tree>
set -eu
menu=$1
src=$2
session=qxaltz
work_prefix=quillox-altz
. "$(dirname "$0")/../tmux_session.sh"
mkdir "$work/home" "$work/tmp" "$work/cwd"
cp "$src"/demo/* "$work/home/"

# Starts the menu in a fresh window with extra settings; the shell prompt is recognisable.
start() {
    tmux -S "$sock" kill-session -t "$session" 2>/dev/null || true
    cat >"$work/start.sh" <<SCRIPT
cd "$work/cwd"
stty sane
export PS1='qxsh\$ ' TMPDIR="$work/tmp" COMSPEC="$2" SHELL=/bin/sh QUILLOX_HOME="$work/home" $1
unset XDG_RUNTIME_DIR
echo "left on the screen before"
"$menu"
echo "menu ended with \$?"
sleep 600
SCRIPT
    tmux -S "$sock" new-session -d -s "$session" -x 80 -y 25 "TERM=xterm-256color sh '$work/start.sh'"
}

memory_files() { ls "$work/tmp" | grep -c -E '^[0-9A-F]{8}$' || true; }

# Alt-Z from the screen on show, a few things in the shell, exit, and the same screen again.
dos_shell() {
    what=$1
    expect_file=$2
    sleep 0.5
    before=$(pane)
    modes=$(flags)
    keys M-z
    await 'qxsh$'
    # The shell gets the terminal as it was before Quillox: cursor shown, the normal screen, no
    # mouse reports, the keypad in its normal mode.
    [ "$(flags)" = "1 0 0 0" ] || fail "$what: cursor, alternate screen, mouse, keypad in the shell: $(flags)"
    # A clean screen: the way back on the first line, the prompt below it.
    pane | grep -F -q "left on the screen before" && fail "$what: the shell starts on an old screen"
    [ "$(pane | sed -n 1p)" = "Type EXIT to return to Quillox." ] || fail "$what: no line telling the way back"
    pane | sed -n 2p | grep -q '^qxsh\$' || fail "$what: the prompt is not below that line"
    line "stty size"
    await "25 80"
    # Line editing: a wrong character rubbed out before Enter.
    keys -l "echo edXX"
    keys BSpace BSpace
    keys -l "ited"
    keys Enter
    i=0
    while ! pane | grep -x -q "edited"; do
        i=$((i + 1)); [ "$i" -le 100 ] || fail "$what: line editing in the shell"; sleep 0.1
    done
    [ "$(memory_files)" = "$expect_file" ] || fail "$what: $(memory_files) memory files while the shell runs, not $expect_file"
    # Ctrl-C reaches the shell, not Quillox.
    keys -l "sleep 30"
    keys Enter
    sleep 0.3
    keys C-c
    line "echo still-here"
    await "still-here"
    line "exit"
    i=0
    while [ "$(pane)" != "$before" ]; do
        i=$((i + 1)); [ "$i" -le 100 ] || { echo "--- before:"; echo "$before"; fail "$what: not the same screen after exit"; }
        sleep 0.1
    done
    [ "$(flags)" = "$modes" ] || fail "$what: cursor, alternate screen, mouse, keypad after exit: $(flags), before: $modes"
    [ "$(memory_files)" = 0 ] || fail "$what: a memory file is left behind"
}

for ems in "" "QUILLOX_EMS=off"; do
    start "$ems" /bin/sh
    await "Do you have a color Monitor?"
    keys Enter
    await "Main Menu"
    files=0
    [ -n "$ems" ] && files=1
    dos_shell "main menu $ems" "$files"
    # The System Information sub-menu: S S S S S (after Städte und Zeiten).
    keys S S S S S Enter
    await "Disk Space"
    dos_shell "sub-menu $ems" "$files"
    keys Escape
    await "Main Menu"
    keys M-x
    await "menu ended with 0"
    rm -f "$work/home/Quillox.prm"
done

# A command processor that is not there: the message, and the menu goes on.
start "" /nonexistent/sh
await "Do you have a color Monitor?"
keys Enter
await "Main Menu"
keys M-z
await "Unable to load DOS at this time."
await "Exit Quillox to invoke DOS"
keys Enter
sleep 0.3
pane | grep -F -q "Unable to load DOS" && fail "the message stays"
await "Main Menu"
keys M-x
await "menu ended with 0"
[ "$(ls "$work/tmp")" = "" ] || fail "files left in the temporary directory"
echo "ok"
