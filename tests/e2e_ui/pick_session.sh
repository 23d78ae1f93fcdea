#!/bin/sh
# Runs the pick-list demo in tmux and talks to it with SGR mouse reports: a right-button drag
# moves the window (the rows it leaves must show the background again), then a click on an
# option chooses it.
# Usage: pick_session.sh <pick_demo>
set -eu
demo=$1
session=qxpick
work_prefix=quillox-pick-e2e
. "$(dirname "$0")/../tmux_session.sh"

line() { pane | sed -n "$(($1 + 1))p"; }
# A mouse report as the terminal sends it: SGR form, 1-based cell, M for press or motion,
# m for release.
mouse() { tmux -S "$sock" send-keys -t "$session" -l "$(printf '\033[<%d;%d;%d%s' "$1" $(($3 + 1)) $(($2 + 1)) "$4")"; }
# The background the demo paints: "rowNN:" and letters running on from the row number.
background() {
    awk -v r="$1" 'BEGIN { s = sprintf("row%02d:", r); while (length(s) < 80) s = s sprintf("%c", 97 + (length(s) + r) % 26); print s }'
}

tmux -S "$sock" new-session -d -s "$session" -x 80 -y 25 "TERM=xterm-256color '$demo'; echo demo ended with \$?; sleep 600"
await "Elderberry"
# The window starts at row 3, column 10 (seven options, rows 4 to 10).
starts() { case "$(line "$1")" in "$2"*) return 0 ;; *) return 1 ;; esac; }
starts 4 "$(background 4 | cut -c1-10)│Apple" || fail "the window is not where the demo puts it"

# Right-button drag from (6, 20) to (10, 30): the window goes 4 rows down and 10 columns right.
mouse 2 6 20 M
sleep 0.2
mouse 34 8 25 M
sleep 0.2
mouse 34 10 30 M
sleep 0.2
mouse 2 10 30 m
i=0
while ! starts 8 "$(background 8 | cut -c1-20)│Apple"; do
    i=$((i + 1))
    [ "$i" -le 50 ] || fail "the window did not move"
    sleep 0.1
done
for r in 3 4 5 6; do
    [ "$(line $r)" = "$(background $r)" ] || fail "row $r under the old place is not repaired"
done
starts 7 "$(background 7 | cut -c1-20)╒" || fail "row 7 left of the window is not repaired"

# A click (press and release in one go) on Cherry, now on row 10.
mouse 0 10 30 M
mouse 0 10 30 m
await "result=3 moved=1 top=7 left=20"
tmux -S "$sock" send-keys -t "$session" Enter
await "demo ended with 0"
echo "ok"
