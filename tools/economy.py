#!/usr/bin/env python3
"""The coin economy worked out from the scenes: what each level pays, what everything costs, and how
long a player needs to own it all.

    python3 tools/economy.py            # the tables docs/economy.md shows
    python3 tools/economy.py --check    # fail unless the last vehicle takes several hours

Reads the levels (their courses and finish points) from assets/scenes/GamePlay.json, the vehicle
prices from PlayerSelection.json, the store's items from MainMenu.json and the level at which the
mega-ramp grid opens from LevelSelection.json. The reward rule is the game's and is not changed
here: a win pays 200 coins per step of the level number plus a bonus of 10 to 199 (mega-ramp level
k has the number 35 + k, so it pays about 36 times a first level's reward).
"""

import argparse
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")

REWARD_PER_NUMBER = 200
MEAN_BONUS = (10 + 199) / 2

# How a player plays, measured against the autopilot and the playtests (docs/playtest.md): the
# route between the gates at a stunt driver's mean speed, the countdown and the menus around each
# run, and the attempts a win takes.
MEAN_SPEED = 11.0          # m/s along the straight line between the gates
RUN_OVERHEAD = 30.0        # s: menus, countdown, tutorial tips, win panel
FIRST_WIN_ATTEMPTS = {"normal": 1.6, "mega": 2.5}
REPLAY_ATTEMPTS = {"normal": 1.15, "mega": 1.4}
FAILED_RUN_SHARE = 0.6     # a lost attempt lasts this share of a won one
SEVERAL_HOURS = 3.0        # what "several hours" means for the --check


def read_scene(name):
    with open(os.path.join(SCENES, name), encoding="utf-8") as f:
        text = f.read()
    if text.startswith("//"):  # the course builder's note on the generated file
        text = text[text.index("\n") + 1:]
    return json.loads(text)


def component(obj, type_name):
    return next(c for c in obj.get("components", []) if c.get("type") == type_name)


def world_positions(objects, parent=(0.0, 0.0, 0.0), prefix=""):
    """Path -> world position, for objects whose parents are not rotated (the course roots)."""
    out = {}
    for o in objects:
        local = o.get("transform", {}).get("position", [0, 0, 0])
        here = tuple(p + l for p, l in zip(parent, local))
        path = prefix + o["name"]
        out[path] = here
        out.update(world_positions(o.get("children", []), here, path + "/"))
    return out


def levels():
    scene = read_scene("GamePlay.json")
    where = world_positions(scene["objects"])
    controller = next(o for o in scene["objects"] if o["name"] == "GameController")
    records = component(controller, "Quon_GameController")["fields"]["Levels"]
    out = []
    for index, record in enumerate(records):
        if not record:
            continue
        number = index + 1
        points = [where[record["PrimaryPlayer"]["SpawnPoint"]]]
        points += [where[o["FinishPoint"]] for o in record["Objectives"] if o.get("FinishPoint")]
        route = sum(math.dist(a, b) for a, b in zip(points, points[1:]))
        family = "mega" if record.get("Items") and number > 35 else "normal"
        run = route / MEAN_SPEED + RUN_OVERHEAD
        out.append({"number": number, "family": family, "route": route, "run": run,
                    "reward": REWARD_PER_NUMBER * number + MEAN_BONUS})
    return out


def prices():
    scene = read_scene("PlayerSelection.json")
    controller = next(o for o in scene["objects"] if o["name"] == "SelectionController")
    vehicles = [(p["Name"], p["CoinsPrice"]) for p in component(controller, "Quon_PlayerSelection")["fields"]["Players"]]
    menu = read_scene("MainMenu.json")
    canvas = next(o for o in menu["objects"] if o["name"] == "Canvas")
    store = next(o for o in canvas["children"] if o["name"] == "StorePanel")
    items = [(i["Name"], i["Price"]) for i in component(store, "Quon_StoreManager")["fields"]["VirtualItems"]]
    selection = read_scene("LevelSelection.json")
    ls = next(o for o in selection["objects"] if o["name"] == "LevelController")
    opens_at = component(ls, "Quon_LevelSelection")["fields"].get("MegaRampOpensAtLevel", 0)
    return vehicles, items, opens_at


def run_time(level, attempts):
    """Seconds for one win: the won run and the lost ones before it."""
    return level["run"] * (1 + (attempts - 1) * FAILED_RUN_SHARE)


def play(all_levels, goals, mega_from_start):
    """A player who wins every level once in order (normal levels, then mega-ramp levels once they
    open), then replays the best-paying open level, buying each goal in order as soon as it is
    affordable. Returns [(goal name, hours when bought)]."""
    normal = [lv for lv in all_levels if lv["family"] == "normal"]
    mega = [lv for lv in all_levels if lv["family"] == "mega"]
    first_pass = (mega + normal) if mega_from_start else (normal + mega)
    t = coins = 0.0
    bought, pending = [], list(goals)

    def spend():
        nonlocal coins
        while pending and coins >= pending[0][1]:
            coins -= pending[0][1]
            bought.append((pending[0][0], t / 3600))
            pending.pop(0)

    for lv in first_pass:
        t += run_time(lv, FIRST_WIN_ATTEMPTS[lv["family"]])
        coins += lv["reward"]
        spend()
    best = max(all_levels, key=lambda lv: lv["reward"] / run_time(lv, REPLAY_ATTEMPTS[lv["family"]]))
    per_win = run_time(best, REPLAY_ATTEMPTS[best["family"]])
    while pending:
        t += per_win
        coins += best["reward"]
        spend()
    return bought, best


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    all_levels = levels()
    vehicles, items, opens_at = prices()
    vehicle_goals = [(n, p) for n, p in sorted(vehicles, key=lambda v: v[1]) if p > 0]
    # A player buys what is cheapest first, vehicles and store items alike.
    everything = sorted(vehicle_goals + items, key=lambda g: g[1])

    print("| Level | Family | Route (m) | Minutes a run | Coins a win | Coins a minute (replayed) |")
    print("|---|---|---|---|---|---|")
    for lv in all_levels:
        per_min = lv["reward"] / (run_time(lv, REPLAY_ATTEMPTS[lv["family"]]) / 60)
        name = lv["number"] if lv["family"] == "normal" else f"{lv['number']} (mega {lv['number'] - 35})"
        print(f"| {name} | {lv['family']} | {lv['route']:.0f} | {lv['run'] / 60:.1f} | {lv['reward']:.0f} | {per_min:.0f} |")
    print()
    print(f"Mega-ramp grid opens at normal level {opens_at}.")
    print()
    print("| Goal | Price | Hours to own it (in this order) | Same, mega ramps open from the start |")
    print("|---|---|---|---|")
    bought, best = play(all_levels, everything, mega_from_start=False)
    early, _ = play(all_levels, everything, mega_from_start=True)
    by_price = dict(everything)
    for (name, hours), (_, early_hours) in zip(bought, early):
        print(f"| {name} | {by_price[name]:,} | {hours:.2f} | {early_hours:.2f} |")
    print()
    print(f"Best level to replay: {best['number']} ({best['reward']:.0f} coins a win).")
    last_vehicle = next(h for n, h in bought if n == vehicle_goals[-1][0])
    print(f"Last vehicle ({vehicle_goals[-1][0]}) after {last_vehicle:.1f} h; everything after {bought[-1][1]:.1f} h.")
    if args.check and last_vehicle < SEVERAL_HOURS:
        print(f"economy.py: the last vehicle takes {last_vehicle:.1f} h, under {SEVERAL_HOURS} h", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
