#!/usr/bin/env python3
"""Plays a level of the game binary headless from a fresh data directory with a keyboard-only input
script (no autopilot) and checks that the level is won: the analytics journal holds
"gameplay_N_completed" (for the last level of a family, "gameplay_completed" with the value N) and no
"gameplay_N_failed". Prints the jumps the car made.

    keyboard_line_run.py AIRTIME LEVEL SCRIPT
"""

import json
import subprocess
import sys
import tempfile


def main():
    airtime, level, script = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with tempfile.TemporaryDirectory() as data:
        cmd = [airtime, "--headless", "--scene", "GamePlay", "--level", str(level), "--input", script,
               "--seconds", "150", "--data-dir", data, "--seed", "1"]
        if level >= 36:
            cmd += ["--mode", "2"]
        run = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
        log = run.stdout + run.stderr
        events = []
        try:
            with open(f"{data}/analytics_events.jsonl", encoding="utf-8") as f:
                for line in f:
                    if line.strip():
                        e = json.loads(line)
                        name = e.get("name", "")
                        events.append(f"{name}:{e.get('parameter_value')}" if name == "gameplay_completed" else name)
        except OSError:
            pass
    text = "\n".join(events) + "\n" + log
    won = f"gameplay_{level}_completed" in text or f"gameplay_completed:{level}" in text
    lost = f"gameplay_{level}_failed" in text
    for line in log.splitlines():
        if line.startswith("Landing:"):
            print(line)
    if run.returncode != 0 or not won or lost:
        print(f"level {level}: not won with {script} (exit {run.returncode}, {'lost' if lost else 'no win'})")
        print("\n".join(line for line in log.splitlines() if "SetPlayerPosition" not in line)[-3000:])
        return 1
    print(f"level {level}: won with the keyboard line {script}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
