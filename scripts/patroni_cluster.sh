#!/usr/bin/env bash
# A three-node Patroni cluster with etcd, all on loopback, for the failover test.
#
#   patroni_cluster.sh start DIR     etcd and three Patroni nodes (PostgreSQL 15) in DIR; ports
#                                    chosen free at run time; synchronous_mode_strict; database
#                                    karvo with the schema and demo data on the primary. Writes
#                                    DIR/cluster.env (ports, password file) for the caller.
#   patroni_cluster.sh primary DIR   the port of the node that takes writes now (waits up to 90 s)
#   patroni_cluster.sh healthy DIR   waits (up to 90 s) for a primary and a synchronous standby
#   patroni_cluster.sh kill-primary DIR   kill -9 of the primary's postmaster
#   patroni_cluster.sh kill-node DIR      kill -9 of the primary's Patroni and postmaster
#   patroni_cluster.sh stop DIR      stops everything it started; DIR is removed
#   patroni_cluster.sh run COMMAND...   start in a temporary folder, COMMAND, stop (however it ends)
#
# Logins on TCP need a password: one made at start, kept in DIR/pgpass (0600, the caller points
# PGPASSFILE at it), never printed. As root, etcd, Patroni and PostgreSQL run as the postgres
# user, which must be able to reach DIR.
set -euo pipefail

KARVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PG_BIN=${KARVO_PG_BIN:-/usr/lib/postgresql/15/bin}
ADMIN=karvo_admin
NODES=(node1 node2 node3)
source "$KARVO_ROOT/scripts/server_library.sh"

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

log() { printf '[patroni_cluster] %s\n' "$*" >&2; }

# N free TCP ports on loopback, held open together so that none is given twice.
free_ports() {
    python3 - "$1" <<'PY'
import socket, sys
held = []
for _ in range(int(sys.argv[1])):
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    held.append(s)
print(" ".join(str(s.getsockname()[1]) for s in held))
PY
}

load_env() {
    # shellcheck disable=SC1091
    source "$1/cluster.env"
}

# The node's REST answer to GET PATH (200 or not), quietly.
rest_ok() {  # rest_ok PORT PATH
    python3 - "$1" "$2" <<'PY'
import sys, urllib.request
try:
    urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}{sys.argv[2]}", timeout=1)
except Exception:
    sys.exit(1)
PY
}

sql() {  # sql PORT DATABASE STATEMENT
    PGPASSFILE=$DIR/pgpass PGOPTIONS="-c client_min_messages=warning" "$PG_BIN/psql" -X -q -At \
        -h 127.0.0.1 -p "$1" -U "$ADMIN" -d "$2" -v ON_ERROR_STOP=1 -c "$3"
}

node_config() {  # node_config NAME PG_PORT REST_PORT
    local name=$1 folder=$DIR/$1
    cat <<YAML
scope: karvo
name: $name
log:
  dir: $folder
  level: WARNING
restapi:
  listen: 127.0.0.1:$3
  connect_address: 127.0.0.1:$3
etcd3:
  hosts: 127.0.0.1:$ETCD_CLIENT
bootstrap:
  dcs:
    ttl: 20
    loop_wait: 1
    retry_timeout: 5
    maximum_lag_on_failover: 1048576
    # A commit returns once a standby has it, and never without one: a new primary holds
    # every committed transaction.
    synchronous_mode: true
    synchronous_mode_strict: true
    postgresql:
      use_pg_rewind: true
      parameters:
        max_connections: 60
        shared_buffers: 16MB
        jit: 'off'
        wal_log_hints: 'on'
        timezone: America/Sao_Paulo
        log_timezone: America/Sao_Paulo
        shared_preload_libraries: plpgsql
  initdb:
    - encoding: UTF8
    - locale: C.UTF-8
  pg_hba:
    - local all all trust
    - host replication replicator 127.0.0.1/32 scram-sha-256
    - host all all 127.0.0.1/32 scram-sha-256
postgresql:
  listen: 127.0.0.1:$2
  connect_address: 127.0.0.1:$2
  data_dir: $folder/data
  bin_dir: $PG_BIN
  pgpass: $folder/patroni.pgpass
  authentication:
    superuser:
      username: $ADMIN
      password: '$PASSWORD'
    replication:
      username: replicator
      password: '$PASSWORD'
  parameters:
    unix_socket_directories: '$folder/run'
    dynamic_library_path: '$DIR/lib:\$libdir'
    unix_socket_permissions: '0700'
    # The test loses a server process, never the machine: the operating system keeps what was
    # written. A commit still waits for the synchronous standby.
    fsync: 'off'
    full_page_writes: 'on'
YAML
}

