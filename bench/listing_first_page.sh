#!/usr/bin/env bash
# The generic listing of the 20,000-line budget through the module, from Ctrl+P on a list window
# to the preview's first page painted and to the whole PDF, against a one-page list and the
# strings straight onto a PDF. Usage: bench/listing_first_page.sh [ROUNDS]. Builds
# bench_listing_first_page, starts the private cluster and loads the volume database
# (install.sql, demo.sql, volume.sql) once.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"
karvo_bench_build bench_listing_first_page
karvo_bench_database "${KARVO_BENCH_DATABASE:-karvo_bench}" "the volume data" database/demo.sql database/volume.sql
uptime
QT_QPA_PLATFORM=offscreen "$build/bench/bench_listing_first_page" "${1:-5}"
