#!/usr/bin/env bash
# The budget item report through the module and the budget item window: Ctrl+P on the line of
# 5,000 items to the preview's first page, the print button to the PDF written, against the same
# pages drawn straight onto a PDF from the same statement, side by side.
# Usage: bench/item_report_window.sh [ROUNDS]. Builds bench_item_report_window, starts the private
# cluster and loads its database (install.sql, demo.sql and bench/item_report_window_items.sql) once.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"
karvo_bench_build bench_item_report_window
karvo_bench_database "${KARVO_BENCH_REPORT_WINDOW_DATABASE:-karvo_bench_report_window}" "a listed line of 5,000 items" \
    database/demo.sql bench/item_report_window_items.sql
QT_QPA_PLATFORM=offscreen "$build/bench/bench_item_report_window" "${1:-5}"
