#!/usr/bin/env python3
"""The settings screen's window size through the game binary, in a real window: picked in the main
menu by clicks, the window takes it at once and the preferences file holds it; the next start opens
the window at that size, unless --window says otherwise.

    settings_window_run.py RUN_WINDOWED AIRTIME
"""

import json
import os
import re
import subprocess
import sys
import tempfile

# The run ends by the script, not by a clock limit, so a slow start on a loaded machine cannot end
# it before the clicks have landed.
CLICKS = """at 0.3 click Canvas/SettingsButton
at 0.6 click Canvas/Settings/SettingsPanel/Box/Window size Less
at 0.9 click Canvas/Settings/SettingsPanel/Box/Music volume Less
at 3 quit
"""


def run(runner, airtime, data, *args):
    shot = os.path.join(data, "shot.png")
    out = subprocess.run([runner, airtime, "--data-dir", data, "--scene", "MainMenu", "--screenshot", shot, *args],
                         capture_output=True, text=True, timeout=120)
    log = out.stdout + out.stderr
    if out.returncode != 0:
        sys.exit(f"airtime {' '.join(args)} failed ({out.returncode}):\n{log}")
    size = re.search(r"Screenshot: .* \((\d+)x(\d+)\)", log)
    if not size:
        sys.exit(f"no screenshot line in:\n{log}")
    run.last_log = log
    return int(size.group(1)), int(size.group(2))


def main():
    runner, airtime = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as data:
        script = os.path.join(data, "clicks.input")
        with open(script, "w", encoding="utf-8") as f:
            f.write(CLICKS)
        first = run(runner, airtime, data, "--input", script)
        if first != (844, 390):
            failures.append(f"the window did not take the new size at once: {first}")
        with open(os.path.join(data, "preferences.json"), encoding="utf-8") as f:
            prefs = json.load(f)
        for key, want in (("WindowWidth", 844), ("WindowHeight", 390), ("MusicVolume", 70)):
            if prefs.get(key) != want:
                failures.append(f"preferences.json has {key} = {prefs.get(key)}, expected {want}")
        again = run(runner, airtime, data, "--seconds", "0.3")
        if again != (844, 390):
            failures.append(f"the next start opened at {again}, not the stored 844x390")
        told = run(runner, airtime, data, "--seconds", "0.3", "--window", "1280x720")
        if told != (1280, 720):
            failures.append(f"--window 1280x720 opened at {told}")
    if failures:
        sys.exit("\n".join(failures) + "\n--- last run's log ---\n" + run.last_log[-3000:])
    print("settings window size: taken at once, stored, reopened; --window wins")


if __name__ == "__main__":
    main()
