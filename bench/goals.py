#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
"""Runs the speed goals of the windows, the command-line tool and the core in one go and prints each measure
against its floor and its goal, as ratios taken in this one run.

Each pair of things compared runs in turns (the benchmarks' repetitions interleaved, the processes one after
the other), and the medians are compared, so that a machine busy meanwhile slows both alike.

Usage: bench/goals.py [--bin BUILD/bin] [--saves N] [--rounds N] [--only PART...]
  --bin     the build tree's bin/ folder (default: build/bin beside this script's folder)
  --saves   the saves of the generated folder (default 30000, as the goals are set)
  --rounds  turns of each comparison (default 7)
  --only    some of: start window folder find load backups
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
rows = []  # (what, measured, goal, holds)


def row(what, measured, goal, holds):
    rows.append((what, measured, goal, holds))
    print(f"  {what}: {measured} (goal: {goal}){'' if holds else '  <-- MISSED'}", flush=True)


def benchmark(program, pattern, repetitions, env=None):
    """Runs the benchmarks matching `pattern`, their repetitions interleaved; returns each one's iterations."""
    out = subprocess.run(
        [program, f"--benchmark_filter={pattern}", f"--benchmark_repetitions={repetitions}",
         "--benchmark_enable_random_interleaving=true", "--benchmark_format=json"],
        check=True, capture_output=True, text=True, env={**os.environ, **(env or {})}).stdout
    runs = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration":
            runs.setdefault(b["run_name"], []).append(b)
    return runs


def median_time(runs):
    return statistics.median(r["real_time"] for r in runs)


def worst(runs, counter):
    return max(r[counter] for r in runs)


def start(args):
    print("Start of the process to its shown window (first start: no settings, no data)", flush=True)
    program = os.path.join(args.bin, "tallowby_start_bench")
    times = {"main": [], "fair": [], "bare": []}
    for _ in range(args.rounds * 3):
        for mode in times:
            with tempfile.TemporaryDirectory() as home:
                env = {**os.environ, "HOME": home, "XDG_CONFIG_HOME": f"{home}/config",
                       "XDG_DATA_HOME": f"{home}/data", "XDG_CACHE_HOME": f"{home}/cache",
                       "QT_QPA_PLATFORM": os.environ.get("QT_QPA_PLATFORM", "offscreen")}
                env["TALLOWBY_START_NS"] = str(time.clock_gettime_ns(time.CLOCK_MONOTONIC))
                out = subprocess.run([program, mode], check=True, capture_output=True, text=True, env=env)
                times[mode].append(int(out.stdout.strip().splitlines()[-1]) / 1000)
    m = {mode: statistics.median(t) for mode, t in times.items()}
    print(f"  medians: main {m['main']:.1f} ms, fair frame {m['fair']:.1f} ms, bare frame {m['bare']:.1f} ms")
    ratio = m["main"] / m["fair"]
    row("process start to the shown main window / fair frame", f"{ratio:.2f} x ({m['main']:.1f} vs "
        f"{m['fair']:.1f} ms)", "at most 1.2 x", ratio <= 1.2)


def window(args):
    print("The main window in the process (tallowby_window_bench)", flush=True)
    runs = benchmark(os.path.join(args.bin, "tallowby_window_bench"),
                     "BM_(BareFrameShown|FairFrameShown|MainFormShown)$", args.rounds)
    main, fair, bare = (median_time(runs[n]) for n in ("BM_MainFormShown", "BM_FairFrameShown", "BM_BareFrameShown"))
    row("MainFormShown / fair frame", f"{main / fair:.2f} x ({main:.1f} vs {fair:.1f} ms)", "at most 1.5 x",
        main / fair <= 1.5)
    print(f"  MainFormShown / bare frame: {main / bare:.2f} x ({main:.1f} vs {bare:.1f} ms)")


def folder(args):
    print(f"The Characters panel, Find Items and Restore from Backup over {args.saves} saves", flush=True)
    runs = benchmark(os.path.join(args.bin, "tallowby_window_bench"),
                     "BM_(IdleEventLoop|CharactersPanelReadsAFolder|FindEveryItemOverAFolder|"
                     "RestoreBackupDialogOf10003Copies)", 1, {"TALLOWBY_BENCH_SAVES": str(args.saves)})
    idle = worst(runs["BM_IdleEventLoop/iterations:5/manual_time"], "longest_gap_ms")
    print(f"  the idle event loop's longest gap (the machine's floor): {idle:.1f} ms")
    panel = runs["BM_CharactersPanelReadsAFolder/iterations:5/manual_time"]
    first, gap = worst(panel, "first_ms"), max(worst(panel, "longest_gap_ms"), worst(panel, "start_ms"))
    print(f"  Characters panel: whole list {worst(panel, 'whole_ms'):.0f} ms")
    row("Characters panel: first rows", f"{first:.0f} ms", "within 200 ms", first <= 200)
    row("Characters panel: longest stall", f"{gap:.0f} ms", "none over 50 ms", gap <= 50)
    find = runs["BM_FindEveryItemOverAFolder/iterations:3/manual_time"]
    gap, resident = max(worst(find, "longest_gap_ms"), worst(find, "start_ms")), worst(find, "resident_mb")
    print(f"  Find Items, empty text: {worst(find, 'found'):.0f} items in {worst(find, 'whole_ms'):.0f} ms")
    row("Find Items, empty text: longest stall", f"{gap:.0f} ms", "none over 50 ms", gap <= 50)
    row("Find Items, empty text: resident", f"{resident:.0f} MB", "under 250 MB", resident < 250)
    restore = runs["BM_RestoreBackupDialogOf10003Copies/iterations:3/manual_time"]
    gap = max(worst(restore, "longest_gap_ms"), worst(restore, "start_ms"))
    row("Restore from Backup, 10,003 copies: longest stall", f"{gap:.0f} ms", "none over 50 ms", gap <= 50)


