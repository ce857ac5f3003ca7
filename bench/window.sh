#!/usr/bin/env bash
# The budget item window on an X server of its own, each action from its real key to its rows
# painted, against psql running the statements the window sent, side by side. Usage:
# bench/window.sh [ROUNDS] [CASE...] (cases: first-screen sort scroll-end export export-xlsx detail copy;
# default all). KARVO_BENCH_LINES (default 200000) chooses the volume database, loaded once.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"
karvo_bench_build bench_window
karvo_bench_volume_database "${KARVO_BENCH_LINES:-200000}"
karvo_bench_display
rounds=${1:-5}
shift || true
"$build/bench/bench_window" "$rounds" "$@"
