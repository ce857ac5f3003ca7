# What the benchmarks' scripts share, sourced by them: the Release build of their programs, the
# private cluster with their database, loaded once, and the X server of the window benchmarks.
# Expects nothing; sets $build. KARVO_BENCH_KEEP_CLUSTER=1 (all.sh) leaves the cluster running
# at the end, for the next script.
KARVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$KARVO_ROOT/scripts/common.sh"

build=${KARVO_BENCH_BUILD:-$KARVO_ROOT/build-bench}

# What the script's end undoes, last first.
karvo_bench_exit_steps=()
karvo_bench_run_exit_steps() {
    local i
    for ((i = ${#karvo_bench_exit_steps[@]} - 1; i >= 0; i--)); do eval "${karvo_bench_exit_steps[i]}"; done
}
karvo_bench_at_exit() {
    karvo_bench_exit_steps+=("$1")
    trap karvo_bench_run_exit_steps EXIT
}

# karvo_bench_build TARGET...: the targets built in Release mode in $build.
karvo_bench_build() {
    local targets=() t
    for t in "$@"; do targets+=(--target "$t"); done
    cmake -S "$KARVO_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVO_BUILD_BENCH=ON >/dev/null
    cmake --build "$build" ${KARVO_JOBS:+-j "$KARVO_JOBS"} "${targets[@]}" >/dev/null
}

# karvo_bench_cluster: the cluster started, stopped on exit unless KARVO_BENCH_KEEP_CLUSTER=1.
karvo_bench_cluster() {
    karvo_cluster_start
    if [ "${KARVO_BENCH_KEEP_CLUSTER:-0}" != 1 ]; then karvo_bench_at_exit karvo_cluster_stop; fi
}

# karvo_bench_database NAME WHAT FILE...: the cluster started and NAME, unless it is there, made
# from install.sql and the files (WHAT says what they load); exported as KARVO_BENCH_DATABASE for
# the programs.
karvo_bench_database() {
    local name=$1 what=$2; shift 2
    karvo_bench_cluster
    export KARVO_BENCH_DATABASE=$name
    if ! karvo_database_exists "$KARVO_BENCH_DATABASE"; then
        karvo_log "loading $KARVO_BENCH_DATABASE with $what"
        local files=() f
        for f in "$@"; do files+=("$KARVO_ROOT/$f"); done
        karvo_create_database "$KARVO_BENCH_DATABASE" "${files[@]}"
    else
        # a database kept from before divides as a new one does
        psql -X -q -d "$KARVO_BENCH_DATABASE" -v ON_ERROR_STOP=1 -f "$KARVO_ROOT/database/oracle_division.sql" >/dev/null
    fi
}

# karvo_bench_volume_database LINES: karvo_list_LINES (demo data, then volume.sql with LINES
# lines in budget 900001), loaded once, as KARVO_BENCH_DATABASE and KARVO_BENCH_LINES.
karvo_bench_volume_database() {
    local lines=$1
    karvo_bench_cluster
    export KARVO_BENCH_DATABASE=karvo_list_$lines KARVO_BENCH_LINES=$lines
    if ! karvo_database_exists "$KARVO_BENCH_DATABASE"; then
        karvo_log "loading $KARVO_BENCH_DATABASE with $lines lines"
        karvo_create_database "$KARVO_BENCH_DATABASE" "$KARVO_ROOT/database/demo.sql"
        psql -X -q -d "$KARVO_BENCH_DATABASE" -v ON_ERROR_STOP=1 -v linhas="$lines" \
            -f "$KARVO_ROOT/database/volume.sql" >/dev/null
    fi
}

# karvo_bench_display: an X server and window manager of the script's own (those of the
# scenario tests), stopped on exit; exports KARVO_SCENARIO_DISPLAY.
karvo_bench_display() {
    source "$KARVO_ROOT/scripts/scenario_display.sh"
    local logs
    logs=$(mktemp -d /tmp/karvo-bench-display.XXXXXX)
    karvo_display_start "$logs"
    karvo_bench_at_exit "karvo_display_stop; rm -rf '$logs'"
}
