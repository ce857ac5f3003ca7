#!/usr/bin/env python3
"""The figures section of bench/README.md from the outputs of one bench/all.sh run.

Usage: all_section.py OUT_DIR ROUNDS STARTED TOTAL_S CORES CPU KEPT_AT

OUT_DIR holds NAME.txt (a step's output) and NAME.load ("before after", the load averages
around it) for each step. Each benchmark gives one table row per figure and at most one line of
note; whole outputs (plans, tables) stay in OUT_DIR. An output that cannot be read is listed as
such, never left out silently.
"""
import os
import re
import sys

ROW = "| {bench} | {what} | {floor} | {ratio} | {medians} | {rounds} | {load} |"


def read(out, name):
    path = os.path.join(out, name + ".txt")
    if not os.path.exists(path):
        return None
    return [line.rstrip() for line in open(path, encoding="utf-8", errors="replace")
            if "XDG_RUNTIME_DIR" not in line and not line.startswith("[karvo]")]


def step_load(out, name):
    path = os.path.join(out, name + ".load")
    if not os.path.exists(path):
        return ""
    values = open(path).read().split()
    return " to ".join(values)


def ms(value):
    return f"{value:.1f}"


class Section:
    def __init__(self):
        self.rows = []
        self.notes = []

    def row(self, bench, what, floor, ratio, medians, rounds, load):
        self.rows.append(ROW.format(bench=bench, what=what, floor=floor, ratio=ratio, medians=medians,
                                    rounds=rounds, load=load))

    def note(self, bench, text, limit=400):
        if text:
            self.notes.append(f"- `{bench}`: {text if len(text) <= limit else text[:limit - 1] + '…'}")

    def unread(self, bench, name, lines):
        failed = lines is not None and any(line.strip() == "FAILED" for line in lines)
        self.row(bench, f"(failed, see {name}.txt)" if failed else f"(no figures read, see {name}.txt)",
                 "", "", "", "", "")


# --- The window: its rows are already the table's ----------------------------------------------

def window(section, out, names):
    notes = []
    found = False
    for name in names:
        lines = read(out, name)
        if lines is None:
            continue
        for line in lines:
            if line.startswith("| "):
                cells = [c.strip() for c in line.strip().strip("|").split("|")]
                if len(cells) != 7:
                    continue
                action, floor, ratio, window_ms, floor_ms, rounds, load = cells
                section.row("window", action, floor, ratio, f"{window_ms} / {floor_ms}", rounds, load)
                found = True
            elif line.startswith("- ") and ": " in line:
                action, text = line[2:].rsplit(": ", 1)
                short = re.sub(r" \([^)]*\)", "", action.split(":")[0])
                notes.append(f"{short}: {text}")
        if any(line.strip() == "FAILED" for line in lines):
            section.unread("window", name, lines)
    if not found:
        section.unread("window", names[0], None)
    section.note("window", "; ".join(notes), limit=700)


# --- Google Benchmark: absolute, against the targets --------------------------------------------

TRANSLATE_TARGET_NS = {"Uncached": 50000.0, "Cached": 1000.0}
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6}


def translate(section, out):
    lines = read(out, "translate")
    found = False
    for line in lines or []:
        m = re.match(r"^(\S.*?)\s+([\d.]+) (ns|us|ms)\s+([\d.]+) (ns|us|ms)\s+(\d+)\s*(.*)$", line)
        if not m or m.group(1) == "Benchmark":
            continue
        name, time_ns = m.group(1), float(m.group(2)) * UNIT_NS[m.group(3)]
        target = next((t for key, t in TRANSLATE_TARGET_NS.items() if key in name), None)
        chars = re.search(r"chars=(\S+)", m.group(7))
        what = name + (f" ({chars.group(1)} chars)" if chars else "")
        floor = f"target {target / 1000:g} µs" if target else ""
        ratio = f"{time_ns / target:.3g}" if target else ""
        shown = f"{time_ns:.3g} ns" if time_ns < 1000 else f"{time_ns / 1000:.1f} µs"
        section.row("translate", what, floor, ratio, shown, f"{m.group(6)} iterations",
                    step_load(out, "translate"))
        found = True
    if not found:
        section.unread("translate", "translate", lines)
    else:
        section.note("translate", "ratio = time / target (Google Benchmark's mean, one process)")


# --- "HEADER, median of N rounds" blocks of indented "LABEL  T ms ..." lines ---------------------

