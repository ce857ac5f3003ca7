#!/usr/bin/env bash
# Shared set-up for ./run and ./test: packages, build, the private PostgreSQL cluster.
# Sourced, not run. Expects $KARVO_ROOT to be the repository root.

set -euo pipefail

KARVO_PG_BIN=${KARVO_PG_BIN:-/usr/lib/postgresql/15/bin}
KARVO_PG_ADMIN=karvo_admin

karvo_log() { printf '[karvo] %s\n' "$*" >&2; }

karvo_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Debian packages the project builds, tests and runs with.
KARVO_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-psql libqt6sql6-odbc libgl-dev
    qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools qt6-translations-l10n
    postgresql-15 postgresql-client-15 postgresql-15-orafce
    # Oracle's division as a C function of the server (database/server), built against its headers.
    postgresql-server-dev-15
    odbc-postgresql unixodbc unixodbc-dev
    googletest libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    fonts-dejavu-core hyperfine poppler-utils
    # The reports are laid out in Arial: Liberation Sans has its metrics, so titles fit their boxes.
    fonts-liberation
    # The year chart: Qt Charts, and the OpenGL development files its CMake package needs.
    qt6-charts-dev libqt6opengl6-dev
    # Spreadsheet export, and the reader its tests check the files with.
    libxlsxwriter-dev python3-openpyxl
    # Importing a sheet: the workbook's package read with libzip, its parts with Qt's XML reader.
    libzip-dev
    # The scenario tests: an X server, a window manager and real input through the server.
    xvfb openbox xdotool libxcb1-dev
    # The screen reader's view in tests: a session bus, the AT-SPI registry and a client of it.
    dbus at-spi2-core python3-pyatspi
    # Printing on a printer: a print server of the test's own.
    cups-daemon cups-client
    # The users' locales, compiled, so that tests run under them (karvo_ensure_locales).
    locales
    # Transaction pooling in front of the cluster (scripts/pgbouncer.sh).
    pgbouncer
    # The failover test's high-availability cluster (scripts/patroni_cluster.sh).
    patroni etcd-server
)

