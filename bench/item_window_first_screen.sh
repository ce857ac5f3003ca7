#!/usr/bin/env bash
# The budget item window's first screen of the volume budget, from the key to the rows painted,
# against psql executing the window's first page, side by side. Usage:
# bench/item_window_first_screen.sh [ROUNDS] [LINES]. Builds bench_item_window_first_screen,
# starts the private cluster and loads a volume database of LINES lines (install.sql, demo.sql,
# volume.sql with -v linhas=LINES; default 200000) once.
set -euo pipefail
KARVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$KARVO_ROOT/scripts/common.sh"

build=${KARVO_BENCH_BUILD:-$KARVO_ROOT/build-bench}
cmake -S "$KARVO_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_item_window_first_screen >/dev/null

karvo_cluster_start
trap karvo_cluster_stop EXIT
lines=${2:-200000}
export KARVO_BENCH_DATABASE=${KARVO_BENCH_DATABASE:-karvo_list_$lines} KARVO_BENCH_LINES=$lines
if ! karvo_database_exists "$KARVO_BENCH_DATABASE"; then
    karvo_log "loading $KARVO_BENCH_DATABASE with $lines lines"
    karvo_create_database "$KARVO_BENCH_DATABASE" "$KARVO_ROOT/database/demo.sql"
    psql -X -q -d "$KARVO_BENCH_DATABASE" -v ON_ERROR_STOP=1 -v linhas="$lines" -f "$KARVO_ROOT/database/volume.sql" >/dev/null
fi
uptime
QT_QPA_PLATFORM=offscreen "$build/bench/bench_item_window_first_screen" "${1:-10}"