FLOOR_LABELS = ("psql", "one multi-row insert", "strings straight", "floor:")
HEADER = re.compile(r"^(\S.*?), median of (\d+) rounds?\b.*$")
TIMED = re.compile(r"^  (\S.*?)\s+([\d.]+) ms\b(.*)$")


def blocks(lines):
    """(header, rounds, [indented lines]) for each block."""
    found = []
    current = None
    for line in lines:
        m = HEADER.match(line)
        if m:
            current = (m.group(1), int(m.group(2)), [])
            found.append(current)
        elif not line.startswith(" "):
            current = None  # a plan or another part of the output
        elif current is not None:
            current[2].append(line)
    return found


def timed_blocks(section, out, bench, name, floor_of_last=False, against_floor=""):
    """One row per timed line that is not the floor; the ratio as printed, or against the
    block's floor (or, with FLOOR_OF_LAST, the last floor seen: the pages against the one-shot
    read)."""
    lines = read(out, name)
    load = step_load(out, name)
    notes = []
    floor = None
    found = False
    for header, rounds, body in blocks(lines or []):
        block_floor = None
        measured = []
        for line in body:
            m = TIMED.match(line)
            if m and not line.startswith("    "):
                label, value, rest = m.group(1).strip(), float(m.group(2)), m.group(3)
                if label.startswith(FLOOR_LABELS):
                    block_floor = (label.removeprefix("floor:").strip(), value)
                    printed = re.search(r"ratio (?:\S+ )?([\d.]+)", rest)
                    if printed and "/" in rest:
                        measured.append(("printed", printed.group(1), rest))
                    continue
                measured.append((label, value, rest))
            elif line.strip():
                notes.append(f"{header.split(',')[0]}: {line.strip()}")
        if block_floor:
            floor = block_floor
        use = block_floor or (floor if floor_of_last else None)
        printed_whole = next((m for m in measured if m[0] == "printed"), None)
        for label, value, rest in measured:
            if label == "printed":
                continue
            ratio_m = re.search(r"ratio ([\d.]+)(?: \(([\d.]+(?: to |-)[\d.]+)\))?", rest)
            if ratio_m:
                ratio = ratio_m.group(1) + (f" ({ratio_m.group(2)})" if ratio_m.group(2) else "")
            elif printed_whole and label.startswith("to the whole"):
                ratio = printed_whole[1]
            elif use and against_floor in label:
                ratio = f"{value / use[1]:.2f}"
            else:
                ratio = ""
            extra = re.sub(r"ratio [\d.]+(?: \([^)]*\))?", "", rest).strip()
            if extra:
                notes.append(f"{label}: {extra.strip('() ')}")
            section.row(bench, f"{header}: {label}", use[0] if use else "",
                        ratio, f"{ms(value)} / {ms(use[1])}" if use else ms(value), rounds, load)
            found = True
    if not found:
        section.unread(bench, name, lines)
    section.note(bench, "; ".join(notes))


# --- The other scripts' own formats --------------------------------------------------------------

def load_bench(section, out):
    lines = read(out, "load") or []
    head = next((l for l in lines if l.startswith("users ")), None)
    actions = next((l for l in lines if l.startswith("actions ")), None)
    p95 = next((l for l in lines if l.startswith("p95 ")), None)
    held = [l for l in lines if l.startswith("held:")]
    broken = [l for l in lines if l.startswith(("broken", "NOT held", "failed:"))]
    if not head or not actions:
        section.unread("load", "load", lines)
        return
    worst = max((float(v) for v in re.findall(r" ([\d.]+) \(\d+\)", p95 or "")), default=None)
    medians = re.sub(r"^actions ", "", actions)
    if worst is not None:
        medians += f"; slowest kind's p95 {worst:.1f} ms"
    section.row("load", head, "(invariants)", f"{len(held)} held, {len(broken)} broken", medians, "1",
                step_load(out, "load"))
    peak = next((l for l in lines if l.startswith("peak ")), "")
    section.note("load", peak)


def bridge_native(section, out):
    lines = read(out, "bridge-native") or []
    loads = [m.group(1) for l in lines for m in [re.search(r"load average: ([\d.]+)", l)] if m]
    load = " to ".join([loads[0], loads[-1]]) if loads else step_load(out, "bridge-native")
    database, rounds = "", ""
    found = False
    for line in lines:
        m = re.match(r"^bridge against native operators, (\S+), median of (\d+) rounds", line)
        if m:
            database, rounds = m.group(1), m.group(2)
            continue
        m = re.match(r"^\s+(\S.*?)\s*: (\d+) rows,(?: \d+ run\(s\) a round,)? bridge ([\d.]+) ms, native ([\d.]+) ms, ratio (\S+(?: \([^)]*\))?)(.*)$",
                     line)
        if m:
            section.row("bridge-native", f"{m.group(1)}, {m.group(2)} rows, {database}",
                        "the same statement with native operators", m.group(5),
                        f"{m.group(3)} / {m.group(4)}", rounds, load)
            found = True
    if not found:
        section.unread("bridge-native", "bridge-native", lines)


