#!/usr/bin/env python3
"""Draws the course textures (assets/textures/course/*.png) with the standard library only.

    tools/course_builder/make_textures.py

Every image tiles (repeats seamlessly in both directions). On a deck or a ramp the image's width
(u) runs across the road and its height (v) along it, so edge lines sit at the image's left and
right and the course tool repeats it along the piece with mainTextureScale. The terrain gradients
are looked up by height (v, low at the top row) and the course tool picks one per theme.
"""

import math
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "textures", "course")


def png(width, height, pixel):
    """PNG bytes of an RGBA image; pixel(x, y) gives (r, g, b, a), rows top to bottom."""
    rows = b"".join(b"\0" + b"".join(struct.pack("4B", *pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def hash01(x, y, seed=0):
    """A repeatable pseudo-random number in 0..1 for a pixel."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, cell, size, seed=0):
    """Smooth noise that tiles every `size` pixels, features `cell` pixels wide."""
    n = size // cell
    gx, gy = x / cell, y / cell
    x0, y0 = int(gx), int(gy)
    fx, fy = gx - x0, gy - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    c = lambda i, j: hash01((x0 + i) % n, (y0 + j) % n, seed)
    top = c(0, 0) * (1 - fx) + c(1, 0) * fx
    bottom = c(0, 1) * (1 - fx) + c(1, 1) * fx
    return top * (1 - fy) + bottom * fy


def shade(colour, k):
    return tuple(max(0, min(255, int(round(c * k)))) for c in colour) + (255,)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def grain(x, y, size, seed, amount):
    """Fine speckle plus a soft blotch: enough texture to read speed, not a photograph."""
    return 1.0 + amount * ((hash01(x, y, seed) - 0.5) * 0.6 + (value_noise(x, y, 32, size, seed + 1) - 0.5))


# -- the old obstacle textures -----------------------------------------------------------------------

def chevrons(x, y, size=64):
    """Yellow arrows pointing to the top of the image on a dark belt; the rows scroll upwards."""
    u = abs(x - size / 2) / (size / 2)      # 0 at the middle, 1 at the edges
    band = (y - u * size * 0.4) % (size / 2)  # a V per half tile
    if band < size * 0.16:
        return (255, 200, 40, 255)
    return (38, 42, 48, 255)


def stripes(x, y, size=64):
    """Diagonal warning stripes, yellow and black."""
    return (255, 200, 40, 255) if ((x + y) // (size // 4)) % 2 == 0 else (25, 25, 25, 255)


# -- course pieces ---------------------------------------------------------------------------------

ASPHALT = (74, 80, 90)
CONCRETE = (196, 196, 190)


def asphalt(x, y, size=256):
    """Road: dark asphalt, solid white edge lines and a dashed centre line (one dash per tile)."""
    u = x / size
    if 0.035 < u < 0.07 or 0.93 < u < 0.965:
        return shade((238, 238, 232), grain(x, y, size, 3, 0.08))
    if abs(u - 0.5) < 0.014 and (y % size) < size * 0.55:
        return shade((245, 208, 60), grain(x, y, size, 4, 0.08))
    if u < 0.035 or u > 0.965:
        return shade((200, 60, 50) if (y // (size // 4)) % 2 else (236, 236, 230), grain(x, y, size, 5, 0.1))
    return shade(ASPHALT, grain(x, y, size, 1, 0.22))


def concrete(x, y, size=256):
    """Landings, bases and pillars: light concrete with slab joints."""
    if x % (size // 2) < 3 or y % (size // 2) < 3:
        return shade(CONCRETE, 0.78)
    return shade(CONCRETE, grain(x, y, size, 11, 0.14))


def steel(x, y, size=256):
    """Bridges: tread-plate steel between yellow-and-black kerbs, rivets along the edges."""
    u = x / size
    if u < 0.06 or u > 0.94:
        return (240, 190, 30, 255) if ((y // 16) % 2) else (30, 30, 30, 255)
    cell = 16
    cx, cy = x % cell - cell / 2, y % cell - cell / 2
    odd = (x // cell + y // cell) % 2
    ridge = abs(cx - cy if odd else cx + cy) < 1.6 and abs(cx) < 5 and abs(cy) < 5
    base = (150, 160, 172)
    if (0.06 <= u < 0.09 or 0.91 < u <= 0.94) and (y % 32) in range(14, 19):
        return shade(base, 1.35)
    return shade(base, (1.22 if ridge else 1.0) * grain(x, y, size, 13, 0.1))


def glow_gate(fill, light):
    """Finish and checkpoint gates: glowing bands with a checker strip across the middle."""
    def pixel(x, y, size=128):
        v = y / size
        if 0.35 < v < 0.65:
            checker = ((x // 16) + (y // 16)) % 2
            return (250, 250, 250, 255) if checker else (30, 30, 36, 255)
        t = abs(v - 0.5) * 2
        return shade(mix(light, fill, t), 1.0)
    return pixel


def boost_pad(x, y, size=128):
    """Boost pads: bright arrows on orange, pointing forward (on a deck the image's last row is
    furthest along the piece)."""
    u = abs(x / size - 0.5)
    band = (y + u * size * 1.2) % (size / 2)
    if band < size * 0.18 and u < 0.42:
        return (255, 246, 200, 255)
    return mix((255, 122, 0), (255, 60, 20), u * 2) + (255,)


def checker(a, b):
    """Ramps and kickers laid as triangle decks: their texture is mapped flat in world metres, so
    it has no direction, a bold two-colour checker that reads as "take off here"."""
    def pixel(x, y, size=128):
        on = ((x * 2 // size) + (y * 2 // size)) % 2
        edge = min(x % (size // 2), y % (size // 2)) < 2
        return shade(a if on else b, (0.85 if edge else 1.0) * grain(x, y, size, 15, 0.1))
    return pixel


# -- terrain gradients per theme (top row: valley floor, bottom row: hill tops) ---------------------

TERRAIN = {
    "desert": [(0.0, (214, 170, 110)), (0.35, (226, 186, 120)), (0.6, (204, 128, 78)), (0.8, (178, 98, 62)),
               (1.0, (232, 196, 150))],
    "coast": [(0.0, (236, 214, 160)), (0.18, (232, 206, 150)), (0.26, (104, 170, 80)), (0.7, (72, 140, 70)),
              (0.85, (128, 120, 108)), (1.0, (160, 150, 136))],
    "alpine": [(0.0, (96, 150, 70)), (0.45, (70, 128, 64)), (0.62, (120, 116, 110)), (0.8, (146, 142, 138)),
               (0.86, (242, 246, 252)), (1.0, (250, 252, 255))],
}


def terrain(stops):
    def pixel(x, y, size=128):
        v = y / (size - 1)
        for (v0, c0), (v1, c1) in zip(stops, stops[1:]):
            if v <= v1:
                t = (v - v0) / max(v1 - v0, 1e-6)
                # hard-ish bands: the low-poly look wants steps, not airbrushing
                t = min(1.0, max(0.0, (t - 0.35) / 0.3))
                c = mix(c0, c1, t)
                return shade(c, 1.0 + 0.06 * (hash01(x // 8, y // 4, 21) - 0.5))
        return stops[-1][1] + (255,)
    return pixel


def textures():
    """(name, size, pixel function) for every image."""
    out = [("chevrons", 64, chevrons), ("stripes", 64, stripes), ("asphalt", 256, asphalt),
           ("concrete", 256, concrete), ("steel", 256, steel),
           ("finish", 128, glow_gate((30, 200, 100), (190, 255, 150))),
           ("checkpoint", 128, glow_gate((40, 140, 240), (170, 225, 255))),
           ("boost", 128, boost_pad), ("ramp", 128, checker((245, 160, 20), (236, 232, 222))),
           ("kicker", 128, checker((226, 72, 52), (246, 244, 238)))]
    out += [(f"terrain_{theme}", 128, terrain(stops)) for theme, stops in TERRAIN.items()]
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, size, pixel in textures():
        path = os.path.join(OUT, name + ".png")
        with open(path, "wb") as f:
            f.write(png(size, size, lambda x, y: pixel(x, y, size)))
        print(f"wrote {os.path.relpath(path, ROOT)}")


if __name__ == "__main__":
    main()
