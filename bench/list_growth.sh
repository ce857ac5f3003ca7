#!/usr/bin/env bash
# The budget list as the data grows: budget 900001 with 2,000, 20,000 and 200,000 lines.
# Usage: bench/list_growth.sh [ROUNDS] [SIZES...]   (default 5 rounds; 2000 20000 200000)
# For each size: a database karvo_list_N loaded once (install.sql, demo.sql, volume.sql with
# -v linhas=N), bench_list_open's figures (the layer's open, every value read, psql, peak RSS)
# and the server's plan of the translated statement (EXPLAIN ANALYZE, BUFFERS); then
# bench_list_pages' figures for the list read in pages as the window reads it (first screen,
# scrolled to the end, every row, peak RSS), in a process of its own for its own peak.
set -euo pipefail
KARVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$KARVO_ROOT/scripts/common.sh"

rounds=${1:-5}
shift || true
sizes=("$@")
if [ ${#sizes[@]} -eq 0 ]; then sizes=(2000 20000 200000); fi

build=${KARVO_BENCH_BUILD:-$KARVO_ROOT/build-bench}
cmake -S "$KARVO_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_list_open bench_list_pages >/dev/null

karvo_cluster_start
trap karvo_cluster_stop EXIT
for n in "${sizes[@]}"; do
    db=karvo_list_$n
    if ! karvo_database_exists "$db"; then
        karvo_log "loading $db with $n lines"
        karvo_create_database "$db" "$KARVO_ROOT/database/demo.sql"
        psql -X -q -d "$db" -v ON_ERROR_STOP=1 -v linhas="$n" -f "$KARVO_ROOT/database/volume.sql" >/dev/null
    fi
    echo "== $n lines"
    # The plans unless KARVO_BENCH_EXPLAIN is set empty (all.sh).
    plans=()
    if [ -n "${KARVO_BENCH_EXPLAIN-1}" ]; then plans=(KARVO_BENCH_EXPLAIN=1); fi
    env -u KARVO_BENCH_EXPLAIN KARVO_BENCH_DATABASE="$db" KARVO_BENCH_LINES="$n" "${plans[@]}" "$build/bench/bench_list_open" "$rounds"
    env -u KARVO_BENCH_EXPLAIN KARVO_BENCH_DATABASE="$db" KARVO_BENCH_LINES="$n" "${plans[@]}" "$build/bench/bench_list_pages" "$rounds"
done
