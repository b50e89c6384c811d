#!/usr/bin/env python3
"""Draws the game's desktop icon: a car in the air over a ramp on a rounded sky tile.

Writes desktop/airtime.png (256 x 256 RGBA by default). Shapes are tested per pixel with 4 x 4
supersampling, so the edges are smooth and the output is the same on every run. Standard library
only; the PNG writer is the one the promo icon tool uses.

    python3 tools/make_icon.py [--size 256] [--out desktop/airtime.png]
"""

import argparse
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_promo_icons import write_png  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
SKY_TOP, SKY_BOTTOM = (64, 156, 255), (170, 222, 255)
GRASS, RAMP, RAMP_EDGE = (76, 175, 80), (255, 167, 38), (230, 120, 20)
BODY, WINDOW, TYRE, HUB = (229, 57, 53), (200, 235, 255), (40, 40, 48), (200, 200, 210)


def inside_rounded(x, y, corner):
    cx = min(max(x, corner), 1 - corner)
    cy = min(max(y, corner), 1 - corner)
    return (x - cx) ** 2 + (y - cy) ** 2 <= corner ** 2


def rotate(x, y, cx, cy, degrees):
    a = math.radians(degrees)
    dx, dy = x - cx, y - cy
    return cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a)


def colour_at(x, y):
    """Colour of the point (x, y) in 0..1 with y down, or None outside the tile."""
    if not inside_rounded(x, y, 0.2):
        return None
    if y > 0.8:
        return GRASS
    # The ramp rises to the right: its top edge runs from (0.05, 0.8) up to (0.42, 0.56).
    if x < 0.42 and y > 0.8 - (x - 0.05) * (0.24 / 0.37) and x > 0.05:
        return RAMP_EDGE if y < 0.8 - (x - 0.05) * (0.24 / 0.37) + 0.025 else RAMP
    # The car, nose up, in flight to the upper right: drawn in its own frame.
    u, v = rotate(x, y, 0.63, 0.42, 18)
    for wx in (0.52, 0.74):
        d = math.hypot(u - wx, v - 0.5)
        if d < 0.028:
            return HUB
        if d < 0.065:
            return TYRE
    if 0.44 < u < 0.84 and 0.39 < v < 0.49:
        return BODY
    if 0.53 < u < 0.73 and 0.3 < v < 0.4:
        if 0.555 < u < 0.705 and 0.32 < v < 0.39 and abs(u - 0.63) > 0.008:
            return WINDOW
        return BODY
    # Speed lines behind the car.
    for k, ly in enumerate((0.33, 0.41, 0.49)):
        lx0, lx1 = 0.22 + 0.04 * k, 0.38 + 0.02 * k
        if lx0 < u < lx1 and abs(v - ly) < 0.011:
            return (255, 255, 255)
    t = y / 0.8
    return tuple(int(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_BOTTOM))


def draw(size, samples=4):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c is not None:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 255
            n = samples * samples
            covered = acc[3] // 255
            if covered == 0:
                row += [0, 0, 0, 0]
            else:
                row += [acc[0] // covered, acc[1] // covered, acc[2] // covered, acc[3] // n]
        rows.append(row)
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size", type=int, default=256)
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "desktop" / "airtime.png")
    args = parser.parse_args()
    args.out.parent.mkdir(parents=True, exist_ok=True)
    write_png(args.out, args.size, args.size, draw(args.size))
    print(args.out)


if __name__ == "__main__":
    main()
