#!/usr/bin/env bash
# A sheet of 20,000 commitments imported into one line against the same rows written as one
# multi-row insert through the data layer, side by side. Usage: bench/import.sh [ROUNDS]. Builds
# bench_import, starts the private cluster and loads the volume database (install.sql, demo.sql,
# volume.sql) once.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"
karvo_bench_build bench_import
karvo_bench_database "${KARVO_BENCH_DATABASE:-karvo_bench}" "the volume data" database/demo.sql database/volume.sql
QT_QPA_PLATFORM=offscreen "$build/bench/bench_import" "${1:-5}"
