#!/usr/bin/env python3
"""Runs one level of the game binary headless with the autopilot from a fresh save and checks that
it is won within the level's clock; prints the time it took.

    autopilot_run.py AIRTIME GAMEPLAY_JSON LEVEL
"""

import json
import re
import subprocess
import sys
import tempfile

UNTIMED_LIMIT = 240


def level_clock(scene_path, level):
    with open(scene_path, encoding="utf-8") as f:
        text = f.read()
    scene = json.loads(text[text.index("{"):])
    controller = next(o for o in scene["objects"] if o.get("tag") == "GameController")
    data = controller["components"][0]["fields"]["Levels"][level - 1]
    # The level is lost on the clock tick that reaches 0, a second before the configured time.
    return data["Minutes"] * 60 + data["Seconds"] - 1 if data.get("isTimeBased") else UNTIMED_LIMIT


def medal_times(scene_path, level):
    """The level's gold, silver and bronze times as the course tool set them, or None."""
    with open(scene_path, encoding="utf-8") as f:
        text = f.read()
    scene = json.loads(text[text.index("{"):])
    family = 2 if level >= 36 else 1
    stack = list(scene["objects"])
    while stack:
        o = stack.pop()
        stack += o.get("children", [])
        for c in o.get("components", []):
            if c["type"] == "RunRecorder":
                for m in c["fields"].get("Medals", []):
                    if m["Family"] == family and m["Level"] == level:
                        return m["Gold"], m["Silver"], m["Bronze"]
    return None


def main():
    airtime, scene, level = sys.argv[1], sys.argv[2], int(sys.argv[3])
    limit = level_clock(scene, level)
    with tempfile.TemporaryDirectory() as data:
        cmd = [airtime, "--headless", "--scene", "GamePlay", "--level", str(level), "--autopilot",
               "--seconds", str(limit + 5), "--data-dir", data, "--seed", "1"]
        if level >= 36:
            cmd += ["--mode", "2"]
        run = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
        log = run.stdout + run.stderr
        with open(f"{data}/SavedGame.json", encoding="utf-8") as f:
            coins = json.load(f)["Coins"]
    won = re.search(r"Autopilot: level %d won in ([0-9.]+) s" % level, log)
    if run.returncode != 0 or not won:
        lost = re.search(r"Autopilot: level \d+ lost after ([0-9.]+) s", log)
        print(f"level {level}: not won ({'lost after ' + lost.group(1) + ' s' if lost else 'no result'}), exit {run.returncode}")
        print("\n".join(line for line in log.splitlines() if "SetPlayerPosition" not in line)[-3000:])
        return 1
    took = float(won.group(1))
    clock = f"a {limit + 1} s clock" if limit != UNTIMED_LIMIT else "an untimed level"
    medals = medal_times(scene, level)
    medal_text = f", medals {medals[0]:.1f} / {medals[1]:.1f} / {medals[2]:.1f} s" if medals else ", no medal times"
    print(f"level {level}: won in {took:.1f} s on {clock}, {coins} coins credited{medal_text}")
    if took >= limit:
        print(f"level {level}: too slow, the clock runs out after {limit} s")
        return 1
    if coins <= 0:
        print(f"level {level}: the win credited no coins to the fresh save")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
