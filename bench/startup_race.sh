#!/usr/bin/env bash
# The start-up race of startup.sh run round by round: each round runs the bare window, the bare
# window with a plain session and karvo-host once each, in a rotated order, so that a change of the
# machine's load within the run touches all of them alike (hyperfine runs each program's rounds
# together). With OTHER_HOST, a karvo-host built elsewhere (say, from the commit before a change,
# its module beside it) races too, as "other". With RACES, the race runs that many times on one
# cluster and ends with how many met the target, the ratios' median and spread, and the load.
# Usage: bench/startup_race.sh [ROUNDS] [OTHER_HOST] [RACES].
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/startup_setup.sh"

uptime
python3 - "$build" "$shots" "${1:-30}" "${2:-}" "${3:-1}" <<'PY'
import os, statistics, subprocess, sys, time
build, shots, rounds, other, races = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], int(sys.argv[5])
target = 1.2
programs = {
    "bare": [f"{build}/bench/bench_startup_bare_window", f"{shots}/bare.png"],
    "session": [f"{build}/bench/bench_startup_bare_window", "--with-session", f"{shots}/session.png"],
    "host": [f"{build}/src/host/karvo-host", "--screenshot", f"{shots}/host.png"],
}
if other:
    programs["other"] = [other, "--screenshot", f"{shots}/other.png"]
names = list(programs)


def race():
    times = {name: [] for name in names}
    for round in range(rounds + 2):  # the first two warm the caches
        shift = round % len(names)
        for name in names[shift:] + names[:shift]:
            start = time.perf_counter()
            subprocess.run(programs[name], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if round >= 2:
                times[name].append((time.perf_counter() - start) * 1000)
    return {name: statistics.median(values) for name, values in times.items()}


ratios, loads = [], []
for number in range(races):
    median = race()
    ratio = median["host"] / median["session"]
    ratios.append(ratio)
    loads.append(os.getloadavg()[0])
    print("medians: " + ", ".join(f"{name} {value:.1f} ms" for name, value in median.items()))
    line = f"ratios: host/bare with a session {ratio:.2f} (target {target})"
    if other:
        line += (f", other/bare with a session {median['other'] / median['session']:.2f},"
                 f" host/other {median['host'] / median['other']:.3f}")
    print(line, flush=True)
if races > 1:
    met = sum(ratio <= target for ratio in ratios)
    print(f"{met} of {races} races within {target}; host/bare with a session: median {statistics.median(ratios):.2f},"
          f" {min(ratios):.2f} to {max(ratios):.2f}; load average (1 min) {min(loads):.1f} to {max(loads):.1f}")
PY
uptime
