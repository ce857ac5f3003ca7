#!/usr/bin/env python3
"""Prints, as JSON, what a screen reader reads of one window of a running program: every node of
the window's accessible tree with its role, name, description and states, as the AT-SPI registry
hands them out. Usage: atspi_tree.py PID TITLE. Exits 2 when the registry lists no application
of PID, 3 when the application has no showing window named TITLE."""
import json
import sys
import time

import pyatspi

WANTED_STATES = {
    pyatspi.STATE_FOCUSABLE: "focusable",
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_SHOWING: "showing",
    pyatspi.STATE_VISIBLE: "visible",
    pyatspi.STATE_ENABLED: "enabled",
    pyatspi.STATE_ACTIVE: "active",
}


def application_of(pid, timeout):
    deadline = time.monotonic() + timeout
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:  # an application that went away while listed
                continue
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def window_of(app, title, timeout):
    deadline = time.monotonic() + timeout
    while True:
        for window in app:
            if window is not None and window.name == title and \
                    window.getState().contains(pyatspi.STATE_SHOWING):
                return window
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def node(accessible, path):
    states = accessible.getState()
    entry = {
        "path": path,
        "role": accessible.getRoleName(),
        "name": accessible.name or "",
        "description": accessible.description or "",
        "states": [label for state, label in WANTED_STATES.items() if states.contains(state)],
    }
    labels = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    if labels:
        entry["labelled_by"] = labels
    try:
        text = accessible.queryText()
        entry["text"] = text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    return entry


def walk(accessible, path, out, depth=0):
    out.append(node(accessible, path))
    # A table's cells are many; the first rows tell what a cell reads.
    limit = 40 if accessible.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE) else None
    for index, child in enumerate(accessible):
        if limit is not None and index >= limit:
            break
        if child is not None and depth < 30:
            walk(child, "%s/%d" % (path, index), out, depth + 1)


def main():
    pid, title = int(sys.argv[1]), sys.argv[2]
    app = application_of(pid, 20)
    if app is None:
        print("no application of process %d in the accessibility registry" % pid, file=sys.stderr)
        return 2
    window = window_of(app, title, 20)
    if window is None:
        names = [w.name for w in app if w is not None]
        print("application %r has no showing window %r (it has %r)" % (app.name, title, names), file=sys.stderr)
        return 3
    nodes = []
    walk(window, "0", nodes)
    json.dump({"application": app.name, "window": window.name, "nodes": nodes}, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
