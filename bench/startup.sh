#!/usr/bin/env bash
# Start-up cost as a whole-process ratio: karvo-host from its start to the budget item window
# shown and saved (--screenshot), against a bare Qt program that shows, saves and closes a table
# window of the same size, and against the same bare program that also opens a plain database
# session on a thread of its own before showing (--with-session), the least any host with its own
# session pays. Usage: bench/startup.sh [RUNS]. Builds in Release mode, starts the private
# cluster and loads the demo database once; needs hyperfine.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/startup_setup.sh"

runs=${1:-30}
hyperfine --warmup 3 --runs "$runs" --export-json "$shots/startup.json" \
    -n "bare Qt table window" "$build/bench/bench_startup_bare_window $shots/bare.png" \
    -n "bare window and a plain session" "$build/bench/bench_startup_bare_window --with-session $shots/session.png" \
    -n "karvo-host to the budget item window" "$build/src/host/karvo-host --screenshot $shots/host.png"
python3 - "$shots/startup.json" <<'PY'
import json, statistics, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
bare = statistics.median(results["bare Qt table window"]["times"])
session = statistics.median(results["bare window and a plain session"]["times"])
host = statistics.median(results["karvo-host to the budget item window"]["times"])
print(f"medians: bare {bare * 1000:.1f} ms, bare with a session {session * 1000:.1f} ms, host {host * 1000:.1f} ms")
print(f"ratios: host/bare with a session {host / session:.2f} (target 1.2), host/bare {host / bare:.2f},"
      f" bare with a session/bare {session / bare:.2f}")
PY
