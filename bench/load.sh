#!/usr/bin/env bash
# Many budget controllers at once against a cluster of the bench's own.
# Usage: bench/load.sh USERS [SECONDS] [KILL_EVERY_MS]
# Builds bench_load in Release mode, starts the cluster in .pg-load/ (max_connections 300, so
# that 200 controllers and the driver fit), loads a fresh karvo_load database with the demo data
# and runs the controllers for SECONDS (default 30), a random backend killed every
# KILL_EVERY_MS (default 1000; 0: none). Prints the figures and the invariants checked.
# KARVO_LOAD_POOL=N puts PgBouncer in transaction mode (scripts/pgbouncer.sh, N server
# connections for the controllers' login) between the controllers and the server.
set -euo pipefail
KARVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KARVO_PG_DIR=${KARVO_LOAD_PG_DIR:-$KARVO_ROOT/.pg-load}
source "$KARVO_ROOT/scripts/common.sh"

users=${1:?usage: bench/load.sh USERS [SECONDS] [KILL_EVERY_MS]}
seconds=${2:-30}
kill_every=${3:-1000}

build=${KARVO_BENCH_BUILD:-$KARVO_ROOT/build-bench}
cmake -S "$KARVO_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_load >/dev/null

ulimit -n 16384 2>/dev/null || ulimit -n 4096 2>/dev/null || true
karvo_cluster_start
pooler=
trap 'if [ -n "$pooler" ]; then "$KARVO_ROOT/scripts/pgbouncer.sh" stop "$pooler"; fi; karvo_cluster_stop' EXIT
conf=$KARVO_PG_DIR/data/postgresql.conf
if ! grep -q '^# bench_load' "$conf"; then
    printf '# bench_load\nmax_connections = 300\nshared_buffers = 128MB\n' | karvo_pg tee -a "$conf" >/dev/null
    karvo_cluster_stop
    karvo_cluster_start
fi
karvo_log "loading karvo_load with the demo data"
karvo_create_database karvo_load "$KARVO_ROOT/database/demo.sql"
if [ -n "${KARVO_LOAD_POOL:-}" ]; then
    pooler=$(mktemp -d /tmp/karvo-load-pooler.XXXXXX)
    KARVO_POOL_MODE=transaction KARVO_POOL_SIZE=$KARVO_LOAD_POOL KARVO_POOL_CLIENTS=$((users + 100)) \
        "$KARVO_ROOT/scripts/pgbouncer.sh" start "$pooler" "$PGHOST"
    export KARVO_LOAD_CLIENT_HOST=$pooler/run
fi
"$build/bench/bench_load" "$users" "$seconds" karvo_load "$kill_every"
