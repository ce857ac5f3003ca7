#!/usr/bin/env bash
# A primary and a streaming standby as two private PostgreSQL clusters, for the failover test.
#
#   standby_pair.sh start DIR      primary in DIR/primary (database karvo: schema and demo data),
#                                  standby in DIR/standby streaming from it; a commit returns once
#                                  it is on both (synchronous_standby_names)
#   standby_pair.sh stop-primary DIR   the primary ends at once, as in a crash (immediate)
#   standby_pair.sh promote DIR    the standby becomes the primary
#   standby_pair.sh stop DIR       both stop; DIR is removed
#
# Each cluster listens on a socket in its own folder (DIR/primary/run, DIR/standby/run) and on no
# TCP port; both use the default port number, which only names the socket file. Only the
# clusters' owner reaches them (socket folder 0700; root passes by its privilege). As root the
# servers run as the postgres user (initdb refuses root), which must be able to reach DIR.
set -euo pipefail

KARVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PG_BIN=${KARVO_PG_BIN:-/usr/lib/postgresql/15/bin}
ADMIN=karvo_admin
source "$KARVO_ROOT/scripts/server_library.sh"

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

log() { printf '[standby_pair] %s\n' "$*" >&2; }

sql() {  # sql SOCKET DATABASE STATEMENT...
    local sock=$1 db=$2; shift 2
    local args=() s
    for s in "$@"; do args+=(-c "$s"); done
    PGOPTIONS="-c client_min_messages=warning" "$PG_BIN/psql" -X -q -At -h "$sock" -U "$ADMIN" -d "$db" \
        -v ON_ERROR_STOP=1 "${args[@]}"
}

settings() {  # settings NAME SOCKET LIBRARY_DIR
    cat <<CONF
listen_addresses = ''
unix_socket_directories = '$2'
unix_socket_permissions = 0700
cluster_name = '$1'
timezone = 'America/Sao_Paulo'
log_timezone = 'America/Sao_Paulo'
max_connections = 40
shared_buffers = 16MB
jit = off
shared_preload_libraries = 'plpgsql'
dynamic_library_path = '$3:\$libdir'
# The test loses a server process, never the machine: the operating system keeps what was
# written. A commit still waits for the standby (synchronous_commit stays on).
fsync = off
full_page_writes = off
CONF
}

# Peer authentication on the socket, no trust, no TCP line: the operating-system user who started
# the pair connects as the logins the tests use; the servers' own user (postgres as root) as the
# login of the autonomous accounting records and, for replication only, as the admin (the
# standby's WAL receiver and the base backup run as it).
access() {  # access DATA
    local me server login
    me=$(id -un)
    server=$(as_owner id -un)
    printf '%s\n' "local replication all peer map=replicacao" "local all all peer map=karvo" \
        | as_owner tee "$1/pg_hba.conf" >/dev/null
    {
        for login in "$ADMIN" karvo_demo karvo_consulta; do echo "karvo $me $login"; done
        echo "karvo $server karvo_autonomo"
        echo "replicacao $me $ADMIN"
        echo "replicacao $server $ADMIN"
    } | as_owner tee "$1/pg_ident.conf" >/dev/null
}

start_cluster() {  # start_cluster FOLDER
    as_owner "$PG_BIN/pg_ctl" -D "$1/data" -l "$1/server.log" -w -t 60 -o "-c listen_addresses=''" start >/dev/null
}

cmd_start() {
    local dir=$1 p=$1/primary s=$1/standby
    mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir"; fi
    as_owner mkdir -p "$p/run" "$s/run"
    as_owner chmod 700 "$p/run" "$s/run"

    log "primary in $p"
    as_owner "$PG_BIN/initdb" -D "$p/data" -U "$ADMIN" --auth-local=peer --auth-host=reject -E UTF8 \
        --locale=C.UTF-8 >/dev/null
    karvo_server_library_build "$dir/lib"
    settings primary "$p/run" "$dir/lib" | as_owner tee -a "$p/data/postgresql.conf" >/dev/null
    access "$p/data"
    start_cluster "$p"
    sql "$p/run" postgres "CREATE DATABASE karvo"
    local f
    for f in "$KARVO_ROOT/database/install.sql" "$KARVO_ROOT/database/demo.sql"; do
        PGOPTIONS="-c client_min_messages=warning" "$PG_BIN/psql" -X -q -h "$p/run" -U "$ADMIN" -d karvo \
            -v ON_ERROR_STOP=1 -f "$f" >/dev/null
    done

    log "standby in $s"
    as_owner "$PG_BIN/pg_basebackup" -h "$p/run" -U "$ADMIN" -D "$s/data" -R -X stream -c fast
    as_owner sed -i -e '/^unix_socket_directories/d' -e '/^cluster_name/d' "$s/data/postgresql.conf"
    printf "unix_socket_directories = '%s'\ncluster_name = 'standby'\n" "$s/run" \
        | as_owner tee -a "$s/data/postgresql.conf" >/dev/null
    printf "primary_conninfo = 'host=%s user=%s application_name=standby'\n" "$p/run" "$ADMIN" \
        | as_owner tee -a "$s/data/postgresql.auto.conf" >/dev/null
    start_cluster "$s"

    # From now on a commit on the primary returns only once the standby has it.
    sql "$p/run" postgres "ALTER SYSTEM SET synchronous_standby_names = 'standby'" "SELECT pg_reload_conf()" >/dev/null
    local i state=
    for i in $(seq 1 100); do
        state=$(sql "$p/run" postgres "SELECT sync_state FROM pg_stat_replication WHERE application_name = 'standby'")
        if [ "$state" = sync ]; then break; fi
        sleep 0.1
    done
    if [ "$state" != sync ]; then
        log "the standby did not become synchronous (state: '${state:-none}')"
        return 1
    fi
    log "primary and synchronous standby up"
}

cmd_stop_primary() {
    as_owner "$PG_BIN/pg_ctl" -D "$1/primary/data" -m immediate -w stop >/dev/null
}

cmd_promote() {
    as_owner "$PG_BIN/pg_ctl" -D "$1/standby/data" -w -t 60 promote >/dev/null
}

cmd_stop() {
    local c
    for c in primary standby; do
        if [ -f "$1/$c/data/PG_VERSION" ]; then
            as_owner "$PG_BIN/pg_ctl" -D "$1/$c/data" -m immediate -w stop >/dev/null 2>&1 || true
        fi
    done
    rm -rf "$1"
}

case ${1:-} in
    start) cmd_start "$2" ;;
    stop-primary) cmd_stop_primary "$2" ;;
    promote) cmd_promote "$2" ;;
    stop) cmd_stop "$2" ;;
    *) echo "usage: $0 start|stop-primary|promote|stop DIR" >&2; exit 2 ;;
esac