def find(args):
    print(f"tallowby-cli find ring over {args.saves} saves against cat of the same files", flush=True)
    cli = os.path.join(args.bin, "tallowby-cli")
    work = tempfile.mkdtemp(prefix="tallowby-goals.")
    try:
        subprocess.run([os.path.join(args.bin, "tallowby_make_saves"), work, str(args.saves)], check=True)
        files = sorted(f for f in os.listdir(work) if f.endswith(".d2s"))
        found = subprocess.run([cli, "find", "ring", "."], cwd=work, capture_output=True, text=True).stdout
        if not found.strip():
            sys.exit("find found nothing in the generated saves")
        commands = {"find": [cli, "find", "ring", "."], "cat": ["cat", *files]}
        times = {name: [] for name in commands}
        for name, command in commands.items():  # once each beforehand: the files in the cache
            subprocess.run(command, cwd=work, stdout=subprocess.DEVNULL)
        for _ in range(args.rounds * 2 + 1):
            for name, command in commands.items():
                began = time.perf_counter()
                subprocess.run(command, cwd=work, stdout=subprocess.DEVNULL)
                times[name].append((time.perf_counter() - began) * 1000)
        f, c = statistics.median(times["find"]), statistics.median(times["cat"])
        print(f"  found {len(found.splitlines())} items")
        row("tallowby-cli find ring / cat", f"{f / c:.2f} x ({f:.0f} vs {c:.0f} ms)", "at most 1.2 x", f / c <= 1.2)
    finally:
        shutil.rmtree(work)


def load(args):
    print("Loading one save against saving it (tallowby_bench)", flush=True)
    runs = benchmark(os.path.join(args.bin, "tallowby_bench"), "^(LoadIntoNewDocument|LoadFromBytes|SaveToBytes)$",
                     args.rounds)
    save = median_time(runs["SaveToBytes"])
    for name in ("LoadFromBytes", "LoadIntoNewDocument"):
        t = median_time(runs[name])
        row(f"{name} / SaveToBytes", f"{t / save:.2f} x ({t / 1000:.2f} vs {save / 1000:.2f} us)", "at most 2 x",
            t / save <= 2)


def backups(args):
    print("A save with a backup, 10,000 copies kept, against one without (tallowby_bench)", flush=True)
    runs = benchmark(os.path.join(args.bin, "tallowby_bench"), "^(SaveWithoutBackup|SaveWithBackupOf10000)$",
                     args.rounds)
    with_, without = median_time(runs["SaveWithBackupOf10000"]), median_time(runs["SaveWithoutBackup"])
    row("save with a backup of 10,000 kept / without", f"{with_ / without:.2f} x ({with_:.0f} vs {without:.0f} us)",
        "at most 1.3 x", with_ / without <= 1.3)
    # The disk's flushes weigh on the seconds; the processor's time shows the work.
    cpu_with = statistics.median(r["cpu_time"] for r in runs["SaveWithBackupOf10000"])
    cpu_without = statistics.median(r["cpu_time"] for r in runs["SaveWithoutBackup"])
    print(f"  processor time: {cpu_with / cpu_without:.2f} x ({cpu_with:.0f} vs {cpu_without:.0f} us)")


PARTS = {"start": start, "window": window, "folder": folder, "find": find, "load": load, "backups": backups}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(HERE, "..", "build", "bin"))
    parser.add_argument("--saves", type=int, default=30000)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--only", nargs="+", choices=sorted(PARTS), default=list(PARTS))
    args = parser.parse_args()
    args.bin = os.path.abspath(args.bin)
    for name in args.only:
        PARTS[name](args)
    print("\n| what | measured | goal | holds |\n|---|---|---|---|")
    for what, measured, goal, holds in rows:
        print(f"| {what} | {measured} | {goal} | {'yes' if holds else 'no'} |")
    return 0 if all(r[3] for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
