# Shared by the end-to-end scripts: a private tmux server, and ways to read its pane, type into
# it and wait for a text. `pane` shows the on-screen clock's time as "hh:mm xm" wherever the
# clock stands (its separator blinks and its minute turns while a test runs), so two readings
# of one screen compare equal; `raw_pane` is the pane as it is. Set `session` and `work_prefix` before sourcing; skips (exit 77) when
# tmux is missing.
if ! command -v tmux >/dev/null 2>&1; then
    echo "tmux is not installed: skipped"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/${work_prefix}.XXXXXX")
sock="$work/tmux.sock"
cleanup() {
    tmux -S "$sock" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

raw_pane() { tmux -S "$sock" capture-pane -p -t "$session"; }
pane() { raw_pane | sed -E 's/(1| )[0-9][: ][0-5][0-9] [ap]m/hh:mm xm/g'; }
keys() { tmux -S "$sock" send-keys -t "$session" "$@"; }
fail() {
    echo "FAILED: $1"
    echo "--- screen:"
    raw_pane || true
    exit 1
}
# Waits until the screen shows the text (a fixed string), up to about 10 seconds.
await() {
    i=0
    while ! pane | grep -F -q -- "$1"; do
        i=$((i + 1))
        [ "$i" -le 100 ] || fail "no \"$1\" on the screen"
        sleep 0.1
    done
}
# Waits until the text has left the screen, up to about 10 seconds; fails with the message
# given, or saying that the text stays.
await_gone() {
    i=0
    while pane | grep -F -q -- "$1"; do
        i=$((i + 1))
        [ "$i" -le 100 ] || fail "${2:-\"$1\" stays on the screen}"
        sleep 0.1
    done
}
# Types a line of text and Enter into the pane.
line() {
    keys -l "$1"
    keys Enter
}
# Waits until the file exists, up to about 10 seconds.
await_file() {
    i=0
    while [ ! -e "$1" ]; do
        i=$((i + 1))
        [ "$i" -le 100 ] || fail "no file $1"
        sleep 0.1
    done
}
# The SGR parameters in force where the text first stands on the screen, blank-separated.
sgr_before() {
    tmux -S "$sock" capture-pane -p -e -t "$session" | awk -v text="$1" '
        index($0, text) {
            n = split(substr($0, 1, index($0, text) - 1), parts, "\033\\[")
            params = ""
            for (i = 2; i <= n; i++) {
                if (!match(parts[i], /^[0-9;]*m/)) continue
                codes = substr(parts[i], 1, RLENGTH - 1)
                if (codes == "") codes = "0"
                k = split(codes, c, ";")
                for (j = 1; j <= k; j++) params = c[j] == "0" ? "" : params " " c[j]
            }
            print params " "
            found = 1
            exit
        }
        END { if (!found) exit 1 }' || fail "no \"$1\" on the screen"
}
# The pane's cursor, alternate screen, mouse reporting and keypad mode, 1 or 0 each.
flags() { tmux -S "$sock" display-message -p -t "$session" "#{cursor_flag} #{alternate_on} #{mouse_any_flag} #{keypad_cursor_flag}"; }
# After a program ended in the pane's shell, which wrote `stty -g` into $work/before first and
# into $work/NAME afterwards: the terminal's modes as before, the cursor shown, the normal
# screen, no mouse reporting, the keypad in its normal mode.
terminal_given_back() {
    await_file "$work/$1"
    sleep 0.1
    cmp -s "$work/before" "$work/$1" || fail "terminal modes after the program ($1) differ from before"
    [ "$(flags)" = "1 0 0 0" ] || fail "cursor, alternate screen, mouse, keypad after the program ($1): $(flags)"
}
# Run n of the menu, started by a shell that wrote its exit status into $work/status<n>, ended
# with status 0 and left $work/home/thetemp.bat holding what printf makes of the text.
menu_run_ended() {
    await_file "$work/status$1"
    [ "$(cat "$work/status$1")" = 0 ] || fail "run $1 ended with status $(cat "$work/status$1")"
    printf "$2" | cmp -s - "$work/home/thetemp.bat" || fail "run $1 left thetemp.bat: $(cat "$work/home/thetemp.bat")"
}
