#!/usr/bin/env bash
# The generic listing of the 20,000-line budget: first page, whole PDF, memory.
# Usage: bench/listing.sh [ROUNDS]. Builds bench_listing, starts the private cluster and
# loads the volume database (install.sql, demo.sql, volume.sql) once.
set -euo pipefail
KARVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$KARVO_ROOT/scripts/common.sh"

build=${KARVO_BENCH_BUILD:-$KARVO_ROOT/build-bench}
cmake -S "$KARVO_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_listing >/dev/null

karvo_cluster_start
trap karvo_cluster_stop EXIT
export KARVO_BENCH_DATABASE=${KARVO_BENCH_DATABASE:-karvo_bench}
if ! karvo_database_exists "$KARVO_BENCH_DATABASE"; then
    karvo_log "loading $KARVO_BENCH_DATABASE with the volume data"
    karvo_create_database "$KARVO_BENCH_DATABASE" "$KARVO_ROOT/database/demo.sql" "$KARVO_ROOT/database/volume.sql"
fi
QT_QPA_PLATFORM=offscreen "$build/bench/bench_listing" "${1:-3}"
