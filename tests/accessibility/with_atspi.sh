#!/usr/bin/env bash
# Runs a program with a screen reader's plumbing of its own: a private D-Bus session bus, the
# accessibility bus and the AT-SPI registry on it, all on the scenario display, all ended after.
# Usage: with_atspi.sh PROGRAM [ARGS...] (run under dbus-run-session by the caller's wrapper).
set -euo pipefail

if [ -z "${KARVO_INSIDE_SESSION_BUS:-}" ]; then
    export KARVO_INSIDE_SESSION_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

if [ -z "${KARVO_SCENARIO_DISPLAY:-}" ]; then
    echo "no scenario display (KARVO_SCENARIO_DISPLAY); run through ./test" >&2
    exit 1
fi
launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$launcher" ]; then
    echo "no $launcher (Debian at-spi2-core)" >&2
    exit 1
fi

DISPLAY=$KARVO_SCENARIO_DISPLAY "$launcher" --launch-immediately &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true; wait "$launcher_pid" 2>/dev/null || true' EXIT

# The accessibility bus is there once the launcher answers for it on the session bus.
for _ in $(seq 100); do
    if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
        break
    fi
    sleep 0.1
done
if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
    echo "the accessibility bus did not start" >&2
    exit 1
fi
# Reported to every program as on, as a running screen reader would.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
"$@"
