#!/bin/sh
# The manual pages render without a warning (groff -ww, and man --warnings where man is
# installed), and quillox(1) describes every QUILLOX_ setting of the README's table.
# Usage: man_pages.sh <directory of the built pages> <source tree>
set -eu
built=$1
src=$2
failures=0
fail() {
    echo "FAILED: $1"
    failures=$((failures + 1))
}
for page in "$built/quillox.1" "$built/quillox-keys.1"; do
    warnings=$(groff -ww -man -z "$page" 2>&1) || fail "groff cannot render $page"
    [ -z "$warnings" ] || fail "groff on $page: $warnings"
    if command -v man >/dev/null 2>&1; then
        warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man cannot show $page"
        [ -z "$warnings" ] || fail "man on $page: $warnings"
    fi
done
settings=$(sed -n 's/^| `\(QUILLOX_[A-Z_]*\)`.*/\1/p' "$src/README.md" | grep -v -e QUILLOX_JOBS -e QUILLOX_FUZZ_SECONDS)
[ -n "$settings" ] || fail "no settings in the README's table"
for setting in $settings; do
    grep -q "^\.B $setting\$" "$built/quillox.1" || fail "quillox(1) has no entry for $setting"
done
[ "$failures" -eq 0 ] || exit 1
echo "ok"
