#!/usr/bin/env python3
"""Draws the menus' icon set into assets/textures/ui/ as SVG rendered to PNG by rsvg-convert.

One style for all: chunky rounded shapes on a 128-unit grid, coloured icons with a darker outline
and a light upper highlight, white glyphs with a soft drop shadow so they read on any panel.
Level tiles are drawn at the size the level grid shows them, so they do not scale jaggedly.

    python3 tools/make_ui_sprites.py            # writes every PNG (needs rsvg-convert, librsvg2-bin)
    python3 tools/make_ui_sprites.py --svg DIR  # also keeps the SVG sources in DIR
    python3 tools/make_ui_sprites.py --all      # also the icons no scene shows yet (WAITING)

Only icons some scene shows are written by default, since ./check refuses a texture no scene uses;
move a name out of WAITING when a scene starts using it.
"""

import argparse
import math
import pathlib
import subprocess

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "textures" / "ui"

GOLD, GOLD_DARK, GOLD_LIGHT = "#ffc928", "#c47f00", "#fff1a8"
SILVER, SILVER_DARK, SILVER_LIGHT = "#d5dde6", "#7f8c99", "#ffffff"
BRONZE, BRONZE_DARK, BRONZE_LIGHT = "#e08a4b", "#8f4a1c", "#ffc69a"
GREEN, GREEN_DARK = "#49c43b", "#237a1b"
RED = "#e5413a"
SHADOW = "#0b1630"


def svg(body, size=128, view=128):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {view} {view}">{body}</svg>')


def glyph(shape):
    """A white glyph over its own soft shadow."""
    return (f'<g transform="translate(0 5)" fill="{SHADOW}" stroke="{SHADOW}" opacity="0.35">{shape}</g>'
            f'<g fill="#ffffff" stroke="#ffffff">{shape}</g>')


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + 180 * k / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def coin():
    return svg(f'<circle cx="64" cy="68" r="54" fill="{GOLD_DARK}"/>'
               f'<circle cx="64" cy="62" r="54" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="7"/>'
               f'<circle cx="64" cy="62" r="36" fill="none" stroke="{GOLD_DARK}" stroke-width="5" opacity="0.6"/>'
               f'<polygon points="{star_points(64, 64, 24, 10)}" fill="{GOLD_LIGHT}" stroke="{GOLD_DARK}" '
               f'stroke-width="3" stroke-linejoin="round"/>'
               f'<path d="M30 40 A40 40 0 0 1 60 20" fill="none" stroke="#ffffff" stroke-width="7" '
               f'stroke-linecap="round" opacity="0.7"/>')


def star(filled=True):
    fill, edge = (GOLD, GOLD_DARK) if filled else ("#3a4a6b", "#1d2740")
    shine = (f'<path d="M44 46 L58 44" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.75"/>'
             if filled else "")
    return svg(f'<polygon points="{star_points(64, 70, 58, 25)}" fill="{edge}" stroke="{edge}" stroke-width="10" '
               f'stroke-linejoin="round"/>'
               f'<polygon points="{star_points(64, 66, 56, 24)}" fill="{fill}" stroke="{edge}" stroke-width="6" '
               f'stroke-linejoin="round"/>' + shine)


def lock():
    body = "#8d97a8"
    return svg(f'<path d="M40 58 V42 A24 24 0 0 1 88 42 V58" fill="none" stroke="#4b5466" stroke-width="14" '
               f'stroke-linecap="round"/>'
               f'<path d="M40 58 V42 A24 24 0 0 1 88 42 V58" fill="none" stroke="{SILVER}" stroke-width="7" '
               f'stroke-linecap="round"/>'
               f'<rect x="22" y="58" width="84" height="62" rx="14" fill="#4b5466"/>'
               f'<rect x="22" y="54" width="84" height="62" rx="14" fill="{GOLD}" stroke="{GOLD_DARK}" '
               f'stroke-width="6"/>'
               f'<circle cx="64" cy="80" r="9" fill="{GOLD_DARK}"/>'
               f'<rect x="60" y="82" width="8" height="18" rx="3" fill="{GOLD_DARK}"/>'
               f'<path d="M32 66 H70" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.6"/>'
               .replace(body, body))


