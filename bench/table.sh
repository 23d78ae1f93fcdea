#!/usr/bin/env bash
# Runs the benchmarks that measure the real programs against their peers and prints the
# performance table: one row per measure, gathered from what each benchmark prints.
# Usage: bench/table.sh [build directory] [rounds]   (defaults: build, 15)
# Each benchmark's whole output (every round) goes to table.log in the build directory.
set -euo pipefail
build=${1:-build}
rounds=${2:-15}
bench="$build/bench"
log="$build/table.log"
for peer in dialog less grep wc ls mc nano sh; do
  command -v "$peer" >/dev/null || echo "note: $peer is not installed; its rows are left out" >&2
done
: >"$log"
run() {
  echo "== $*" >>"$log"
  "$@" 2>&1 | tee -a "$log" | grep '^| ' || echo "(did not finish: see $log)" >&2
}
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| measure | Quillox (median) | peer (median) | ratio per round (median, range, rounds, load) | target | |"
echo "|---|---|---|---|---|---|"
run "$bench/filemgr/bench_filemgr" "$rounds" "${TMPDIR:-/tmp}/quillox-filemgr-bench" search list view
run "$bench/shell/bench_shell" screen keys
[ -x "$bench/shell/bench_menu_size" ] && run "$bench/shell/bench_menu_size" "$rounds"
[ -x "$bench/ui/bench_editor_keys" ] && run "$bench/ui/bench_editor_keys" "$rounds"
[ -x "$bench/shell/bench_script" ] && run "$bench/shell/bench_script" "$rounds"
run "$bench/swaprun/bench_altz" "$rounds"
run "$bench/shell/bench_shell_idle" 60 10
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
