#!/bin/sh
# The real program in a real terminal (a tmux pane) under one terminal type: the main menu,
# F10's hot-function menu, Alt-F's file manager, an entry chosen with a click where the type
# reports the mouse (with the keys where it does not), colours within what the type can show,
# Alt-X, and after each end the terminal as it was found. In a window larger than the screen,
# the screen stands centred in black, also after a resize, and the click lands on the centred
# entry.
# Usage: terminal_session.sh <quillox-menu> <source tree> <TERM> <colours> [<columns>x<rows>]
# colours: 16 (or more), 8 (bright text bold), 8blink (the same, and bright backgrounds as
# blink) or 0 (none: bold and reverse video only).
set -eu
menu=$1
src=$2
term=$3
colours=$4
size=${5:-80x25}
cols=${size%x*}
rows=${size#*x}
session=qxterm
work_prefix=quillox-term
LANG=C.UTF-8 LC_ALL=C.UTF-8
export LANG LC_ALL
. "$(dirname "$0")/../tmux_session.sh"
mkdir "$work/home"
cp "$src"/demo/* "$work/home/"

tmux -S "$sock" -f /dev/null new-session -d -s "$session" -x "$cols" -y "$rows" "env PS1='$ ' sh"
line "cd $work && stty -g >before"
# Run n of the menu; the shell records its status and the terminal's modes after it.
start() { line "TERM=$term QUILLOX_HOME=$work/home $menu; echo \$? >status$1; stty -g >after$1"; }
ended_with() {
    menu_run_ended "$1" "$2"
    terminal_given_back "after$1"
}

start 1
await "Do you have a color Monitor?"
keys Enter
await "Main Menu"
await "Show Date and Time"

# The screen stands centred in a window of the given size, the margin blank and black.
centred_in() {
    top=$((($2 - 25) / 2))
    left=$((($1 - 80) / 2))
    i=0
    while ! raw_pane | sed -n "$((top + 1))p" | grep -q "^ \{$left\}[^ ]"; do
        i=$((i + 1))
        [ "$i" -le 100 ] || fail "no screen from row $top, column $left in $1 x $2"
        sleep 0.1
    done
    raw_pane >"$work/screen"
    n=0
    while IFS= read -r row || [ -n "$row" ]; do
        if [ "$n" -ge "$top" ] && [ "$n" -lt $((top + 25)) ]; then
            width=$(printf %s "$row" | wc -m)
            lead=$(printf %s "$row" | sed 's/[^ ].*//' | wc -m)
            [ "$width" = $((left + 80)) ] && [ "$lead" = "$left" ] ||
                fail "row $n of the window is not a screen row from column $left ($lead blanks, $width wide)"
        else
            [ -z "$row" ] || fail "row $n of the window is outside the screen and not blank"
        fi
        n=$((n + 1))
    done <"$work/screen"
    if [ "$top" -gt 0 ]; then
        tmux -S "$sock" capture-pane -p -e -t "$session" | head -n 1 | grep -q "$(printf '\033')\[40m" ||
            fail "the margin is not black"
    fi
}
centred_in "$cols" "$rows"
# A window made smaller (but still larger than the screen) centres it anew.
if [ "$size" != 80x25 ]; then
    tmux -S "$sock" resize-window -t "$session" -x $((cols - 32)) -y $((rows - 13))
    centred_in $((cols - 32)) $((rows - 13))
    tmux -S "$sock" resize-window -t "$session" -x "$cols" -y "$rows"
    centred_in "$cols" "$rows"
fi

# Colours: the highlighted first entry looks other than the next one, and only what the type
# can show is used: no bright colours (90-107, 38, 48) with 8, no colour at all (the default
# colours aside) with none; blink only where it stands for a bright background.
highlight=$(sgr_before "Files and Folders")
plain=$(sgr_before "Games")
[ "$highlight" != "$plain" ] || fail "the highlighted entry looks like the others under $term:$highlight"
for params in "$highlight" "$plain"; do
    for p in $params; do
        case $colours:$p in
        8*:9[0-7] | 8*:10[0-7] | 8*:38 | 8*:48) fail "a bright colour ($p) under $term" ;;
        0:3[0-8] | 0:4[0-8] | 0:9[0-7] | 0:10[0-7]) fail "a colour ($p) under $term, which has none" ;;
        8:5 | 16:5) fail "blink under $term, where no attribute of the menu blinks" ;;
        esac
    done
done
case $colours in 8blink) case $plain in *" 5 "*) ;; *) fail "the bright background is not blink under $term:$plain" ;; esac ;; esac

# F10 and Alt-F open their screens, Esc closes them.
keys F10
await "DOS Shell"
keys Escape
await_gone "DOS Shell" "the hot-function menu stays"
await "Main Menu"
keys M-f
await "Freespace"
keys Escape
await "Return to Quillox?"
keys y
await "Main Menu"

# The mouse where terminfo says the type reports it: then the program asks for reports and a
# click chooses "Show Date and Time" where the screen shows it; elsewhere the keys do.
reports=$(tmux -S "$sock" display-message -p -t "$session" "#{mouse_any_flag}")
if infocmp -1 "$term" | grep -q 'kmous='; then
    [ "$reports" = 1 ] || fail "no mouse reporting asked for under $term"
    r=$(raw_pane | grep -n -F "Show Date and Time" | head -n 1 | cut -d: -f1)
    c=$(raw_pane | sed -n "${r}p" | sed 's/Show Date and Time.*//' | wc -m)
    if [ "$(tmux -S "$sock" display-message -p -t "$session" "#{mouse_sgr_flag}")" = 1 ]; then
        keys -l "$(printf '\033[<0;%d;%dM' $((c + 1)) "$r")"
        keys -l "$(printf '\033[<0;%d;%dm' $((c + 1)) "$r")"
    else
        keys -H 1b 5b 4d 20 "$(printf %x $((c + 33)))" "$(printf %x $((r + 32)))"
        keys -H 1b 5b 4d 23 "$(printf %x $((c + 33)))" "$(printf %x $((r + 32)))"
    fi
else
    [ "$reports" = 0 ] || fail "mouse reporting asked for under $term, which reports no mouse"
    keys S S S Enter
fi
ended_with 1 'date\r\npause\r\n'

# Alt-X from the main menu: the clearing batch, the terminal as it was. A terminal without an
# alternate screen still shows the last run's menu: the pane is cleared first, so that the
# menu awaited is this run's.
line clear
await_gone "Main Menu"
start 2
await "Main Menu"
keys M-x
ended_with 2 'cls\r\n'
echo "ok: $term in $size"
