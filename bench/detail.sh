#!/usr/bin/env bash
# The distribution detail's re-read (5,000 items) and the commitment search (50,000 commitments)
# through the data layer and with psql, side by side.
# Usage: bench/detail.sh [ROUNDS]. Builds bench_detail, starts the private cluster and
# loads the volume database (install.sql, demo.sql, volume.sql) once.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"
karvo_bench_build bench_detail
karvo_bench_database "${KARVO_BENCH_DATABASE:-karvo_bench_detail}" "the volume data" database/demo.sql database/volume.sql
"$build/bench/bench_detail" "${1:-10}"
