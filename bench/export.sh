#!/usr/bin/env bash
# The 20,000-line budget list exported to XLSX and CSV against the time the list takes to open
# in the budget item window, side by side. Usage: bench/export.sh [ROUNDS]. Builds bench_export,
# starts the private cluster and loads the volume database (install.sql, demo.sql, volume.sql)
# once.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"
karvo_bench_build bench_export
karvo_bench_database "${KARVO_BENCH_DATABASE:-karvo_bench}" "the volume data" database/demo.sql database/volume.sql
QT_QPA_PLATFORM=offscreen "$build/bench/bench_export" "${1:-10}"
