#!/usr/bin/env python3
"""Draws the cross-promotion icons: one small PNG per game of every publisher file.

Reads assets/Resources/CrossPromotion/Developers/<publisher>.xml and writes
assets/Resources/CrossPromotion/Icons/<publisher>/<bundle id>.png. Each icon is a rounded tile in a
colour taken from the bundle id, with a ring and the game's initial band, so every game looks
different and the output is the same on every run. Standard library only.

    python3 tools/make_promo_icons.py [--size 128]
"""

import argparse
import hashlib
import pathlib
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Resources" / "CrossPromotion"


def write_png(path, width, height, rgba_rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)  # filter type 0 on every row
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def hsv_to_rgb(h, s, v):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return int(r * 255), int(g * 255), int(b * 255)


def draw_icon(bundle_id, size):
    digest = hashlib.sha256(bundle_id.encode()).digest()
    base = hsv_to_rgb(digest[0] / 255, 0.55 + digest[1] / 255 * 0.35, 0.75 + digest[2] / 255 * 0.2)
    accent = hsv_to_rgb((digest[0] / 255 + 0.5) % 1, 0.35, 1.0)
    corner = size * 0.18
    ring_radius = size * (0.22 + digest[3] / 255 * 0.08)
    ring_width = size * 0.07
    band = digest[4] % 3  # which third of the tile carries the band
    def colour_at(x, y):
        """The tile's colour at a point, or None outside its rounded corners."""
        cx = min(max(x, corner), size - corner)
        cy = min(max(y, corner), size - corner)
        if (x - cx) ** 2 + (y - cy) ** 2 > corner ** 2:
            return None
        distance = ((x - size / 2) ** 2 + (y - size / 2) ** 2) ** 0.5
        if abs(distance - ring_radius) < ring_width / 2:
            return accent
        if band * size // 3 <= y < (band * size // 3) + size // 10:
            return tuple(int(c * 0.8) for c in base)
        return base

    # Each pixel averages 4 x 4 samples, so the corners and the ring have smooth edges.
    n = 4
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            samples = [colour_at(x + (i + 0.5) / n, y + (j + 0.5) / n) for j in range(n) for i in range(n)]
            inside = [c for c in samples if c is not None]
            if not inside:
                row += [0, 0, 0, 0]
                continue
            mean = [round(sum(c[k] for c in inside) / len(inside)) for k in range(3)]
            row += [*mean, round(255 * len(inside) / len(samples))]
        rows.append(row)
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size", type=int, default=128, help="icon width and height in pixels")
    args = parser.parse_args()
    written = 0
    for publisher_file in sorted((ROOT / "Developers").glob("*.xml")):
        publisher = publisher_file.stem
        out_dir = ROOT / "Icons" / publisher
        out_dir.mkdir(parents=True, exist_ok=True)
        for game in ET.parse(publisher_file).getroot():
            bundle_id = game.findtext("bundleid")
            if not bundle_id:
                print(f"{publisher_file}: a game without a bundle id, skipped", file=sys.stderr)
                continue
            write_png(out_dir / f"{bundle_id}.png", args.size, args.size, draw_icon(bundle_id, args.size))
            written += 1
    print(f"{written} icons written under {ROOT / 'Icons'}")


if __name__ == "__main__":
    main()
