#!/bin/sh
# quillox-keys in a real terminal (a tmux pane) with the given TERM: the keys of the key table
# arrive with their key codes, mouse reports arrive, a cell in attribute F1h is blue on bright
# white, a too small window gets the notice, and after the program ends (normally and by
# SIGTERM) the terminal is back in its normal mode with the cursor visible.
# Usage: keys_session.sh <quillox-keys> <TERM>
set -eu
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
term=$2
session=keys
work_prefix=quillox-keys-e2e
LANG=C.UTF-8 LC_ALL=C.UTF-8
export LANG LC_ALL
. "$(dirname "$0")/../tmux_session.sh"

# tmux key name, key code the program must report
key_table() {
    cat <<'KEYS'
F1 28
F2 -1
F10 -9
S-F1 -10
S-F10 -19
C-F1 -20
M-F1 -30
M-F10 -39
M-f 289
M-x 301
M-z 300
M-= 387
M-- 386
M-1 376
C-w 23
C-c 3
C-z 26
C-s 19
C-q 17
Home 1
End 6
PPage 18
NPage 3
Up 5
Down 24
Left 19
Right 4
IC 22
DC 7
C-Left 26
C-Right 2
C-Home 29
C-End 23
C-PPage 31
C-NPage 30
BTab 271
BSpace 8
Enter 13
Tab 9
Escape 27
a 97
S-Left 52
KEYS
}

# The text of log line #n, once it is on the screen.
event() {
    i=0
    while :; do
        got=$(pane | sed -n "s/.*#$1[[:space:]][[:space:]]*\(.*[^[:space:]]\)[[:space:]]*\$/\1/p" | head -n 1)
        [ -z "$got" ] || break
        i=$((i + 1))
        [ "$i" -le 50 ] || fail "no event #$1"
        sleep 0.1
    done
    printf '%s\n' "$got"
}

tmux -S "$sock" -f /dev/null new-session -d -s "$session" -x 100 -y 30 "env PS1='$ ' sh"
line "cd $work && stty -g >before"
line "TERM=$term $program; echo \$? >status1; stty -g >after1"
await "Quillox key check"

n=0
key_table >"$work/keys"
while read -r key code; do
    n=$((n + 1))
    keys "$key"
    got=$(event "$n")
    shown=$(printf '%s\n' "$got" | sed -n 's/^key[[:space:]]*\(-\{0,1\}[0-9]*\)[[:space:]]*scan [0-9A-F][0-9A-F].*/\1/p')
    [ "$shown" = "$code" ] || fail "$key under $term: expected key code $code, the program shows \"$got\""
done <"$work/keys"

# Press and release of the left button at row 4, column 9 of the screen as the terminal type
# sends them. The 80 x 25 screen is centred in the 100 x 30 window: that is the window's row 6,
# column 19.
case $term in
xterm*) keys -H 1b 5b 3c 30 3b 32 30 3b 37 4d && keys -H 1b 5b 3c 30 3b 32 30 3b 37 6d ;; # SGR form
*) keys -H 1b 5b 4d 20 34 27 && keys -H 1b 5b 4d 23 34 27 ;;                          # X10 form
esac
for buttons in L-- ---; do
    n=$((n + 1))
    got=$(event "$n")
    [ "$got" = "mouse row  4 col   9  buttons $buttons" ] || fail "mouse under $term: the program shows \"$got\""
done

params=$(sgr_before "F1 blue on bright white")
case $params in *" 34 "*) ;; *) fail "attribute F1h under $term shows as SGR$params, not blue (34)" ;; esac
case $params in *" 107 "*) ;; *) fail "attribute F1h under $term shows as SGR$params, not on bright white (107)" ;; esac

tmux -S "$sock" resize-window -t "$session" -x 70 -y 20
await "Please make this window at least 80 x 25"
tmux -S "$sock" resize-window -t "$session" -x 100 -y 30
await "#$n "
await "Quillox key check"

keys Escape Escape
terminal_given_back after1
[ "$(cat "$work/status1")" = 0 ] || fail "the program ended with status $(cat "$work/status1")"

line "TERM=$term sh -c 'echo \$\$ >pid; exec $program'; echo \$? >status2; stty -g >after2"
await_file "$work/pid"
await "Quillox key check"
kill -TERM "$(cat "$work/pid")"
terminal_given_back after2
[ "$(cat "$work/status2")" = 143 ] || fail "after SIGTERM the shell reports status $(cat "$work/status2"), not death by the signal"
echo "quillox-keys under $term: all keys, mouse, colours, notice and terminal restore right"
