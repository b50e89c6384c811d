#!/usr/bin/env python3
"""A player's first session through the game binary, headless, from an empty data directory:
consent Yes, splash, main menu, buy nothing, vehicle 0, level 1 driven by the autopilot, won, and
back to the main menu from the win panel. Checks what the session leaves in the data directory:
the save file, the analytics events in order and the preferences. Prints the run's time.

    first_level_run.py AIRTIME INPUT_SCRIPT
"""

import json
import re
import subprocess
import sys
import tempfile
import time

# The analytics catalogue's events of this session, in order: (name, identifier, value).
EXPECTED_EVENTS = [
    ("main_menu_started", "main_menu_started", "started"),
    ("main_menu_ended", "main_menu_ended", "ended"),
    ("player_selection_started", "player_selection_started", "started"),
    ("player_selection_ended", "player_selection_ended", "ended"),
    ("level_selection_started", "level_selection_started", "started"),
    ("level_selection_completed", "level_selection_completed", "completed"),
    ("gameplay_1_started", "gameplay_1_started", "1"),
    ("gameplay_1_completed", "gameplay_1_completed", "1"),
    ("main_menu_started", "main_menu_started", "started"),  # back from the win panel
]
LEVEL_1_REWARD = 1 * 200   # the level part of the win reward; a bonus of 10 to 199 comes on top
ROSTER = [("Rookie", False), ("Hornet", True), ("Bison", True)]  # vehicle selection's cars, none bought


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def read_events(path):
    """(name, identifier, value) of each event line, and each user property (name, value) before it."""
    events, properties = [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            record = json.loads(line)
            if record["kind"] == "event":
                events.append((record["name"], record["parameter_name"], record["parameter_value"]))
            elif record["kind"] == "user_property":
                properties.append((record["name"], record["parameter_value"]))
    return events, properties


def check(data, log):
    faults = []
    script_lines = [line for line in log.splitlines() if ".input:" in line]
    if script_lines:
        faults.append("the input script missed: " + "; ".join(script_lines))
    won = re.search(r"Autopilot: level 1 won in ([0-9.]+) s", log)
    if not won:
        faults.append("the autopilot did not report a win of level 1")

    save = read_json(f"{data}/SavedGame.json")
    if save.get("Level") != 2:
        faults.append(f"SavedGame.json: Level {save.get('Level')}, expected 2")
    if save.get("MegaRampLevel") != 1:
        faults.append(f"SavedGame.json: MegaRampLevel {save.get('MegaRampLevel')}, expected 1")
    coins = save.get("Coins", -1)
    if not LEVEL_1_REWARD + 10 <= coins <= LEVEL_1_REWARD + 199:
        faults.append(f"SavedGame.json: Coins {coins}, expected the level-1 reward {LEVEL_1_REWARD} + 10..199 and nothing spent")
    roster = [(p.get("Name"), p.get("Lock")) for p in save.get("Players", [])]
    if roster != ROSTER:
        faults.append(f"SavedGame.json: vehicles {roster}, expected {ROSTER} (nothing bought)")

    events, properties = read_events(f"{data}/analytics_events.jsonl")
    if events != EXPECTED_EVENTS:
        faults.append("analytics events:\n  got      " + "\n           ".join(map(str, events)) +
                      "\n  expected " + "\n           ".join(map(str, EXPECTED_EVENTS)))
    if properties != [(identifier, value) for _, identifier, value in EXPECTED_EVENTS]:
        faults.append(f"analytics user properties do not follow the events: {properties}")

    prefs = read_json(f"{data}/preferences.json")
    if prefs.get("IsFirsttime") != 1:
        faults.append(f"preferences.json: IsFirsttime {prefs.get('IsFirsttime')}, expected 1")
    return faults, won, coins


def main():
    airtime, script = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as data:
        started = time.monotonic()
        run = subprocess.run([airtime, "--headless", "--data-dir", data, "--input", script, "--autopilot", "--seed", "1"],
                             capture_output=True, text=True, timeout=120)
        took = time.monotonic() - started
        log = run.stdout + run.stderr
        faults = [f"exit status {run.returncode}"] if run.returncode != 0 else []
        try:
            more, won, coins = check(data, log)
            faults += more
        except (OSError, ValueError, KeyError) as e:
            faults.append(f"the data directory is not as a finished session leaves it: {e}")
    if faults:
        print("\n".join(faults))
        print("--- log (last lines)\n" + "\n".join(log.splitlines()[-40:]))
        return 1
    print(f"first session: level 1 won in {won.group(1)} s of level time, {coins} coins saved, "
          f"{len(EXPECTED_EVENTS)} analytics events in order; the run took {took:.2f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
