#!/bin/sh
# The command line of quillox-menu and of the quillox script, without a terminal: --help and
# --version on standard output with status 0, naming every key the usage names and every
# setting of the README's table; one line on standard error and status 2 for anything else;
# status 1 and the reason when the answer cannot be written; --scramble without a terminal
# refused. Then in tmux: --scramble reads the password twice without showing it and prints
# what the demo's password entry holds (the bytes to a file, on the terminal the escapes printf
# turns into them); the two passwords differing and the input's end are refused; an ignored
# Ctrl-C and a dropped stop keep the echo off; a menu started by hand names, once it ends, the
# batch of the chosen entry, not run; stopped with Ctrl-Z and continued, --scramble asks again.
# Usage: options_session.sh <quillox-menu> <source tree> <version>
set -eu
menu=$1
src=$2
version=$3
session=qxoptions
work_prefix=quillox-options-e2e
. "$(dirname "$0")/../tmux_session.sh"

# run <how: program or script> <arguments...>: status, standard output and error in $work.
run() {
    how=$1
    shift
    set +e
    if [ "$how" = program ]; then
        setsid "$menu" "$@" >"$work/out" 2>"$work/err" </dev/null
    else
        QUILLOX_MENU=$menu setsid sh "$src/tools/quillox" "$@" >"$work/out" 2>"$work/err" </dev/null
    fi
    status=$?
    set -e
}
settings=$(sed -n 's/^| `\(QUILLOX_[A-Z_]*\)`.*/\1/p' "$src/README.md" | grep -v -e QUILLOX_JOBS -e QUILLOX_FUZZ_SECONDS -e QUILLOX_LAUNCHER)
[ -n "$settings" ] || fail "no settings found in the README's table"
for how in program script; do
    name=quillox-menu
    [ "$how" = program ] || name=quillox
    for option in --version -V; do
        run "$how" "$option"
        [ "$status" -eq 0 ] && [ ! -s "$work/err" ] && [ "$(cat "$work/out")" = "$name $version" ] ||
            fail "$how $option: status $status, said \"$(cat "$work/out" "$work/err")\""
    done
    for option in --help -h; do
        run "$how" "$option"
        [ "$status" -eq 0 ] && [ ! -s "$work/err" ] && [ "$(head -n 1 "$work/out")" = "Usage: $name [OPTION]" ] ||
            fail "$how $option: status $status, said \"$(head -n 2 "$work/out" "$work/err")\""
        for word in F1 F10 Alt-Z Alt-F Alt-F10 Alt-X Quillox.dat Quillox.prm thetemp.bat $settings; do
            grep -q -w -e "$word" "$work/out" || fail "$how $option does not name $word"
        done
        awk 'length > 79 { exit 1 }' "$work/out" || fail "$how $option has lines wider than 79 columns"
    done
    for arguments in --versions -x "--help --version" menu.dat "-- --help"; do
        # shellcheck disable=SC2086 # one case per word list
        run "$how" $arguments
        [ "$status" -eq 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" -eq 1 ] ||
            fail "$how $arguments: status $status, said \"$(cat "$work/out" "$work/err")\""
    done
    run "$how" --scramble
    [ "$status" -eq 1 ] && grep -q "from a terminal" "$work/err" || fail "$how --scramble without a terminal: $status"
done

# An answer that cannot be written is a failure that says why.
set +e
"$menu" --help >/dev/full 2>"$work/err"
status=$?
set -e
[ "$status" -eq 1 ] && [ "$(cat "$work/err")" = "quillox-menu: cannot write to standard output: No space left on device" ] ||
    fail "--help on a full device: status $status, said \"$(cat "$work/err")\""

# The demo's password entry (its password is quillox): what follows the password mark (B3h)
# up to the line's end.
LC_ALL=C sed -n '/^Secret Notes]/s/.*\o263\([^\r]*\)\r$/\1/p' "$src/demo/Quillox.dat" | tr -d '\n' >"$work/demo-form"
[ -s "$work/demo-form" ] || fail "the demo has no password entry"

mkdir "$work/home"
printf '#1]Date]date]\r\n' >"$work/home/Quillox.dat"
printf ' 422 524 79 31241 30 31 78176252 719 311881\r\n' >"$work/home/Quillox.prm"
# The fifth run is in the background, where a script starts it with Ctrl-C ignored (the
# script itself outlives the key); waits end early on a trapped signal, so it is waited for
# until it has gone.
cat >"$work/start.sh" <<SCRIPT
trap ':' INT
"$menu" --scramble >"$work/form"; echo "first ended with \$?"
"$menu" --scramble; echo "second ended with \$?"
"$menu" --scramble 2>"$work/third"; echo \$? >"$work/status3"
clear; : >"$work/cleared4"; "$menu" --scramble 2>"$work/fourth"; echo \$? >"$work/status4"
clear; "$menu" --scramble >"$work/form5" & pid=\$!; echo \$pid >"$work/pid5"
while :; do wait \$pid; status=\$?; kill -0 \$pid 2>/dev/null || break; done; echo \$status >"$work/status5"
QUILLOX_HOME="$work/home" "$menu"; echo "menu ended with \$?"
sleep 600
SCRIPT
tmux -S "$sock" new-session -d -s "$session" -x 80 -y 25 "TERM=xterm-256color sh '$work/start.sh'"
for run in first second; do
    await "Password:"
    line quillox
    await "Again:"
    line quillox
    await "$run ended with 0"
done
pane | grep -q quillox && fail "a password was shown"
printf '\n' | cat "$work/demo-form" - | cmp -s - "$work/form" || fail "the scrambled form is not the demo's"
escapes=$(pane | grep -x -e '[\\0-7]*' | head -n 1)
[ -n "$escapes" ] || fail "no escapes of the scrambled form on the terminal"
printf "$escapes" | cmp -s - "$work/demo-form" || fail "the escapes are not the scrambled form: $escapes"
await "Password:"
line quillox
await "Again:"
line quillx
await_file "$work/status3"
[ "$(cat "$work/status3")" = 1 ] && grep -q "the two passwords differ" "$work/third" ||
    fail "differing passwords not refused: $(cat "$work/third")"

# The input's end (Ctrl-D) at the prompt is no password.
await_file "$work/cleared4"
await "Password:"
sleep 0.2
keys C-d
await_file "$work/status4"
[ "$(cat "$work/status4")" = 1 ] && grep -q "the input ended before a password" "$work/fourth" ||
    fail "Ctrl-D at the prompt: status $(cat "$work/status4"), said: $(cat "$work/fourth")"

# Ctrl-C that the run ignores, and a stop the system drops (the pane's process group has no
# shell that watches its jobs), leave the echo off.
await_file "$work/pid5"
await "Password:"
keys C-c
sleep 0.3
keys -l qu
kill -TSTP "$(cat "$work/pid5")"
sleep 0.3
keys -l il
sleep 0.3
pane | grep -E -q '(Password|Again): *[a-z]' && fail "after an ignored Ctrl-C or a dropped stop the password was shown"
line lox
await "Again:"
line quillox
await_file "$work/status5"
[ "$(cat "$work/status5")" = 0 ] || fail "the fifth run ended with $(cat "$work/status5")"
printf '\n' | cat "$work/demo-form" - | cmp -s - "$work/form5" || fail "the fifth run's scrambled form is not the demo's"

await "Date"
keys Enter
await "menu ended with 0"
tmux -S "$sock" capture-pane -p -J -t "$session" |
    grep -q -F "quillox-menu: the chosen entry's commands are in $work/home/thetemp.bat and were not run;" ||
    fail "the hand-started menu did not name its batch"

# Stopped with Ctrl-Z in a shell with job control and brought back with fg, --scramble asks
# again from the start of the line: what was typed before the stop is dropped.
tmux -S "$sock" new-window -t "$session" "PS1='ready>' bash --norc --noprofile -i"
await "ready>"
line "'$menu' --scramble >'$work/form6'"
await "Password:"
sleep 0.2
keys -l quil
keys C-z
await "Stopped"
line fg
i=0
until [ "$(pane | grep -c "Password:")" -eq 2 ]; do
    i=$((i + 1))
    [ "$i" -le 100 ] || fail "the prompt was not shown again after the stop"
    sleep 0.1
done
line quillox
await "Again:"
line quillox
i=0
until [ -s "$work/form6" ]; do
    i=$((i + 1))
    [ "$i" -le 100 ] || fail "no scrambled form after the stop"
    sleep 0.1
done
printf '\n' | cat "$work/demo-form" - | cmp -s - "$work/form6" || fail "after a stop the scrambled form is not the demo's"
pane | grep -E -q '(Password|Again): *[a-z]' && fail "a password was shown after the stop"
echo "ok"