def medal(fill, dark, light, label):
    return svg(f'<polygon points="34,6 58,6 70,52 46,52" fill="#2f6fd6"/>'
               f'<polygon points="94,6 70,6 58,52 82,52" fill="#e5413a"/>'
               f'<circle cx="64" cy="86" r="38" fill="{dark}"/>'
               f'<circle cx="64" cy="82" r="38" fill="{fill}" stroke="{dark}" stroke-width="6"/>'
               f'<circle cx="64" cy="82" r="25" fill="none" stroke="{dark}" stroke-width="4" opacity="0.55"/>'
               f'<polygon points="{star_points(64, 84, 17, 7)}" fill="{light}" stroke="{dark}" stroke-width="3" '
               f'stroke-linejoin="round"/>'
               f'<path d="M38 70 A30 30 0 0 1 56 54" fill="none" stroke="#ffffff" stroke-width="6" '
               f'stroke-linecap="round" opacity="0.7"/>')


SPEAKER = '<path d="M18 50 H38 L64 26 V102 L38 78 H18 Z" stroke-width="6" stroke-linejoin="round"/>'


def sound_on():
    waves = ('<path d="M80 46 A24 24 0 0 1 80 82" fill="none" stroke-width="10" stroke-linecap="round"/>'
             '<path d="M94 30 A44 44 0 0 1 94 98" fill="none" stroke-width="10" stroke-linecap="round"/>')
    return svg(glyph(SPEAKER + waves))


def sound_off():
    cross = '<path d="M80 48 L108 80 M108 48 L80 80" fill="none" stroke-width="11" stroke-linecap="round"/>'
    return svg(glyph(SPEAKER + cross))


def steer_buttons():
    pads = ('<rect x="8" y="34" width="52" height="60" rx="14" fill="none" stroke-width="8"/>'
            '<rect x="68" y="34" width="52" height="60" rx="14" fill="none" stroke-width="8"/>'
            '<polygon points="44,50 22,64 44,78" stroke-width="4" stroke-linejoin="round"/>'
            '<polygon points="84,50 106,64 84,78" stroke-width="4" stroke-linejoin="round"/>')
    return svg(glyph(pads))


def steer_wheel():
    wheel = ('<circle cx="64" cy="64" r="48" fill="none" stroke-width="12"/>'
             '<circle cx="64" cy="64" r="12" stroke-width="2"/>'
             '<path d="M20 58 Q64 46 108 58 M64 76 V112" fill="none" stroke-width="12" stroke-linecap="round"/>')
    return svg(glyph(wheel))


def steer_tilt():
    phone = ('<g transform="rotate(-22 64 64)">'
             '<rect x="40" y="14" width="48" height="100" rx="10" fill="none" stroke-width="8"/>'
             '<rect x="56" y="98" width="16" height="6" rx="3" stroke-width="0"/></g>'
             '<path d="M14 96 A58 58 0 0 0 40 118" fill="none" stroke-width="7" stroke-linecap="round"/>'
             '<polygon points="34,104 48,122 28,124" stroke-width="2"/>'
             '<path d="M114 32 A58 58 0 0 0 88 10" fill="none" stroke-width="7" stroke-linecap="round"/>'
             '<polygon points="94,24 80,6 100,4" stroke-width="2"/>')
    return svg(glyph(phone))


def gear():
    teeth = []
    for k in range(8):
        teeth.append(f'<rect x="54" y="6" width="20" height="30" rx="5" stroke-width="0" '
                     f'transform="rotate({k * 45} 64 64)"/>')
    shape = (''.join(teeth) + '<circle cx="64" cy="64" r="40" stroke-width="0"/>')
    hole = f'<circle cx="64" cy="64" r="16" fill="{SHADOW}" opacity="0.85"/>'
    return svg(glyph(shape) + hole)


def pause():
    return svg(glyph('<rect x="30" y="22" width="24" height="84" rx="8" stroke-width="0"/>'
                     '<rect x="74" y="22" width="24" height="84" rx="8" stroke-width="0"/>'))


def play():
    return svg(glyph('<path d="M38 20 L106 64 L38 108 Z" stroke-width="12" stroke-linejoin="round"/>'))


def arrow(direction):
    shape = '<path d="M82 16 L34 64 L82 112" fill="none" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>'
    if direction == "right":
        shape = f'<g transform="translate(128 0) scale(-1 1)">{shape}</g>'
    return svg(glyph(shape))


def check():
    return svg(f'<circle cx="64" cy="68" r="56" fill="{GREEN_DARK}"/>'
               f'<circle cx="64" cy="64" r="56" fill="{GREEN}" stroke="{GREEN_DARK}" stroke-width="6"/>'
               f'<path d="M34 66 L56 88 L96 44" fill="none" stroke="{SHADOW}" stroke-opacity="0.3" '
               f'stroke-width="18" stroke-linecap="round" stroke-linejoin="round" transform="translate(0 5)"/>'
               f'<path d="M34 66 L56 88 L96 44" fill="none" stroke="#ffffff" stroke-width="16" '
               f'stroke-linecap="round" stroke-linejoin="round"/>')