karvo_ensure_packages() {
    local missing=()
    local p
    for p in "${KARVO_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then return 0; fi
    karvo_log "installing: ${missing[*]}"
    karvo_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    karvo_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The locales the users work in, each test program runs under one of them (CMakeLists.txt):
# compiled into the system's archive once; a machine that has them is left alone.
KARVO_LOCALES=(pt_BR.UTF-8 es_ES.UTF-8 en_US.UTF-8)

karvo_ensure_locales() {
    local l missing=()
    for l in "${KARVO_LOCALES[@]}"; do
        # locale -a spells pt_BR.UTF-8 as pt_BR.utf8.
        if ! locale -a 2>/dev/null | grep -qix "${l%%.*}.utf8"; then missing+=("$l"); fi
    done
    if [ ${#missing[@]} -eq 0 ]; then return 0; fi
    karvo_log "compiling the locales: ${missing[*]}"
    for l in "${missing[@]}"; do
        karvo_as_root localedef -i "${l%%.*}" -c -f UTF-8 -A /usr/share/locale/locale.alias "$l"
    done
}

# karvo_build DIR [cmake options...]; KARVO_BUILD_TARGETS (an array), when set, names the only
# targets to build.
karvo_build() {
    local dir=$1; shift
    cmake -S "$KARVO_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    local targets=()
    if [ -n "${KARVO_BUILD_TARGETS+x}" ]; then
        local t
        for t in "${KARVO_BUILD_TARGETS[@]}"; do targets+=(--target "$t"); done
    fi
    cmake --build "$dir" --parallel "${KARVO_JOBS:-$(nproc)}" "${targets[@]}"
}

# ---------------------------------------------------------------------------
# Private cluster: data and socket live under .pg/ in the repository; no TCP.
# As root the server runs as the postgres system user (initdb refuses root).
#
# The cluster of ./run holds what a user types and keeps PostgreSQL's durability settings.
# ./test sets KARVO_PG_THROWAWAY=1 and its own folder: a cluster made anew for tests may lose
# everything on a crash, so it runs without fsync, synchronous commit and full page writes.

KARVO_PG_DIR=${KARVO_PG_DIR:-$KARVO_ROOT/.pg}
KARVO_PG_THROWAWAY=${KARVO_PG_THROWAWAY:-0}
KARVO_PG_NO_DURABILITY=(fsync synchronous_commit full_page_writes)

# Clusters made by earlier versions of these scripts carry the three settings switched off in
# postgresql.conf; a cluster that keeps data gets them back.
karvo_cluster_restore_durability() {
    local conf=$1/postgresql.conf s
    for s in "${KARVO_PG_NO_DURABILITY[@]}"; do
        if grep -qE "^\s*$s\s*=\s*off" "$conf"; then
            karvo_log "switching $s back on in $conf"
            karvo_pg sed -i -E "/^\s*$s\s*=\s*off/d" "$conf"
        fi
    done
}

karvo_cluster_start_options() {
    # PL/pgSQL loaded once by the server rather than by every new session on its first call:
    # the host's session is set up while the module loads, and should be ready first.
    # The socket answers its owner only, whatever an older postgresql.conf says.
    # No TCP port, whatever an older postgresql.conf says: the socket is the only way in.
    local s opts=("-c shared_preload_libraries=plpgsql" "-c unix_socket_permissions=0700" "-c listen_addresses=''")
    if [ "$(id -u)" -eq 0 ]; then
        # A second socket in a folder that the pooler's group reaches; the first folder stays
        # closed to everyone but the server's user.
        opts=("-c shared_preload_libraries=plpgsql" "-c listen_addresses=''"
              "-c unix_socket_directories=$KARVO_PG_DIR/run,$(karvo_pooler_socket_dir)"
              "-c unix_socket_group=$KARVO_POOLER_USER" "-c unix_socket_permissions=0770")
    fi
    if [ "$KARVO_PG_THROWAWAY" = 1 ]; then
        for s in "${KARVO_PG_NO_DURABILITY[@]}"; do opts+=("-c $s=off"); done
    fi
    echo "${opts[*]}"
}

# The module's server library (scripts/server_library.sh) in a folder of the cluster.
source "$KARVO_ROOT/scripts/server_library.sh"
karvo_server_library_dir() { echo "$KARVO_PG_DIR/lib"; }
# Built, and named in the cluster's configuration (a server started by hand or by a test finds it
# too; a running server takes it at the reload that follows).
karvo_server_library() {
    local conf=$KARVO_PG_DIR/data/postgresql.conf
    karvo_server_library_build "$(karvo_server_library_dir)"
    karvo_pg sed -i '/^dynamic_library_path = /d' "$conf"
    echo "dynamic_library_path = '$(karvo_server_library_dir):\$libdir'" | karvo_pg tee -a "$conf" >/dev/null
}

# The logins the scripts, the host and the tests connect as.
KARVO_PG_LOGINS=("$KARVO_PG_ADMIN" karvo_demo karvo_consulta)

# As root the connection pooler in front of the cluster (scripts/pgbouncer.sh) runs as an
# operating-system user of its own, since pgbouncer refuses to run as root and the server's user
# gets no login of the module; it reaches the cluster through a socket folder of its group.
KARVO_POOLER_USER=karvo-pooler

karvo_pooler_socket_dir() { echo "$KARVO_PG_DIR/run-pooler"; }

# As root: the pooler's user and group, the server's user in that group (so that the server may
# give the pooler's socket to it).
karvo_ensure_pooler_user() {
    [ "$(id -u)" -eq 0 ] || return 0
    if ! id -u "$KARVO_POOLER_USER" >/dev/null 2>&1; then
        useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
            "$KARVO_POOLER_USER"
    fi
    if ! id -nG postgres | tr ' ' '\n' | grep -qx "$KARVO_POOLER_USER"; then
        usermod -aG "$KARVO_POOLER_USER" postgres
    fi
}

# Who gets in: the operating-system user who started the cluster, as the logins above, through
# the socket only (peer authentication, the kernel's word for who connects; an ident map names
# the logins). No trust, no TCP line. The server's own operating-system user gets the one login
# of the autonomous accounting records (database/install.sql), which may only insert them: as
# root that user is postgres, which other clusters of the machine run as too.
karvo_cluster_write_access() {
    local data=$1 me server login
    me=$(id -un)
    server=$(karvo_pg id -un)
    {
        echo "# Written by scripts/common.sh at every start; edits are lost."
        echo "# TYPE  DATABASE     USER  METHOD"
        echo "local   all          all   peer map=karvo"
        echo "local   replication  all   peer map=karvo"
    } | karvo_pg tee "$data/pg_hba.conf" >/dev/null
    {
        echo "# Written by scripts/common.sh at every start; edits are lost."
        echo "# MAP   SYSTEM-USER  DATABASE-USER"
        for login in "${KARVO_PG_LOGINS[@]}"; do echo "karvo   $me   $login"; done
        if [ "$(id -u)" -eq 0 ]; then
            for login in "${KARVO_PG_LOGINS[@]}"; do echo "karvo   $KARVO_POOLER_USER   $login"; done
        fi
        echo "karvo   $server   karvo_autonomo"
    } | karvo_pg tee "$data/pg_ident.conf" >/dev/null
}

karvo_pg_user_prefix() {
    if [ "$(id -u)" -eq 0 ]; then echo "runuser -u postgres --"; fi
}

karvo_pg() {
    # Runs a server-side command as the cluster's owner.
    # shellcheck disable=SC2046
    $(karvo_pg_user_prefix) "$@"
}

karvo_cluster_start() {
    local data=$KARVO_PG_DIR/data sock=$KARVO_PG_DIR/run
    mkdir -p "$KARVO_PG_DIR"
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres:postgres "$KARVO_PG_DIR"
        # The server user must be able to reach the folder.
        if ! runuser -u postgres -- test -x "$KARVO_PG_DIR"; then
            karvo_log "the postgres user cannot reach $KARVO_PG_DIR; set KARVO_PG_DIR to a reachable folder"
            return 1
        fi
    fi
    if [ ! -f "$data/PG_VERSION" ]; then
        karvo_log "creating the private PostgreSQL cluster in $data"
        karvo_pg mkdir -p "$data" "$sock"
        karvo_pg chmod 700 "$data"
        karvo_pg "$KARVO_PG_BIN/initdb" -D "$data" -U "$KARVO_PG_ADMIN" --auth-local=peer --auth-host=reject \
            -E UTF8 --locale=C.UTF-8 >/dev/null
        karvo_pg tee -a "$data/postgresql.conf" >/dev/null <<CONF
listen_addresses = ''
unix_socket_directories = '$sock'
unix_socket_permissions = 0700
timezone = 'America/Sao_Paulo'
log_timezone = 'America/Sao_Paulo'
max_connections = 100
jit = off
CONF
    fi
    karvo_pg mkdir -p "$sock"
    # The socket's folder is closed to everyone but the server's user (as root the server runs as
    # the postgres user, and root reaches its folder all the same); inside, peer authentication.
    karvo_pg chmod 700 "$sock"
    if [ "$(id -u)" -eq 0 ]; then
        karvo_ensure_pooler_user
        karvo_pg mkdir -p "$(karvo_pooler_socket_dir)"
        chgrp "$KARVO_POOLER_USER" "$(karvo_pooler_socket_dir)"
        chmod 750 "$(karvo_pooler_socket_dir)"
    fi
    karvo_cluster_write_access "$data"
    karvo_server_library
    export PGHOST=$sock PGUSER=$KARVO_PG_ADMIN
    unset PGPORT PGPASSWORD PGSERVICE
    if karvo_pg "$KARVO_PG_BIN/pg_ctl" -D "$data" status >/dev/null 2>&1; then
        # A cluster started before: the new access rules at once, and a restart unless it was
        # started with TCP off (postmaster.opts holds the options it was started with).
        karvo_pg "$KARVO_PG_BIN/pg_ctl" -D "$data" reload >/dev/null
        if ! grep -q '"listen_addresses="' "$data/postmaster.opts" 2>/dev/null \
            || { [ "$(id -u)" -eq 0 ] && ! grep -q 'unix_socket_group' "$data/postmaster.opts" 2>/dev/null; }; then
            karvo_log "restarting the running cluster with its TCP port closed"
            karvo_pg "$KARVO_PG_BIN/pg_ctl" -D "$data" -m fast -w stop >/dev/null
        fi
    fi
    if ! karvo_pg "$KARVO_PG_BIN/pg_ctl" -D "$data" status >/dev/null 2>&1; then
        if [ "$KARVO_PG_THROWAWAY" != 1 ]; then karvo_cluster_restore_durability "$data"; fi
        karvo_pg "$KARVO_PG_BIN/pg_ctl" -D "$data" -l "$KARVO_PG_DIR/server.log" -w -t 60 \
            -o "$(karvo_cluster_start_options)" start >/dev/null
    fi
}

karvo_cluster_stop() {
    local data=$KARVO_PG_DIR/data
    if [ -f "$data/PG_VERSION" ]; then
        karvo_pg "$KARVO_PG_BIN/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true
    fi
}

# karvo_create_database NAME [sql files...]: drops and creates NAME, installs the schema, then the files.
karvo_create_database() {
    local name=$1; shift
    PGOPTIONS="-c client_min_messages=warning" psql -X -q -d postgres -v ON_ERROR_STOP=1 -c "DROP DATABASE IF EXISTS \"$name\" WITH (FORCE)" \
         -c "CREATE DATABASE \"$name\"" >/dev/null
    psql -X -q -d "$name" -v ON_ERROR_STOP=1 -f "$KARVO_ROOT/database/install.sql" >/dev/null
    local f
    for f in "$@"; do
        psql -X -q -d "$name" -v ON_ERROR_STOP=1 -f "$f" >/dev/null
    done
}

karvo_database_exists() {
    [ "$(psql -X -At -d postgres -c "SELECT 1 FROM pg_database WHERE datname = '$1'")" = 1 ]
}
