#!/usr/bin/env bash
# The budget item report of a line with 5,000 items against the same pages drawn straight onto a
# PDF from the same statement, side by side. Usage: bench/item_report.sh [ROUNDS]. Builds bench_item_report,
# starts the private cluster and loads its database (install.sql, demo.sql and
# bench/item_report_items.sql) once.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"
karvo_bench_build bench_item_report
karvo_bench_database "${KARVO_BENCH_REPORT_DATABASE:-karvo_bench_report}" "a line of 5,000 items" database/demo.sql bench/item_report_items.sql
QT_QPA_PLATFORM=offscreen "$build/bench/bench_item_report" "${1:-5}"
