#!/usr/bin/env python3
"""A purchase survives the game being killed right after it. The game binary runs headless from the
main menu with a save of 20,000 coins, buys the Golden paint in the store and is killed (SIGKILL)
the moment it reports the purchase. The next start must still own the paint: confirming the store's
question on it takes it off the car instead of selling it again, and the balance stays 12,000.

    purchase_kill_run.py AIRTIME
"""

import hashlib
import json
import os
import signal
import subprocess
import sys
import tempfile

BUY = """at 0.5 click Canvas/StoreButton
at 1.0 click Canvas/StorePanel/Box/Item0
at 1.5 click Canvas/Dialog/Box/ConfirmButton
at 30 quit
"""
# In a new process: the owned paint is offered to be taken off, not sold.
AGAIN = """at 0.5 click Canvas/StoreButton
at 1.0 click Canvas/StorePanel/Box/Item0
at 1.5 click Canvas/Dialog/Box/ConfirmButton
at 2.0 quit
"""
PRICE, START = 8000, 20000  # the Golden paint, item 0 of the main menu's store


def pretty(value):
    # The game's JSON writer: two-space indent, ": " and "," separators, UTF-8.
    return json.dumps(value, indent=2, ensure_ascii=False)


def write_save(data, coins):
    record = {"Level": 1, "MegaRampLevel": 1, "Coins": coins, "Players": [], "hashOfSaveData": "", "sound_mute": False}
    record["hashOfSaveData"] = hashlib.sha256(pretty(record).encode()).hexdigest()
    with open(os.path.join(data, "SavedGame.json"), "w", encoding="utf-8") as f:
        f.write(pretty(record))


def read_sealed(path):
    """The members of a sealed record file, or a fault."""
    with open(path, encoding="utf-8") as f:
        record = json.load(f)
    digest = record.get("Digest")
    unsealed = dict(record, Digest="")
    if hashlib.sha256(pretty(unsealed).encode()).hexdigest() != digest:
        return None, f"{path}: the digest does not match"
    return record, None


def run(airtime, data, script, kill_on=None):
    path = os.path.join(data, "script.input")
    with open(path, "w", encoding="utf-8") as f:
        f.write(script)
    game = subprocess.Popen([airtime, "--headless", "--scene", "MainMenu", "--data-dir", data, "--input", path],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    lines = []
    for line in game.stderr:
        lines.append(line.rstrip("\n"))
        if kill_on and kill_on in line:
            game.send_signal(signal.SIGKILL)
            break
    game.wait(timeout=60)
    return game.returncode, lines


def main():
    airtime = sys.argv[1]
    faults = []
    with tempfile.TemporaryDirectory() as data:
        write_save(data, START)
        code, log = run(airtime, data, BUY, kill_on="Store: bought Golden paint")
        if code != -signal.SIGKILL:
            faults.append(f"the first run was not killed after the purchase (exit {code}): " + " | ".join(log[-5:]))
        inventory, fault = read_sealed(os.path.join(data, "Inventory.json"))
        if fault:
            faults.append(fault)
        elif {"ItemKey": "paint_gold", "Amount": 1} not in inventory["Items"]:
            faults.append(f"Inventory.json after the kill holds {inventory['Items']}, not the paint")
        with open(os.path.join(data, "SavedGame.json"), encoding="utf-8") as f:
            coins = json.load(f)["Coins"]
        if coins != START - PRICE:
            faults.append(f"SavedGame.json after the kill holds {coins} coins, expected {START - PRICE}")

        code, log = run(airtime, data, AGAIN)
        if code != 0:
            faults.append(f"the second start exited with {code}")
        for line in log:
            if "could not be used" in line or "modification detected" in line or "[error]" in line:
                faults.append("second start: " + line)
        inventory, fault = read_sealed(os.path.join(data, "Inventory.json"))
        if fault:
            faults.append(fault)
        else:
            if {"ItemKey": "paint_gold", "Amount": 1} not in inventory["Items"]:
                faults.append(f"the second start lost the paint: {inventory['Items']}")
            if inventory["Equipped"].get("paint"):
                faults.append("the second start did not offer the owned paint to be taken off")
        with open(os.path.join(data, "SavedGame.json"), encoding="utf-8") as f:
            coins = json.load(f)["Coins"]
        if coins != START - PRICE:
            faults.append(f"the second start charged again: {coins} coins")
    for fault in faults:
        print("FAULT:", fault)
    print("purchase survives a kill" if not faults else f"{len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
