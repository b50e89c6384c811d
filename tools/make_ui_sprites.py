#!/usr/bin/env python3
"""Draws the menus' small UI sprites into assets/textures/ui/.

coin.png (32 x 32): a gold coin for the balance and prices. level_new / level_completed /
level_locked.png (64 x 64): rounded level tiles with a darker rim, in the level selection's colours.
sound_playing / sound_muted.png (64 x 64): white speaker icons for the sound toggle. Hard-edged
shapes, the same bytes on every run. Standard library only; the PNG writer is the promo icon tool's.

    python3 tools/make_ui_sprites.py
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_promo_icons import write_png  # noqa: E402

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "textures" / "ui"
CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)

# Tile colour and rim colour per level state (the "NEW" blue is the level selection's 0/111/255).
TILES = {
    "level_new": ((0, 111, 255), (0, 77, 178)),
    "level_completed": ((60, 170, 40), (42, 118, 28)),
    "level_locked": ((90, 94, 104), (62, 65, 72)),
}


def draw(size, colour_at):
    """Rows of RGBA bytes; colour_at(x, y) gets pixel centres in 0..size with y down."""
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            row += bytes(colour_at(x + 0.5, y + 0.5))
        rows.append(row)
    return rows


def rounded_distance(x, y, size, corner):
    """How far inside a rounded square the point is (negative outside)."""
    cx = min(max(x, corner), size - corner)
    cy = min(max(y, corner), size - corner)
    if cx == x or cy == y:
        return min(x, y, size - x, size - y)
    return corner - ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5


def coin(x, y):
    r = ((x - 16) ** 2 + (y - 16) ** 2) ** 0.5
    return (242, 190, 40, 255) if r <= 14.5 else CLEAR


def tile(fill, rim):
    def colour_at(x, y):
        d = rounded_distance(x, y, 64, 10)
        if d < 0:
            return CLEAR
        return (*rim, 255) if d < 4 else (*fill, 255)
    return colour_at


def speaker(x, y):
    """The speaker body: a box and a cone opening to the right."""
    if 14 <= x <= 24 and 24 <= y <= 40:
        return True
    if 24 <= x <= 36:
        spread = 8 + (x - 24) * (10 / 12)
        return abs(y - 32) <= spread
    return False


def playing(x, y):
    if speaker(x, y):
        return WHITE
    for radius in (8, 15):
        r = ((x - 36) ** 2 + (y - 32) ** 2) ** 0.5
        if x > 38 and abs(r - radius) <= 1.5 and abs(y - 32) <= radius * 0.8:
            return WHITE
    return CLEAR


def muted(x, y):
    if speaker(x, y):
        return WHITE
    # A cross to the right of the cone.
    dx, dy = x - 49, y - 32
    if abs(dx) <= 8 and abs(dy) <= 8 and (abs(dx - dy) <= 1.8 or abs(dx + dy) <= 1.8):
        return WHITE
    return CLEAR


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write_png(OUT / "coin.png", 32, 32, draw(32, coin))
    for name, (fill, rim) in TILES.items():
        write_png(OUT / f"{name}.png", 64, 64, draw(64, tile(fill, rim)))
    write_png(OUT / "sound_playing.png", 64, 64, draw(64, playing))
    write_png(OUT / "sound_muted.png", 64, 64, draw(64, muted))
    print(f"wrote 6 sprites to {OUT}")


if __name__ == "__main__":
    main()
