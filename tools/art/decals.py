#!/usr/bin/env python3
"""Draws the vehicles' side decals (assets/textures/decals/<vehicle>.png) as SVG rendered by rsvg-convert.

    python3 tools/art/decals.py

A body's "Decal" panels map the whole image (u along the car, v up) onto each flank, the same way
round on both sides, so every design reads without a direction: a race plate with stripes and a
number roundel. The plates are opaque, edge to edge, since the panel shows the whole image.
The numbers are set in DejaVu Sans Bold (fonts-dejavu-core).
"""

import pathlib
import subprocess

OUT = pathlib.Path(__file__).resolve().parent.parent.parent / "assets" / "textures" / "decals"
W, H = 512, 128

PLATE = {"twin": "#f2f2ee", "bands": "#ffd23f", "block": "#2b2f36"}
# vehicle: number, stripe colour, accent colour, stripe style
DESIGNS = {
    "rookie": ("1", "#e53935", "#14213d", "twin"),
    "hornet": ("7", "#14213d", "#ffffff", "bands"),
    "bison": ("4", "#ffffff", "#f2a516", "block"),
    "viper": ("9", "#8e24aa", "#14213d", "twin"),
    "dune": ("5", "#14213d", "#ff7a00", "bands"),
    "titan": ("8", "#ffd23f", "#14213d", "block"),
}


def stripes(style, colour, accent):
    if style == "twin":
        return (f'<rect x="0" y="34" width="{W}" height="16" fill="{colour}"/>'
                f'<rect x="0" y="78" width="{W}" height="16" fill="{colour}"/>'
                f'<rect x="0" y="56" width="{W}" height="16" fill="{accent}"/>')
    if style == "bands":
        return "".join(f'<polygon points="{x},12 {x + 40},12 {x + 10},116 {x - 30},116" fill="{colour}"/>'
                       for x in range(30, W, 80) if abs(x - W / 2) > 70)
    return (f'<rect x="0" y="44" width="{W}" height="40" fill="{colour}"/>'
            f'<rect x="0" y="44" width="{W}" height="6" fill="{accent}"/>'
            f'<rect x="0" y="78" width="{W}" height="6" fill="{accent}"/>')


def decal(number, colour, accent, style):
    roundel = (f'<circle cx="{W / 2}" cy="{H / 2}" r="52" fill="#ffffff" stroke="{accent}" stroke-width="8"/>'
               f'<text x="{W / 2}" y="{H / 2 + 25}" font-family="DejaVu Sans" font-weight="bold" font-size="72" '
               f'text-anchor="middle" fill="#14213d">{number}</text>')
    plate = f'<rect x="0" y="0" width="{W}" height="{H}" fill="{PLATE[style]}"/>'
    border = f'<rect x="4" y="4" width="{W - 8}" height="{H - 8}" fill="none" stroke="{accent}" stroke-width="8"/>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
            f'{plate}{stripes(style, colour, accent)}{border}{roundel}</svg>')


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, design in DESIGNS.items():
        png = subprocess.run(["rsvg-convert", "--format", "png"], input=decal(*design).encode(),
                             capture_output=True, check=True).stdout
        (OUT / f"{name}.png").write_bytes(png)
    print(f"wrote {len(DESIGNS)} decals to {OUT}")


if __name__ == "__main__":
    main()
