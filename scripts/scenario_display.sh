#!/usr/bin/env bash
# The scenario tests' own X server (Xvfb) and window manager (openbox), on a display number that
# the server picks itself among the free ones, so that several checkouts can run ./test at once.
# Sourced by ./test, not run. Only the scenario tests see the display (KARVO_SCENARIO_DISPLAY).

KARVO_XVFB_PID=
KARVO_WM_PID=

# karvo_display_start LOG_DIR: starts both and exports KARVO_SCENARIO_DISPLAY.
karvo_display_start() {
    local logs=$1 number_file waited=0
    mkdir -p "$logs"
    number_file=$(mktemp)
    # -displayfd: the server takes the first free display and writes its number once it is ready.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" >"$logs/xvfb.log" 2>&1 &
    KARVO_XVFB_PID=$!
    while [ ! -s "$number_file" ]; do
        if ! kill -0 "$KARVO_XVFB_PID" 2>/dev/null || [ $waited -ge 200 ]; then
            karvo_log "the X server for the scenario tests did not start (see $logs/xvfb.log)"
            rm -f "$number_file"
            return 1
        fi
        sleep 0.05
        waited=$((waited + 1))
    done
    export KARVO_SCENARIO_DISPLAY=":$(tr -dc 0-9 <"$number_file")"
    rm -f "$number_file"
    # The system's set-up without the minimise animation: a window being brought back is drawn
    # as its title bar alone for a moment, and a click meant for it lands on that bar instead.
    local rc=/etc/xdg/openbox/rc.xml config=()
    if [ -r "$rc" ]; then
        sed 's#<animateIconify>yes</animateIconify>#<animateIconify>no</animateIconify>#' "$rc" >"$logs/openbox-rc.xml"
        config=(--config-file "$logs/openbox-rc.xml")
    fi
    DISPLAY=$KARVO_SCENARIO_DISPLAY openbox --sm-disable "${config[@]}" >"$logs/openbox.log" 2>&1 &
    KARVO_WM_PID=$!
    karvo_log "scenario display $KARVO_SCENARIO_DISPLAY (Xvfb $KARVO_XVFB_PID, openbox $KARVO_WM_PID)"
}

karvo_display_stop() {
    local pid
    for pid in $KARVO_WM_PID $KARVO_XVFB_PID; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    KARVO_WM_PID=
    KARVO_XVFB_PID=
}

# True when the tests that ctest would run with ARGS include scenario tests.
karvo_scenario_tests_selected() {
    local build=$1; shift
    local count
    count=$(ctest --test-dir "$build" -N -L scenario "$@" 2>/dev/null | sed -n 's/^Total Tests: *//p')
    [ "${count:-0}" -gt 0 ]
}