def close():
    return svg(f'<circle cx="64" cy="68" r="56" fill="#9c231e"/>'
               f'<circle cx="64" cy="64" r="56" fill="{RED}" stroke="#9c231e" stroke-width="6"/>'
               f'<path d="M42 42 L86 86 M86 42 L42 86" fill="none" stroke="#ffffff" stroke-width="16" '
               f'stroke-linecap="round"/>')


# Store items: light shapes with a grey outline, tinted by the item's colour in the scene, so one
# drawing serves every paint.
ITEM_EDGE = "#5d6675"


def store_paint():
    bucket = (f'<path d="M30 46 H98 L90 112 A8 8 0 0 1 82 118 H46 A8 8 0 0 1 38 112 Z" fill="#ffffff" '
              f'stroke="{ITEM_EDGE}" stroke-width="6" stroke-linejoin="round"/>'
              f'<ellipse cx="64" cy="46" rx="34" ry="10" fill="#e6e9ee" stroke="{ITEM_EDGE}" stroke-width="6"/>'
              f'<path d="M72 46 Q74 64 68 72 Q62 80 66 90" fill="none" stroke="{ITEM_EDGE}" stroke-width="6" '
              f'stroke-linecap="round"/>'
              f'<path d="M40 20 Q64 2 88 20" fill="none" stroke="{ITEM_EDGE}" stroke-width="6" stroke-linecap="round"/>'
              f'<path d="M44 60 V100" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.8"/>')
    return svg(bucket)


def store_stripes():
    body = (f'<path d="M14 86 V70 Q14 60 26 58 L40 56 L52 38 Q56 32 64 32 H86 Q94 32 98 40 L106 56 Q116 58 116 70 '
            f'V86 Z" fill="#ffffff" stroke="{ITEM_EDGE}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M58 34 V86 M72 34 V86" stroke="{ITEM_EDGE}" stroke-width="7"/>'
            f'<circle cx="36" cy="88" r="14" fill="#2f3540" stroke="{ITEM_EDGE}" stroke-width="4"/>'
            f'<circle cx="94" cy="88" r="14" fill="#2f3540" stroke="{ITEM_EDGE}" stroke-width="4"/>')
    return svg(body)


def store_sparks():
    burst = (f'<polygon points="{star_points(64, 64, 56, 20, n=8, turn=-90)}" fill="#ffffff" stroke="{ITEM_EDGE}" '
             f'stroke-width="6" stroke-linejoin="round"/>'
             f'<circle cx="64" cy="64" r="12" fill="#fff6c8" stroke="{ITEM_EDGE}" stroke-width="4"/>')
    return svg(burst)


def store_camera():
    cam = (f'<rect x="14" y="40" width="100" height="68" rx="14" fill="#ffffff" stroke="{ITEM_EDGE}" '
           f'stroke-width="6"/>'
           f'<path d="M44 40 L52 26 H76 L84 40" fill="#e6e9ee" stroke="{ITEM_EDGE}" stroke-width="6" '
           f'stroke-linejoin="round"/>'
           f'<circle cx="64" cy="74" r="22" fill="#2f3540" stroke="{ITEM_EDGE}" stroke-width="6"/>'
           f'<circle cx="56" cy="66" r="6" fill="#ffffff" opacity="0.8"/>'
           f'<path d="M4 60 L14 54 M4 88 L14 94 M124 60 L114 54 M124 88 L114 94" stroke="{ITEM_EDGE}" '
           f'stroke-width="6" stroke-linecap="round"/>')
    return svg(cam)