cmd_start() {
    mkdir -p "$DIR"
    if [ "$(id -u)" -eq 0 ]; then chown postgres: "$DIR"; fi
    as_owner chmod 700 "$DIR"
    read -r ETCD_CLIENT ETCD_PEER P1 P2 P3 R1 R2 R3 <<<"$(free_ports 8)"
    PASSWORD=$(python3 -c 'import secrets; print(secrets.token_hex(16))')
    as_owner touch "$DIR/pgpass"
    as_owner chmod 600 "$DIR/pgpass"
    printf '127.0.0.1:*:*:*:%s\n' "$PASSWORD" | as_owner tee "$DIR/pgpass" >/dev/null
    karvo_server_library_build "$DIR/lib"
    PG_PORTS=("$P1" "$P2" "$P3")
    REST_PORTS=("$R1" "$R2" "$R3")
    as_owner tee "$DIR/cluster.env" >/dev/null <<ENV
ETCD_CLIENT=$ETCD_CLIENT
PG_PORTS=($P1 $P2 $P3)
REST_PORTS=($R1 $R2 $R3)
ENV
    log "etcd on 127.0.0.1:$ETCD_CLIENT"
    as_owner mkdir -p "$DIR/etcd"
    as_owner chmod 700 "$DIR/etcd"
    as_owner sh -c 'echo $$ >"$0"; exec "$@"' "$DIR/etcd/pid" etcd --name karvo --data-dir "$DIR/etcd/data" \
        --listen-client-urls "http://127.0.0.1:$ETCD_CLIENT" --advertise-client-urls "http://127.0.0.1:$ETCD_CLIENT" \
        --listen-peer-urls "http://127.0.0.1:$ETCD_PEER" --initial-advertise-peer-urls "http://127.0.0.1:$ETCD_PEER" \
        --initial-cluster "karvo=http://127.0.0.1:$ETCD_PEER" --log-level error \
        >"$DIR/etcd/etcd.log" 2>&1 </dev/null &
    local i
    for i in $(seq 1 100); do
        if rest_ok "$ETCD_CLIENT" /health; then break; fi
        sleep 0.1
    done

    local n ports=("$P1" "$P2" "$P3") rests=("$R1" "$R2" "$R3")
    for i in 0 1 2; do
        n=${NODES[$i]}
        as_owner mkdir -p "$DIR/$n/run"
        as_owner chmod 700 "$DIR/$n" "$DIR/$n/run"
        node_config "$n" "${ports[$i]}" "${rests[$i]}" | as_owner tee "$DIR/$n/patroni.yml" >/dev/null
        as_owner chmod 600 "$DIR/$n/patroni.yml"
        as_owner sh -c 'echo $$ >"$0"; exec "$@"' "$DIR/$n/patroni.pid" patroni "$DIR/$n/patroni.yml" \
            >"$DIR/$n/patroni.out" 2>&1 </dev/null &
        if [ "$i" = 0 ]; then
            # The first node bootstraps the cluster; the others copy it.
            wait_primary >/dev/null
        fi
    done
    cmd_healthy
    local primary
    primary=$(wait_primary)
    sql "$primary" postgres "CREATE DATABASE karvo"
    local f
    for f in "$KARVO_ROOT/database/install.sql" "$KARVO_ROOT/database/demo.sql"; do
        PGPASSFILE=$DIR/pgpass PGOPTIONS="-c client_min_messages=warning" "$PG_BIN/psql" -X -q \
            -h 127.0.0.1 -p "$primary" -U "$ADMIN" -d karvo -v ON_ERROR_STOP=1 -f "$f" >/dev/null
    done
    # The module's login gets the cluster's password too (scram on TCP).
    sql "$primary" karvo "ALTER ROLE karvo_demo PASSWORD '$PASSWORD'" >/dev/null
    log "primary on 127.0.0.1:$primary, two standbys, one synchronous"
}

