#!/usr/bin/python3
"""Draws bench/scaling.png from physics_bench's JSON output: cost per physics step for the engine
and for raw Bullet on the same world, as static pieces, loose props and driven cars grow.

  build/check/bench/physics_bench --benchmark_format=json > /tmp/physics.json
  /usr/bin/python3 bench/plot_scaling.py /tmp/physics.json bench/scaling.png
"""
import json
import re
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

STEPS = 3600  # physics steps per benchmark iteration (physics_bench.cpp, kSteps)


def load(path):
    runs = {}
    for b in json.load(open(path))["benchmarks"]:
        m = re.match(r"BM_(\w+)Drive/extra_pieces:(\d+)/props:(\d+)/cars:(\d+)", b["name"])
        if not m or b.get("run_type") == "aggregate":
            continue
        side, pieces, props, cars = m.group(1), int(m.group(2)), int(m.group(3)), int(m.group(4))
        us = b["cpu_time"] * {"ms": 1e3, "us": 1.0, "ns": 1e-3}[b["time_unit"]] / STEPS
        runs[(side, pieces, props, cars)] = us
    return runs


def main():
    runs = load(sys.argv[1])
    out = sys.argv[2] if len(sys.argv) > 2 else "bench/scaling.png"
    axes = [("extra static pieces", lambda k: k[2] == 10 and k[3] == 1, 1),
            ("loose props", lambda k: k[1] == 0 and k[3] == 1, 2),
            ("driven cars", lambda k: k[1] == 0 and k[2] == 10, 3)]
    fig, plots = plt.subplots(1, 3, figsize=(13, 4))
    rows = []
    for plot, (label, keep, axis) in zip(plots, axes):
        for side, style in (("Engine", "o-"), ("RawBullet", "s--")):
            points = sorted((k[axis], v) for k, v in runs.items() if k[0] == side and keep(k))
            plot.plot([p[0] for p in points], [p[1] for p in points], style,
                      label="engine" if side == "Engine" else "raw Bullet")
            for x, y in points:
                rows.append((label, x, side, y))
        plot.set_xlabel(label)
        plot.set_ylabel("CPU µs per physics step")
        plot.grid(alpha=0.3)
        plot.legend()
    fig.suptitle("Cost per step as the world grows (physics_bench)")
    fig.tight_layout()
    fig.savefig(out, dpi=90)
    # The table for bench/README.md.
    print("| load | size | engine µs/step | raw Bullet µs/step | ratio |")
    print("| --- | --- | --- | --- | --- |")
    seen = sorted({(r[0], r[1]) for r in rows}, key=lambda r: ([a[0] for a in axes].index(r[0]), r[1]))
    for label, x in seen:
        e = next(r[3] for r in rows if r[0] == label and r[1] == x and r[2] == "Engine")
        w = next(r[3] for r in rows if r[0] == label and r[1] == x and r[2] == "RawBullet")
        print(f"| {label} | {x} | {e:.1f} | {w:.1f} | {e / w:.2f} |")


if __name__ == "__main__":
    main()
