#!/bin/sh
# The command line of quillox-menu and of the quillox script, without a terminal: --help and
# --version on standard output with status 0, naming every key the usage names and every
# setting of the README's table; one line on standard error and status 2 for anything else;
# --scramble without a terminal refused. Then in tmux: --scramble reads the password twice
# without showing it and prints what the demo's password entry holds (the bytes to a file, on
# the terminal the escapes printf turns into them); the two passwords differing is refused; a
# menu started by hand names, once it ends, the batch of the chosen entry.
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
    for arguments in --versions -x "--help --version" menu.dat; do
        # shellcheck disable=SC2086 # one case per word list
        run "$how" $arguments
        [ "$status" -eq 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" -eq 1 ] ||
            fail "$how $arguments: status $status, said \"$(cat "$work/out" "$work/err")\""
    done
    run "$how" --scramble
    [ "$status" -eq 1 ] && grep -q "from a terminal" "$work/err" || fail "$how --scramble without a terminal: $status"
done

# The demo's password entry (its password is quillox): what follows the password mark (B3h)
# up to the line's end.
LC_ALL=C sed -n '/^Secret Notes]/s/.*\o263\([^\r]*\)\r$/\1/p' "$src/demo/Quillox.dat" | tr -d '\n' >"$work/demo-form"
[ -s "$work/demo-form" ] || fail "the demo has no password entry"

mkdir "$work/home"
printf '#1]Date]date]\r\n' >"$work/home/Quillox.dat"
printf ' 422 524 79 31241 30 31 78176252 719 311881\r\n' >"$work/home/Quillox.prm"
cat >"$work/start.sh" <<SCRIPT
"$menu" --scramble >"$work/form"; echo "first ended with \$?"
"$menu" --scramble; echo "second ended with \$?"
"$menu" --scramble 2>"$work/third"; echo \$? >"$work/status3"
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

await "Date"
keys Enter
await "menu ended with 0"
tmux -S "$sock" capture-pane -p -J -t "$session" |
    grep -q -F "quillox-menu: the chosen entry's commands are in $work/home/thetemp.bat;" ||
    fail "the hand-started menu did not name its batch"
echo "ok"
