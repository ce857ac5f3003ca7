# What the benchmarks' scripts share, sourced by them: the Release build of their programs and
# the private cluster with their database, loaded once. Expects nothing; sets $build.
KARVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$KARVO_ROOT/scripts/common.sh"

build=${KARVO_BENCH_BUILD:-$KARVO_ROOT/build-bench}

# karvo_bench_build TARGET...: the targets built in Release mode in $build.
karvo_bench_build() {
    local targets=() t
    for t in "$@"; do targets+=(--target "$t"); done
    cmake -S "$KARVO_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVO_BUILD_BENCH=ON >/dev/null
    cmake --build "$build" "${targets[@]}" >/dev/null
}

# karvo_bench_database NAME WHAT FILE...: the cluster started (stopped on exit) and NAME, unless
# it is there, made from install.sql and the files (WHAT says what they load); exported as
# KARVO_BENCH_DATABASE for the programs.
karvo_bench_database() {
    local name=$1 what=$2; shift 2
    karvo_cluster_start
    trap karvo_cluster_stop EXIT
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
