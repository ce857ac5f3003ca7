#!/usr/bin/env bash
# Opens the 20,000-line budget list through the data layer and with psql, side by side.
# Usage: bench/list_open.sh [ROUNDS]. Builds bench_list_open, starts the private cluster and
# loads the volume database (install.sql, demo.sql, volume.sql) once.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"
karvo_bench_build bench_list_open
karvo_bench_database "${KARVO_BENCH_DATABASE:-karvo_bench}" "the volume data" database/demo.sql database/volume.sql
"$build/bench/bench_list_open" "${1:-10}"