def logo():
    """The splash screen's picture: a car flying off a ramp, speed lines behind, the arc it draws."""
    car = (f'<g transform="translate(330 92) rotate(-14)">'
           f'<path d="M-96 18 V-4 Q-96 -18 -80 -20 L-46 -24 L-26 -56 Q-20 -64 -8 -64 H40 Q52 -64 58 -54 L76 -24 '
           f'L92 -20 Q104 -16 104 -2 V18 Z" fill="#e53935" stroke="#8e1b18" stroke-width="8" '
           f'stroke-linejoin="round"/>'
           f'<path d="M-18 -50 H10 V-26 H-36 Z M22 -50 H40 Q48 -50 52 -42 L62 -26 H22 Z" fill="#c8ebff" '
           f'stroke="#8e1b18" stroke-width="4" stroke-linejoin="round"/>'
           f'<path d="M-84 -6 H90" stroke="#ff8a80" stroke-width="6" stroke-linecap="round" opacity="0.8"/>'
           f'<circle cx="-56" cy="22" r="26" fill="#282830"/><circle cx="-56" cy="22" r="11" fill="#c8c8d2"/>'
           f'<circle cx="62" cy="22" r="26" fill="#282830"/><circle cx="62" cy="22" r="11" fill="#c8c8d2"/></g>')
    ramp = ('<path d="M24 300 L236 300 L236 196 Z" fill="#e67814"/>'
            '<path d="M24 300 L236 196" stroke="#ffc24d" stroke-width="10" stroke-linecap="round"/>'
            '<path d="M60 300 H236" stroke="#b85b0c" stroke-width="8"/>')
    arc = ('<path d="M236 190 Q300 120 360 110" fill="none" stroke="#ffffff" stroke-width="6" '
           'stroke-dasharray="2 18" stroke-linecap="round" opacity="0.55"/>')
    lines = "".join(f'<path d="M{x0} {y} H{x0 + w}" stroke="#ffffff" stroke-width="9" stroke-linecap="round" '
                    f'opacity="{o}"/>' for x0, y, w, o in ((150, 84, 70, 0.85), (120, 112, 90, 0.7),
                                                           (160, 140, 56, 0.55)))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="512" height="320" viewBox="0 0 480 300">'
            f'{ramp}{arc}{lines}{car}</svg>')


# Level tiles: rounded, with a darker rim and a lighter top, as large as the level grid's buttons.
# Their lower part is the scene's label band (NEW, COMPLETED or the lock icon), so none has a badge.
TILES = {
    "level_new": ("#1f7bff", "#0b4fb8", "#5aa2ff"),
    "level_completed": ("#3cae2a", "#23781a", "#72d45f"),
    "level_locked": ("#5b6170", "#3d414c", "#7a8191"),
}


def tile(fill, rim, top):
    return svg(f'<rect x="4" y="10" width="248" height="242" rx="40" fill="{rim}"/>'
               f'<rect x="4" y="4" width="248" height="236" rx="40" fill="{fill}" stroke="{rim}" stroke-width="8"/>'
               f'<path d="M36 28 H220" stroke="{top}" stroke-width="14" stroke-linecap="round"/>',
               size=256, view=256)


ICONS = {
    "coin": (coin, 64), "star": (lambda: star(True), 128), "star_empty": (lambda: star(False), 128),
    "lock": (lock, 128),
    "medal_gold": (lambda: medal(GOLD, GOLD_DARK, GOLD_LIGHT, "1"), 128),
    "medal_silver": (lambda: medal(SILVER, SILVER_DARK, SILVER_LIGHT, "2"), 128),
    "medal_bronze": (lambda: medal(BRONZE, BRONZE_DARK, BRONZE_LIGHT, "3"), 128),
    "sound_playing": (sound_on, 128), "sound_muted": (sound_off, 128),
    "steer_buttons": (steer_buttons, 128), "steer_wheel": (steer_wheel, 128), "steer_tilt": (steer_tilt, 128),
    "settings": (gear, 128), "pause": (pause, 128), "play": (play, 128),
    "arrow_left": (lambda: arrow("left"), 128), "arrow_right": (lambda: arrow("right"), 128),
    "check": (check, 128), "close": (close, 128),
    "store_paint": (store_paint, 128), "store_stripes": (store_stripes, 128), "store_sparks": (store_sparks, 128),
    "store_camera": (store_camera, 128),
}


# Drawn in the same style, for screens still to come (a settings button, placings).
WAITING = {"settings", "medal_silver", "medal_bronze"}


def render(text, size, path):
    """A square `size` wide, or (None) the drawing's own width and height."""
    scale = ["--width", str(size), "--height", str(size)] if size else []
    png = subprocess.run(["rsvg-convert", *scale, "--format", "png"], input=text.encode(), capture_output=True,
                         check=True).stdout
    path.write_bytes(png)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--svg", type=pathlib.Path, help="also write the SVG sources here")
    parser.add_argument("--all", action="store_true", help="also the icons no scene uses yet")
    args = parser.parse_args()
    OUT.mkdir(parents=True, exist_ok=True)
    jobs = [(name, draw(), size) for name, (draw, size) in ICONS.items() if args.all or name not in WAITING]
    jobs += [(name, tile(*colours), 256) for name, colours in TILES.items()]
    jobs.append(("logo", logo(), None))
    for name, text, size in jobs:
        render(text, size, OUT / f"{name}.png")
        if args.svg:
            args.svg.mkdir(parents=True, exist_ok=True)
            (args.svg / f"{name}.svg").write_text(text)
    print(f"wrote {len(jobs)} sprites to {OUT}")


if __name__ == "__main__":
    main()
