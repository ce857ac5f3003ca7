#!/usr/bin/env bash
# PgBouncer in transaction mode in front of a private cluster, on a Unix socket only.
#
#   pgbouncer.sh start DIR PG_SOCKET_DIR
#       the pooler's socket in DIR/run (the default port number names the socket file), no TCP port. From the
#       environment: KARVO_POOL_MODE (transaction; session), KARVO_POOL_SIZE (server connections
#       per database and login, 10), KARVO_POOL_CLIENTS (clients at most, 2000),
#       KARVO_POOL_WAIT (seconds a client waits for a server connection, 30)
#   pgbouncer.sh stop DIR          stops it; DIR is removed
#
# Only the pooler's owner reaches its socket (folder 0700; root passes by its privilege). It
# logs in to the cluster through the cluster's socket with the login the client gave, as the
# operating-system user who started the cluster or, as root (pgbouncer refuses to run as root),
# as the pooler's own user, through the socket folder of that user's group beside
# PG_SOCKET_DIR (scripts/common.sh); the cluster decides who may log in (peer authentication),
# so the pooler checks no password (auth_type trust) and learns the logins from the cluster
# (auth_user).
set -euo pipefail

POOLER_USER=karvo-pooler

# The default port number: it only names the socket file, in a folder of the pooler's own, so
# clients reach the pooler by the folder alone, as they reach the cluster.
PORT=5432

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u "$POOLER_USER" -- "$@"; else "$@"; fi
}

log() { printf '[pgbouncer] %s\n' "$*" >&2; }

cmd_start() {
    local dir=$1 pg_socket=$2 mode=${KARVO_POOL_MODE:-transaction} pool=${KARVO_POOL_SIZE:-10}
    local clients=${KARVO_POOL_CLIENTS:-2000} wait=${KARVO_POOL_WAIT:-30}
    mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then
        if ! id -u "$POOLER_USER" >/dev/null 2>&1; then
            log "the pooler's user $POOLER_USER is missing: start the cluster first (scripts/common.sh)"
            return 1
        fi
        chown "$POOLER_USER:" "$dir"
        pg_socket="$(dirname "$pg_socket")/run-pooler"
    fi
    as_owner mkdir -p "$dir/run"
    as_owner chmod 700 "$dir" "$dir/run"
    as_owner tee "$dir/users.txt" >/dev/null <<USERS
"karvo_admin" ""
USERS
    as_owner tee "$dir/pgbouncer.ini" >/dev/null <<INI
[databases]
* = host=$pg_socket

[pgbouncer]
pool_mode = $mode
listen_addr =
listen_port = $PORT
unix_socket_dir = $dir/run
unix_socket_mode = 0700
auth_type = trust
auth_file = $dir/users.txt
auth_user = karvo_admin
default_pool_size = $pool
min_pool_size = 0
reserve_pool_size = 0
max_client_conn = $clients
max_db_connections = 0
query_wait_timeout = $wait
server_check_delay = 0
server_lifetime = 3600
server_idle_timeout = 60
# The test harness and psql send client_min_messages through PGOPTIONS.
ignore_startup_parameters = extra_float_digits, options
logfile = $dir/pgbouncer.log
pidfile = $dir/pgbouncer.pid
admin_users = karvo_admin
stats_users = karvo_admin
INI
    # The limit of open files bounds the clients (two descriptors each, with its server
    # connection): raised as far as the pooler's user may, in its own shell, since runuser's
    # session starts from the system's default limit again.
    as_owner sh -c 'ulimit -n "$(ulimit -Hn)" 2>/dev/null || true; exec /usr/sbin/pgbouncer -d -q "$0"' "$dir/pgbouncer.ini"
    local i
    for i in $(seq 1 100); do
        if [ -S "$dir/run/.s.PGSQL.$PORT" ]; then
            log "$mode pooling on $dir/run (pool $pool, clients $clients)"
            return 0
        fi
        sleep 0.1
    done
    log "pgbouncer did not start; its log:"
    cat "$dir/pgbouncer.log" >&2 || true
    return 1
}

cmd_stop() {
    local dir=$1 pid
    if [ -f "$dir/pgbouncer.pid" ]; then
        pid=$(cat "$dir/pgbouncer.pid")
        kill "$pid" 2>/dev/null || true
        local i
        for i in $(seq 1 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    rm -rf "$dir"
}

case ${1:-} in
    start) cmd_start "$2" "$3" ;;
    stop) cmd_stop "$2" ;;
    *) echo "usage: $0 start DIR PG_SOCKET_DIR | stop DIR" >&2; exit 2 ;;
esac
