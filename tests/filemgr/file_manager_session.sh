#!/bin/sh
# The file manager in a real terminal (tmux): Alt-F from the main menu, a file chosen from the
# list and viewed, Ctrl-End, a search with Alt-S, Esc back to the bar, a file deleted after its
# question, a new file edited and saved with Ctrl-W, and Quit back to the same main-menu screen.
# Usage: file_manager_session.sh <quillox-menu>
set -eu
menu=$1
session=qxfiles
work_prefix=quillox-files
. "$(dirname "$0")/../tmux_session.sh"
mkdir "$work/home" "$work/data"
printf '#1]Alpha]echo alpha]\r\n' >"$work/home/Quillox.dat"
printf ' 422 524 79 31241 30 31 78176252 719 311881\r\n' >"$work/home/Quillox.prm"
i=1
while [ "$i" -le 60 ]; do
    printf 'line %d of the note\n' "$i" >>"$work/data/NOTE.TXT"
    i=$((i + 1))
done
printf 'to be deleted\r\n' >"$work/data/VICTIM.TXT"

cat >"$work/start.sh" <<SCRIPT
cd "$work/data"
QUILLOX_HOME="$work/home" "$menu"
echo "menu ended with \$?"
sleep 600
SCRIPT
tmux -S "$sock" new-session -d -s "$session" -x 80 -y 25 "TERM=xterm-256color sh '$work/start.sh'"

# Waits until screen row n (from 1) holds the text.
await_row() {
    i=0
    while ! pane | sed -n "${1}p" | grep -F -q -- "$2"; do
        i=$((i + 1))
        [ "$i" -le 100 ] || fail "no \"$2\" on row $1"
        sleep 0.1
    done
}

await "developers"
await "Alpha"
sleep 0.3
before=$(pane)

keys M-f
await "Freespace"
await "Drive: C:"

# Files: the list, NOTE.TXT first, View in the sub-menu.
keys Right Right Enter
await "2 Files"
keys Enter
await " Delete "
keys Enter
await_row 3 "line 1 of the note"
keys C-End
await_row 21 "line 60 of the note"
keys C-Home
await_row 3 "line 1 of the note"
keys M-s
await "Text:"
keys -l "LINE 50"
keys Enter
await_row 3 "line 50 of the note"
keys Escape
await_gone "line 50 of the note"
await_row 25 "File: NOTE.TXT"

# Delete VICTIM.TXT, the second file, after its question.
keys Enter
await "2 Files"
keys Down Enter
await " Delete "
keys Down Down Enter
# Messages name the file by its Linux path.
victim="$(cd "$work/data" && pwd -P)/VICTIM.TXT"
await "Erase file $victim?"
keys y
await "File $victim Deleted"
keys Enter
[ ! -e "$work/data/VICTIM.TXT" ] || fail "VICTIM.TXT is still there"

# Edit with nothing selected: a new file, saved with Ctrl-W.
keys Home Right Right Right Right Enter
await "create new file?"
keys y
await "Enter Data File Name:"
keys -l "NEW.TXT"
keys Enter
await "Press Cntl W to Save and Exit"
keys -l "hello from the editor"
keys C-w
await "File successfully saved"
keys Enter
await_row 25 "File: NEW.TXT"
grep -q "hello from the editor" "$work/data/NEW.TXT" || fail "NEW.TXT does not hold the text"

# Quit: the main menu as it was.
keys Escape
await "Return to Quillox?"
keys y
await "developers"
sleep 0.5
[ "$(pane)" = "$before" ] || { echo "--- before:"; echo "$before"; fail "the main menu came back changed"; }

keys Escape
await "Exit Quillox Program?"
keys Enter
await "menu ended with 0"
echo "ok"
