#!/bin/sh
# The quillox script gives a home the help files it lacks and keeps those it has, whatever the
# case of their names. usage: help_copy_test.sh SCRIPT HELP_DIRECTORY
set -eu
script=$1
help=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A menu program that only ends with the clearing batch, beside the build's help files.
mkdir "$tmp/bin"
cat >"$tmp/bin/quillox-menu" <<'MENU'
#!/bin/sh
printf 'cls\r\n' >"$QUILLOX_HOME/thetemp.bat"
MENU
chmod +x "$tmp/bin/quillox-menu"
cp "$help"/menuhlp.dbf "$help"/menuhlp.dbt "$help"/menuhlp.ntx "$tmp/bin/"

mkdir "$tmp/home"
printf 'Main]\r\n' >"$tmp/home/Quillox.dat"
printf 'mine' >"$tmp/home/MENUHLP.DBF"
QUILLOX_HOME="$tmp/home" QUILLOX_MENU="$tmp/bin/quillox-menu" sh "$script" >/dev/null

fail=0
[ "$(cat "$tmp/home/MENUHLP.DBF")" = mine ] || { echo "FAIL: MENUHLP.DBF was replaced"; fail=1; }
[ ! -e "$tmp/home/menuhlp.dbf" ] || { echo "FAIL: a second menuhlp.dbf beside MENUHLP.DBF"; fail=1; }
for f in menuhlp.dbt menuhlp.ntx; do
    cmp -s "$tmp/home/$f" "$help/$f" || { echo "FAIL: $f not copied"; fail=1; }
done

# A second start changes nothing that is there.
printf 'edited' >"$tmp/home/menuhlp.ntx"
QUILLOX_HOME="$tmp/home" QUILLOX_MENU="$tmp/bin/quillox-menu" sh "$script" >/dev/null
[ "$(cat "$tmp/home/menuhlp.ntx")" = edited ] || { echo "FAIL: menuhlp.ntx was replaced"; fail=1; }
exit $fail
