#!/usr/bin/env python3
"""Measures the developer's run of every level: the game binary drives each course headless with
--autopilot and a pinned --seed from an empty data directory. Writes each level's time to
tools/courses/developer_times.txt (the course builder turns it into medal times) and the run's ghost
to assets/Resources/ghosts/developer_<family>_<level>.ghost (the "beat the developer" ghost), then
rebuilds the GamePlay scene. Re-run it whenever courses or vehicle tuning change.

    tools/records/developer_runs.py build/check/src/app/airtime [--levels 1 2 3]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TIMES = os.path.join(ROOT, "tools", "courses", "developer_times.txt")
GHOSTS = os.path.join(ROOT, "assets", "Resources", "ghosts")
SEED = 1
# The level's own clock as the records keep it (physics steps since the level started).
WON = re.compile(r"Records: level (\d+) won in (\d+):([0-9.]+)")


def levels_of_courses():
    names = os.listdir(os.path.join(ROOT, "tools", "courses"))
    return sorted(int(n[5:-7]) for n in names if n.startswith("level") and n.endswith(".course"))


def run_level(binary, level):
    """(seconds, ghost bytes) of the autopilot's win of `level`, or None when it did not win."""
    family = 2 if level >= 36 else 1
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([binary, "--headless", "--scene", "GamePlay", "--level", str(level), "--mode", str(family), "--autopilot",
                              "--seed", str(SEED), "--seconds", "300", "--data-dir", data],
                             capture_output=True, text=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        won = [m for m in WON.finditer(out.stdout + out.stderr) if int(m.group(1)) == level]
        ghost = os.path.join(data, f"ghost_{family}_{level}_0.bin")
        if not won or not os.path.exists(ghost):
            return None
        with open(ghost, "rb") as f:
            return int(won[0].group(2)) * 60 + float(won[0].group(3)), f.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--levels", type=int, nargs="*")
    args = parser.parse_args()
    old = {}
    if os.path.exists(TIMES):
        with open(TIMES, encoding="utf-8") as f:
            for line in f:
                w = line.split("#")[0].split()
                if len(w) == 3:
                    old[(int(w[0]), int(w[1]))] = w[2]
    os.makedirs(GHOSTS, exist_ok=True)
    failed = []
    for level in args.levels or levels_of_courses():
        family = 2 if level >= 36 else 1
        got = run_level(args.binary, level)
        if not got:
            failed.append(level)
            print(f"level {level}: the autopilot did not win; its time and ghost are left as they were")
            continue
        seconds, ghost = got
        old[(family, level)] = f"{seconds:.1f}"
        with open(os.path.join(GHOSTS, f"developer_{family}_{level}.ghost"), "wb") as f:
            f.write(ghost)
        print(f"level {level}: {seconds:.1f} s, ghost {len(ghost)} bytes")
    with open(TIMES, "w", encoding="utf-8") as f:
        f.write("# family level seconds: the autopilot's win with --seed 1, by tools/records/developer_runs.py\n")
        for (family, level), seconds in sorted(old.items()):
            f.write(f"{family} {level} {seconds}\n")
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "course_builder", "course_builder.py")], check=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
