#!/usr/bin/env bash
# The generic listing of the 20,000-line budget: first page, whole PDF, memory.
# Usage: bench/listing.sh [ROUNDS]. Builds bench_listing, starts the private cluster and
# loads the volume database (install.sql, demo.sql, volume.sql) once.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"
karvo_bench_build bench_listing
karvo_bench_database "${KARVO_BENCH_DATABASE:-karvo_bench}" "the volume data" database/demo.sql database/volume.sql
QT_QPA_PLATFORM=offscreen "$build/bench/bench_listing" "${1:-3}"
