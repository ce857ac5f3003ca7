#!/usr/bin/env bash
# The dialect bridge's Oracle-exact operators against PostgreSQL's own, on the module's large
# statements: the one-shot list at 20,000 lines; the first page (before its totals and with them)
# and the rest at 200,000; the distribution detail and the report of a 5,000-item line.
# Usage: bench/bridge_native.sh [ROUNDS].
# Builds bench_bridge_native, starts the private cluster and loads karvo_list_20000 and
# karvo_list_200000 (install.sql, demo.sql, volume.sql) once; a database kept from before gets
# the current division (oracle_division.sql); the native operators' schema is made anew.
# KARVO_BENCH_EXPLAIN=1 prints each statement's plans, both ways, in place of the rounds.
set -euo pipefail
KARVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$KARVO_ROOT/scripts/common.sh"

rounds=${1:-5}
build=${KARVO_BENCH_BUILD:-$KARVO_ROOT/build-bench}
cmake -S "$KARVO_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "${KARVO_JOBS:-$(nproc)}" --target bench_bridge_native >/dev/null

karvo_cluster_start
trap karvo_cluster_stop EXIT
for n in 20000 200000; do
    if ! karvo_database_exists "karvo_list_$n"; then
        karvo_log "loading karvo_list_$n with $n lines"
        karvo_create_database "karvo_list_$n" "$KARVO_ROOT/database/demo.sql"
        psql -X -q -d "karvo_list_$n" -v ON_ERROR_STOP=1 -v linhas="$n" -f "$KARVO_ROOT/database/volume.sql" >/dev/null
    else
        psql -X -q -d "karvo_list_$n" -v ON_ERROR_STOP=1 -f "$KARVO_ROOT/database/oracle_division.sql" >/dev/null
    fi
    # The native side: twins of the bridge's "/" and "||" bound to PostgreSQL's own functions,
    # found first by the native session's search path.
    PGOPTIONS="-c client_min_messages=warning" psql -X -q -d "karvo_list_$n" -v ON_ERROR_STOP=1 >/dev/null <<'SQL'
BEGIN;
DROP SCHEMA IF EXISTS karvo_bench_native CASCADE;
CREATE SCHEMA karvo_bench_native;
GRANT USAGE ON SCHEMA karvo_bench_native TO PUBLIC;
CREATE OPERATOR karvo_bench_native./ (LEFTARG = numeric, RIGHTARG = numeric, FUNCTION = pg_catalog.numeric_div);
CREATE OPERATOR karvo_bench_native.|| (LEFTARG = text, RIGHTARG = text, FUNCTION = pg_catalog.textcat);
CREATE OPERATOR karvo_bench_native.|| (LEFTARG = text, RIGHTARG = anynonarray, FUNCTION = pg_catalog.textanycat);
CREATE OPERATOR karvo_bench_native.|| (LEFTARG = anynonarray, RIGHTARG = text, FUNCTION = pg_catalog.anytextcat);
COMMIT;
SQL
done
uptime
KARVO_BENCH_DATABASE=karvo_list_20000 "$build/bench/bench_bridge_native" "$rounds" list
KARVO_BENCH_DATABASE=karvo_list_200000 "$build/bench/bench_bridge_native" "$rounds" first-screen first-page rest detail report
uptime