# The port of the node that answers /primary (200 from the leader only).
wait_primary() {
    local i k
    for i in $(seq 1 900); do
        for k in 0 1 2; do
            if [ -n "${REST_PORTS[$k]:-}" ] && rest_ok "${REST_PORTS[$k]}" /primary; then
                echo "${PG_PORTS[$k]}"
                return 0
            fi
        done
        sleep 0.1
    done
    log "no primary after 90 s"
    return 1
}

# A primary, and a standby that the cluster itself (its sync key in etcd, as Patroni's REST
# answers it) holds for synchronous: the only kind a failover may promote.
cmd_healthy() {
    local i k j
    for i in $(seq 1 900); do
        for k in 0 1 2; do
            if rest_ok "${REST_PORTS[$k]}" /primary; then
                for j in 0 1 2; do
                    if [ "$j" != "$k" ] && rest_ok "${REST_PORTS[$j]}" /sync; then return 0; fi
                done
            fi
        done
        sleep 0.1
    done
    log "no primary with a synchronous standby after 90 s"
    return 1
}

cmd_kill_primary() {
    local port k
    port=$(wait_primary)
    for k in 0 1 2; do
        if [ "${PG_PORTS[$k]}" = "$port" ]; then
            kill -9 "$(head -1 "$DIR/${NODES[$k]}/data/postmaster.pid")"
            log "killed the postmaster of ${NODES[$k]} (127.0.0.1:$port)"
            return 0
        fi
    done
    return 1
}

# The primary's whole node lost: its Patroni first, then its postmaster, both kill -9; the
# leader key runs out (ttl) and a standby is promoted.
cmd_kill_node() {
    local port k
    port=$(wait_primary)
    for k in 0 1 2; do
        if [ "${PG_PORTS[$k]}" = "$port" ]; then
            kill -9 "$(cat "$DIR/${NODES[$k]}/patroni.pid")"
            kill -9 "$(head -1 "$DIR/${NODES[$k]}/data/postmaster.pid")"
            log "killed Patroni and the postmaster of ${NODES[$k]} (127.0.0.1:$port)"
            return 0
        fi
    done
    return 1
}

cmd_stop() {
    local n pid
    for n in "${NODES[@]}"; do
        if [ -f "$DIR/$n/patroni.pid" ]; then
            pid=$(cat "$DIR/$n/patroni.pid")
            kill "$pid" 2>/dev/null || true
        fi
    done
    for n in "${NODES[@]}"; do
        if [ -f "$DIR/$n/patroni.pid" ]; then
            pid=$(cat "$DIR/$n/patroni.pid")
            local i
            for i in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
            kill -9 "$pid" 2>/dev/null || true
        fi
        # A postmaster Patroni left behind.
        if [ -f "$DIR/$n/data/postmaster.pid" ]; then
            as_owner "$PG_BIN/pg_ctl" -D "$DIR/$n/data" -m immediate -w stop >/dev/null 2>&1 || true
        fi
    done
    if [ -f "$DIR/etcd/pid" ]; then
        pid=$(cat "$DIR/etcd/pid")
        kill "$pid" 2>/dev/null || true
        for i in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    fi
    rm -rf "$DIR"
}

# run COMMAND...: a cluster in a temporary folder for COMMAND, which finds it in
# KARVO_PATRONI_DIR; stopped and removed however COMMAND ends.
cmd_run() {
    DIR=$(mktemp -d "${TMPDIR:-/tmp}/karvo-patroni.XXXXXX")
    trap 'cmd_stop' EXIT
    trap 'exit 1' INT TERM
    cmd_start
    load_env "$DIR"
    local status=0
    KARVO_PATRONI_DIR=$DIR PGPASSFILE=$DIR/pgpass "$@" || status=$?
    return $status
}

if [ "${1:-}" = run ]; then shift; cmd_run "$@"; exit; fi
DIR=${2:-}
if [ -z "$DIR" ]; then echo "usage: $0 start|primary|healthy|kill-primary|stop DIR, or run COMMAND..." >&2; exit 2; fi
if [ "$1" != start ] && [ -f "$DIR/cluster.env" ]; then load_env "$DIR"; fi
case $1 in
    start) cmd_start ;;
    primary) wait_primary ;;
    healthy) cmd_healthy ;;
    kill-primary) cmd_kill_primary ;;
    kill-node) cmd_kill_node ;;
    stop) cmd_stop ;;
    *) echo "usage: $0 start|primary|healthy|kill-primary|stop DIR" >&2; exit 2 ;;
esac
