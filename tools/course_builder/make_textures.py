#!/usr/bin/env python3
"""Draws the course textures (assets/textures/course/*.png) with the standard library only.

    tools/course_builder/make_textures.py

The course builder's conveyor and sign pieces name them by path ("course/chevrons"). They tile, so
each image repeats seamlessly in both directions.
"""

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


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, pixel in (("chevrons", chevrons), ("stripes", stripes)):
        path = os.path.join(OUT, name + ".png")
        with open(path, "wb") as f:
            f.write(png(64, 64, pixel))
        print(f"wrote {path}")


if __name__ == "__main__":
    main()
