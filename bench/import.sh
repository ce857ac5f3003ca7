#!/usr/bin/env bash
# A sheet of 20,000 commitments imported into one line against the same rows written as one
# multi-row insert through the data layer, side by side. Usage: bench/import.sh [ROUNDS]. Builds
# bench_import, starts the private cluster and loads the volume database (install.sql, demo.sql,
# volume.sql) once.
set -euo pipefail
KARVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$KARVO_ROOT/scripts/common.sh"

build=${KARVO_BENCH_BUILD:-$KARVO_ROOT/build-bench}
cmake -S "$KARVO_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_import >/dev/null

karvo_cluster_start
trap karvo_cluster_stop EXIT
export KARVO_BENCH_DATABASE=${KARVO_BENCH_DATABASE:-karvo_bench}
if ! karvo_database_exists "$KARVO_BENCH_DATABASE"; then
    karvo_log "loading $KARVO_BENCH_DATABASE with the volume data"
    karvo_create_database "$KARVO_BENCH_DATABASE" "$KARVO_ROOT/database/demo.sql" "$KARVO_ROOT/database/volume.sql"
fi
QT_QPA_PLATFORM=offscreen "$build/bench/bench_import" "${1:-5}"