def startup(section, out):
    lines = read(out, "startup") or []
    medians = next((l for l in lines if l.startswith("medians:")), "")
    ratios = next((l for l in lines if l.startswith("ratios:")), "")
    runs = re.search(r"(\d+) runs", "\n".join(lines))
    values = dict((k.strip(), float(v)) for k, v in re.findall(r"([a-z ]+?) ([\d.]+) ms", medians.removeprefix("medians:")))
    found = False
    labels = {"host": "karvo-host to the budget item window", "bare with a session": "bare window and a plain session",
              "bare": "bare Qt table window"}
    for upper, lower, ratio, rest in re.findall(r"([a-z ]+?)/([a-z ]+?) ([\d.]+)( \([^)]*\))?", ratios.removeprefix("ratios:")):
        upper, lower = upper.strip().lstrip(", "), lower.strip()
        if upper not in values or lower not in values:
            continue
        section.row("startup", labels.get(upper, upper), labels.get(lower, lower), ratio + rest,
                    f"{ms(values[upper])} / {ms(values[lower])}", runs.group(1) if runs else "",
                    step_load(out, "startup"))
        found = True
    if not found:
        section.unread("startup", "startup", lines)
    else:
        section.note("startup", "whole processes (hyperfine), medians of the runs")


def startup_race(section, out):
    lines = read(out, "startup-race") or []
    summary = next((l for l in lines if " races within " in l), None)
    m = summary and re.match(r"^(\d+) of (\d+) races within ([\d.]+); host/bare with a session: median ([\d.]+),"
                             r" ([\d.]+) to ([\d.]+); load average \(1 min\) ([\d.]+) to ([\d.]+)", summary)
    if not m:
        section.unread("startup-race", "startup-race", lines)
        return
    met, races, target, median, low, high, load_low, load_high = m.groups()
    section.row("startup-race", f"karvo-host to the budget item window, {races} races ({met} of {races} within {target})",
                "bare window and a plain session", f"{median} ({low} to {high})", "median of the races' ratios",
                f"{races} × 30", f"{load_low} to {load_high}")


def main():
    out, rounds, started, total, cores, cpu, kept = sys.argv[1:8]
    section = Section()
    window(section, out, ["window", "window-scroll", "window-scroll-200000"])
    translate(section, out)
    timed_blocks(section, out, "detail", "detail")
    timed_blocks(section, out, "import", "import")
    timed_blocks(section, out, "list-growth", "list-growth", floor_of_last=True)
    load_bench(section, out)
    bridge_native(section, out)
    timed_blocks(section, out, "item-report", "item-report")
    timed_blocks(section, out, "item-report-window", "item-report-window")
    timed_blocks(section, out, "listing", "listing")
    # Page 1's ratio is printed against page 1 of a one-page list; the floor is a whole PDF's.
    timed_blocks(section, out, "listing-first-page", "listing-first-page", against_floor="whole PDF")
    section.note("listing-first-page", "page 1 of the long list: ratio to page 1 of a one-page list")
    startup(section, out)
    startup_race(section, out)

    print("<!-- all.sh figures: begin (generated by bench/all.sh; edits here are lost) -->")
    print(f"## Figures of the last full run (`bench/all.sh {rounds}`)")
    print()
    print(f"Run {started}, {total} s in all, Release build, {cores} cores ({cpu}) shared with other work.")
    print("Ratios are the benchmark's time over its floor's, per round: the median, then the spread of")
    print("the rounds where the benchmark reports it; times are medians in ms (benchmark / floor);")
    print("\"load\" is the load average before and after the figure (or its script). The whole outputs,")
    print(f"plans and tables included, stay in {kept}.")
    print()
    print("| benchmark | what is measured | floor | ratio (spread) | medians | rounds | load |")
    print("|---|---|---|---|---|---:|---|")
    for row in section.rows:
        print(row)
    print()
    for note in section.notes:
        print(note)
    print("<!-- all.sh figures: end -->")


if __name__ == "__main__":
    main()
