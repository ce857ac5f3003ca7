# What the start-up benches share, sourced by startup.sh and startup_race.sh: the Release build
# of the host, its module and the bare window, the private cluster with the demo database, the
# environment the three programs start in, and a folder for their pictures ($shots), removed with
# the cluster stopped on exit.
source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"
karvo_bench_build karvo-host karvo_item_orcamento bench_startup_bare_window

karvo_cluster_start
shots=$(mktemp -d)
trap 'rm -rf "$shots"; karvo_cluster_stop' EXIT
if ! karvo_database_exists karvo_demo; then
    karvo_log "loading the demo database"
    karvo_create_database karvo_demo "$KARVO_ROOT/database/demo.sql"
fi
export KARVO_DEMO_PGHOST=$PGHOST KARVO_DEMO_DATABASE=karvo_demo TZ=America/Sao_Paulo
export QT_QPA_PLATFORM=offscreen LANG=${LANG:-C.UTF-8}
# No installation settings: the demo database of this cluster.
export KARVO_SETTINGS=$build/bench/no-settings.conf
