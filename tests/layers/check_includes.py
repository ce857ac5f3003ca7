#!/usr/bin/env python3
"""Fails, naming the file and line, when a source under src/ includes a header of a layer above
its own (or of a sibling on the same floor). Layers link only downward; an include that reaches
up is the first step of a link that does."""

import os
import re
import sys
import tempfile

# Lowest first. Folders on one floor may not include each other.
FLOORS = [
    ["db/dialect"],
    ["db"],
    ["statements"],
    ["controls"],
    ["framework"],
    ["session"],
    ["search"],
    ["report"],
    ["export"],
    ["templates"],
    ["budget", "errors"],
    ["module"],
    ["host"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def area_of(path):
    """The layer a path under src/ (or an include text) belongs to, the longest match first."""
    best = None
    for floor, areas in enumerate(FLOORS):
        for area in areas:
            if path == area or path.startswith(area + "/"):
                if best is None or len(area) > len(best[1]):
                    best = (floor, area)
    return best


def upward_includes(src_root):
    faults = []
    for folder, _dirs, files in os.walk(src_root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src_root).replace(os.sep, "/")
            own = area_of(rel)
            if own is None:
                faults.append(f"{rel}: its folder is in no layer of the list")
                continue
            with open(path, encoding="utf-8") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match or "/" not in match.group(1):
                        continue
                    target = area_of(match.group(1))
                    if target is None:
                        faults.append(f"{rel}:{number}: includes \"{match.group(1)}\", of no layer of the list")
                    elif target[0] > own[0] or (target[0] == own[0] and target[1] != own[1]):
                        faults.append(f"{rel}:{number}: {own[1]} includes \"{match.group(1)}\", "
                                      f"from {target[1]}, which is not below it")
    return faults


def self_test():
    """The check must fail on an upward include and pass on a downward one."""
    with tempfile.TemporaryDirectory() as root:
        def write(rel, text):
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                f.write(text)
        write("budget/window.cpp", '#include "templates/grid.h"\n#include <QWidget>\n')
        write("templates/grid.h", '#include "db/query.h"\n')
        write("db/query.h", '#pragma once\n')
        if upward_includes(root):
            print("self-test: a tree of downward includes was refused")
            return 1
        write("db/query.cpp", '#include "db/query.h"\n#include "budget/window.h"\n')
        write("budget/line.cpp", '#include "errors/u_erro.h"\n')
        faults = upward_includes(root)
        expected = ["db/query.cpp:2", "budget/line.cpp:1"]
        if not all(any(f.startswith(e) for f in faults) for e in expected) or len(faults) != 2:
            print("self-test: expected faults at", expected, "got", faults)
            return 1
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    src_root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "src")
    faults = upward_includes(src_root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
