#!/usr/bin/env bash
# Every benchmark in one run, on one Release build and one cluster, each figure printed as a
# ratio against its floor with median, spread, rounds and load; the figures section of
# bench/README.md rewritten from this run (between its "all.sh" markers).
# Usage: bench/all.sh [ROUNDS] (default 5; the slow cases run fewer, see below).
# KARVO_BENCH_ALL_README=0 prints the section without writing it. The whole outputs (plans,
# tables) stay in build-bench/all-runs/RUN-TIME/, one NAME.txt per step; the README gets one row
# per figure (bench/all_section.py). `bench/all_section.py FOLDER ...` formats a kept run again.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"

rounds=${1:-5}
few=$(( rounds > 3 ? 3 : rounds ))   # the cases of ten seconds and more a round
readme=$KARVO_ROOT/bench/README.md
started=$(date -u +%Y-%m-%dT%H:%MZ)
out=$build/all-runs/$(date -u +%Y%m%dT%H%M%SZ)
mkdir -p "$out"
begin=$SECONDS

# One cluster for every script; the scripts leave it running, this one stops it.
export KARVO_BENCH_KEEP_CLUSTER=1
karvo_bench_at_exit karvo_cluster_stop
karvo_log "building the benchmarks (Release)"
karvo_bench_build bench_translate bench_window bench_detail bench_import bench_list_open bench_list_pages \
    bench_load karvo-host bench_startup_bare_window bench_item_report_window bench_listing_first_page
karvo_bench_cluster
karvo_bench_volume_database 20000
karvo_bench_volume_database 200000
karvo_bench_database karvo_bench_import "the volume data" database/demo.sql database/volume.sql

# step NAME COMMAND...: runs one benchmark, its output kept as $out/NAME.txt and the load
# average before and after it as $out/NAME.load; a failure is printed and recorded, and the run
# goes on.
failed=()
step() {
    local name=$1; shift
    karvo_log "== $name: $*"
    local t0=$SECONDS
    cut -d' ' -f1 /proc/loadavg >"$out/$name.load"
    if "$@" >"$out/$name.txt" 2>"$out/$name.err"; then
        grep -v 'XDG_RUNTIME_DIR' "$out/$name.txt" || true
    else
        cat "$out/$name.txt" "$out/$name.err" | tail -20
        failed+=("$name")
        echo "FAILED" >>"$out/$name.txt"
    fi
    cut -d' ' -f1 /proc/loadavg >>"$out/$name.load"
    echo "($name: $((SECONDS - t0)) s)" | tee -a "$out/$name.txt"
}

step translate "$build/bench/bench_translate" --benchmark_min_time=0.2 '--benchmark_filter=^Longest|budget list$|line items$'
step window env KARVO_BENCH_DATABASE=karvo_list_200000 KARVO_BENCH_LINES=200000 \
    "$KARVO_ROOT/bench/window.sh" "$rounds" first-screen sort export export-xlsx detail copy
step window-scroll env KARVO_BENCH_DATABASE=karvo_list_20000 KARVO_BENCH_LINES=20000 \
    "$KARVO_ROOT/bench/window.sh" "$few" scroll-end
step window-scroll-200000 env KARVO_BENCH_DATABASE=karvo_list_200000 KARVO_BENCH_LINES=200000 \
    "$KARVO_ROOT/bench/window.sh" 1 scroll-end
step detail env KARVO_BENCH_DATABASE=karvo_list_20000 "$KARVO_ROOT/bench/detail.sh" "$rounds"
step import env KARVO_BENCH_DATABASE=karvo_bench_import "$KARVO_ROOT/bench/import.sh" "$few"
step list-growth "$KARVO_ROOT/bench/list_growth.sh" "$few" 20000 200000
step load "$KARVO_ROOT/bench/load.sh" 100 15
# The other areas' own benchmarks, as their scripts print them.
step bridge-native "$KARVO_ROOT/bench/bridge_native.sh" "$few"
step item-report "$KARVO_ROOT/bench/item_report.sh" "$rounds"
step item-report-window "$KARVO_ROOT/bench/item_report_window.sh" "$rounds"
step listing env KARVO_BENCH_DATABASE=karvo_list_20000 "$KARVO_ROOT/bench/listing.sh" "$few"
step listing-first-page env KARVO_BENCH_DATABASE=karvo_list_20000 "$KARVO_ROOT/bench/listing_first_page.sh" "$rounds"
step startup "$KARVO_ROOT/bench/startup.sh" 30
step startup-race "$KARVO_ROOT/bench/startup_race.sh" 30 "" 10

total=$((SECONDS - begin))
cpu=$(sed -n 's/^model name\s*:\s*//p' /proc/cpuinfo | head -1)

# The README's section, from the outputs above: one row per figure.
section=$out/section.md
python3 "$KARVO_ROOT/bench/all_section.py" "$out" "$rounds" "$started" "$total" "$(nproc)" "$cpu" \
    "the run's folder, \`${out#"$KARVO_ROOT"/}\`" >"$section"

echo
cat "$section"
if [ "${KARVO_BENCH_ALL_README:-1}" = 1 ]; then
    python3 - "$readme" "$section" <<'PY'
import re, sys
readme, section = sys.argv[1], open(sys.argv[2]).read().rstrip("\n")
text = open(readme).read()
pattern = re.compile(r"<!-- all.sh figures: begin.*?<!-- all.sh figures: end -->", re.S)
if pattern.search(text):
    text = pattern.sub(lambda _: section, text)
else:
    text = text.rstrip("\n") + "\n\n" + section + "\n"
open(readme, "w").write(text)
PY
    karvo_log "bench/README.md: figures section rewritten"
fi
karvo_log "whole outputs: $out"
if [ ${#failed[@]} -gt 0 ]; then
    karvo_log "failed: ${failed[*]}"
    exit 1
fi
