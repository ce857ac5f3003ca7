# The module's C functions for the server (database/server: Oracle's division), sourced by the
# scripts that start clusters (expects $KARVO_ROOT), or run as `scripts/server_library.sh DIR`.
# KARVO_PG_BIN names the server's programs.
#
# karvo_server_library_build DIR: karvo_oracle.so built in DIR against the server's headers, and
# built again whenever the source, the flags or the server's version change. As root the library,
# and DIR when made here, belong to the postgres user, which the servers run as; nobody else
# writes there, since a server runs what it loads from there. A new build replaces the file by a rename: a running
# server's backends keep the one they loaded. A cluster finds it through dynamic_library_path.
karvo_server_library_build() {
    local dir=$1 src lib pg_config cflags sum
    src=$KARVO_ROOT/database/server/oracle_numbers.c
    lib=$dir/karvo_oracle.so
    pg_config=${KARVO_PG_BIN:-/usr/lib/postgresql/15/bin}/pg_config
    if [ ! -f "$("$pg_config" --includedir-server)/postgres.h" ]; then
        printf '[karvo] the server headers are missing: install postgresql-server-dev-15\n' >&2
        return 1
    fi
    read -r -a cflags <<<"$("$pg_config" --cflags) $("$pg_config" --cflags_sl) -Werror -I$("$pg_config" --includedir-server)"
    sum=$( { cat "$src"; echo "${cflags[*]}"; "$pg_config" --version; } | sha256sum | cut -d' ' -f1)
    if [ ! -d "$dir" ]; then
        mkdir -p "$dir"
        chmod 755 "$dir"
        if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir"; fi
    fi
    if [ -f "$lib" ] && [ "$(cat "$lib.sha256" 2>/dev/null)" = "$sum" ]; then return 0; fi
    printf '[karvo] building the server library %s\n' "$lib" >&2
    "$("$pg_config" --cc)" "${cflags[@]}" -shared -o "$lib.new" "$src"
    echo "$sum" >"$lib.sha256.new"
    chmod 755 "$lib.new"
    if [ "$(id -u)" -eq 0 ]; then chown postgres: "$lib.new" "$lib.sha256.new"; fi
    mv -f "$lib.new" "$lib"
    mv -f "$lib.sha256.new" "$lib.sha256"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    KARVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    karvo_server_library_build "${1:?usage: scripts/server_library.sh DIR}"
fi
