#!/usr/bin/env python3
"""What a user sees against the frame budget, in one run: each row is the
benchmark that measures it, run from the same release build in one session,
printed as a Markdown table beside its goal.

Rows (scale 2 for frames; CPU time of the UI thread per frame, median and
95th percentile, and the median share of the window drawn):
  - scrolling each scrolling screen, 1280x720 and 430x900
    (screen_scroll_bench, kept layers);
  - each transition, over the transition alone (transition_bench);
  - the app's start beside a plain GTK window, and the first quib on the
    default data (first_frame_bench's BM_AppStart);
  - resident memory with the feed shown and after a while of playing
    (memory_soak; --memory-seconds 0 leaves it out);
  - the blur at sigma 3, 11, 20 and 40 against a frame copy (blur_bench);
  - 500 ellipsized labels against Pango alone (text_layout_bench).

A benchmark: it reports figures and fails on none. Machine load changes the
milliseconds; the ratios (to the copy, to Pango, to the plain window) are
taken in the same run. Pin it to idle cores and say the load:

  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUIBS_BENCHMARKS=ON
  cmake --build build/release
  taskset -c 6,7 bench/frame_budget.py --build build/release [--memory-seconds 300]
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

SCREENS = ["stations", "search results", "a profile's Quibs tab", "notifications", "settings",
           "a station's page", "a follow list (a sheet)", "comments (a sheet)"]
TRANSITIONS = ["card turn", "page turn", "sheet slide", "page switch"]
BLUR_SIGMAS = [3, 11, 20, 40]


def run_benchmark(build, program, pattern):
    """The named counters of each benchmark run whose name matches `pattern`."""
    path = os.path.join(build, "bench", program)
    # The report goes to a file of its own: the benchmarks' services print
    # on standard output.
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([path, f"--benchmark_filter={pattern}", f"--benchmark_out={out.name}",
                        "--benchmark_out_format=json"], capture_output=True, text=True, check=True)
        report = json.load(out)
    return {b["name"]: b for b in report["benchmarks"] if b.get("run_type", "iteration") == "iteration"}


def frame_cell(b):
    return f"{b['cpu_ms']:.1f} [{b['cpu_p95_ms']:.1f}] ms, {100 * b['drawn']:.0f} %"


def sizes_cell(runs, prefix):
    """The wide and the compact run of a case, "wide / compact"; `prefix`
    names a run by its compact argument."""
    cells = []
    for compact in (0, 1):
        found = next((b for n, b in runs.items() if n.startswith(prefix(compact))), None)
        cells.append(frame_cell(found) if found else "not measured")
    return f"{cells[0]} / {cells[1]}"


def scroll_rows(build):
    runs = run_benchmark(build, "screen_scroll_bench", r"BM_ScreenScroll/screen:[0-9]+/scale:2/full:0/")
    rows = []
    for index, name in enumerate(SCREENS):
        cell = sizes_cell(runs, lambda compact: f"BM_ScreenScroll/screen:{index}/scale:2/full:0/compact:{compact}/")
        goal = "< 4 ms" if name == "notifications" else "< 8 ms, only what moved"
        rows.append((f"scroll {name}", cell, goal))
    return rows


def transition_rows(build):
    runs = run_benchmark(build, "transition_bench", r"BM_Transition/which:[0-9]+/scale:2/full:0/")
    rows = []
    for index, name in enumerate(TRANSITIONS):
        cell = sizes_cell(runs, lambda compact: f"BM_Transition/which:{index}/scale:2/full:0/compact:{compact}/")
        rows.append((f"{name}, every frame", cell, "< 8 ms"))
    return rows


def start_rows(build):
    runs = run_benchmark(build, "first_frame_bench", r"BM_AppStart")
    b = next(iter(runs.values()))
    return [
        ("start to the first frame, beside a plain GTK window",
         f"{b['frame_ms_p50']:.0f} ms against {b['plain_ms_p50']:.0f} ms ({b['frame_x']:.2f}x wall), "
         f"CPU {b['frame_cpu_ms_p50']:.0f} against {b['plain_cpu_ms_p50']:.0f} ms ({b['frame_cpu_x']:.2f}x)",
         "<= 1.15x"),
        ("start to the first quib, default data",
         f"{b['quib_ms_p50']:.0f} ms p50, {b['quib_ms_p95']:.0f} ms p95; CPU {b['quib_cpu_ms_p50']:.0f} ms",
         "<= 400 ms unloaded"),
    ]


def memory_rows(build, seconds):
    if seconds <= 0:
        return []
    path = os.path.join(build, "bench", "memory_soak")
    out = subprocess.run([path, f"--seconds={seconds}"], capture_output=True, text=True, check=True).stdout
    shown = re.search(r"feed shown: RSS ([0-9.]+) MB", out)
    after = re.search(r"after ([0-9]+) s and [0-9]+ page turns: RSS ([0-9.]+) MB", out)
    slope = re.search(r"second half: ([-+0-9.]+) MB a minute", out)
    plain = re.search(r"plain GTK window: RSS ([0-9.]+) MB", out)
    text = (f"{shown.group(1)} MB with the feed shown, {after.group(2)} MB after {after.group(1)} s; "
            f"anonymous {slope.group(1)} MB/min over the second half; plain window {plain.group(1)} MB")
    return [("resident memory while playing", text, "<= 100 MB with the feed shown, no growth")]


def blur_rows(build):
    runs = run_benchmark(build, "blur_bench", r"BM_Blur/")
    cells = []
    for sigma in BLUR_SIGMAS:
        parts = []
        for size in ("1280/720", "2560/1440"):
            found = next((b for n, b in runs.items() if n.startswith(f"BM_Blur/{size}/{sigma}/")), None)
            parts.append(f"{found['after_x_copy']:.2f}x" if found else "-")
        cells.append(f"sigma {sigma}: {parts[0]} / {parts[1]}")
    return [("blur against a frame copy (1280x720 / 2560x1440)", "; ".join(cells), "<= 2x at sigma 3")]


def label_rows(build):
    runs = run_benchmark(build, "text_layout_bench", r"BM_Labels")
    b = next(iter(runs.values()))
    ratio = b["engine_ms"] / b["pango_ms"]
    return [("500 ellipsized labels against Pango",
             f"{b['engine_ms']:.1f} ms against {b['pango_ms']:.1f} ms ({ratio:.2f}x)", "<= 1.2x")]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release", help="a release build with the benchmarks")
    parser.add_argument("--memory-seconds", type=int, default=300, help="memory_soak's length; 0 leaves it out")
    options = parser.parse_args()

    with open("/proc/loadavg") as f:
        load_before = f.read().split()[:3]
    rows = []
    for part in (scroll_rows, transition_rows, start_rows, blur_rows, label_rows):
        rows += part(options.build)
    rows += memory_rows(options.build, options.memory_seconds)
    with open("/proc/loadavg") as f:
        load_after = f.read().split()[:3]

    print(f"load average {' '.join(load_before)} at the start, {' '.join(load_after)} at the end\n")
    print("| what a user does | now (1280x720 / 430x900 where two) | goal |")
    print("|---|---|---|")
    for what, now, goal in rows:
        print(f"| {what} | {now} | {goal} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
