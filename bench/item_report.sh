#!/usr/bin/env bash
# The budget item report of a line with 5,000 items against drawing the same strings straight
# onto a PDF, side by side. Usage: bench/item_report.sh [ROUNDS]. Builds bench_item_report,
# starts the private cluster and loads its database (install.sql, demo.sql and
# bench/item_report_items.sql) once.
set -euo pipefail
KARVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$KARVO_ROOT/scripts/common.sh"

build=${KARVO_BENCH_BUILD:-$KARVO_ROOT/build-bench}
cmake -S "$KARVO_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_item_report >/dev/null

karvo_cluster_start
trap karvo_cluster_stop EXIT
export KARVO_BENCH_DATABASE=${KARVO_BENCH_REPORT_DATABASE:-karvo_bench_report}
if ! karvo_database_exists "$KARVO_BENCH_DATABASE"; then
    karvo_log "loading $KARVO_BENCH_DATABASE with a line of 5,000 items"
    karvo_create_database "$KARVO_BENCH_DATABASE" "$KARVO_ROOT/database/demo.sql" "$KARVO_ROOT/bench/item_report_items.sql"
fi
QT_QPA_PLATFORM=offscreen "$build/bench/bench_item_report" "${1:-5}"
