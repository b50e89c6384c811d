"""Scenery models in assets/models/scenery/: trees, cacti, rocks, buildings and distant landforms.

    blender -b --factory-startup -P tools/art/scenery.py

Each stands on its origin (the base's middle) at real size in metres. The main surface of each
(foliage, rock, walls) is "Paint", so a theme recolours one model for its place; the rest keep
their own colours.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly as lp  # noqa: E402

OUT = os.path.join(lp.MODELS, "scenery")


def start():
    lp.reset()
    lp._materials.clear()


def save(name, *parts, bevel=0.0):
    lp.export([p.finish(bevel=bevel) for p in parts], os.path.join(OUT, name + ".glb"))


def bark():
    return lp.material("Bark", "#7a4e2d", roughness=0.9)


def tree_pine():
    start()
    leaves = lp.material("Paint", "#2f8f4e", roughness=0.8)
    p = lp.Part("tree_pine")
    lp.cylinder(p, (0, 0, 0), 1.6, 0.28, 6, bark(), top_radius=0.2)
    for k, (base, h, r) in enumerate(((1.2, 2.6, 2.0), (2.7, 2.3, 1.6), (4.0, 2.2, 1.15))):
        lp.cylinder(p, (0, base, 0), h, r, 7, leaves, top_radius=0.0, phase=k * 0.45)
    save("tree_pine", p)


def tree_fir():
    start()
    leaves = lp.material("Paint", "#24734a", roughness=0.8)
    p = lp.Part("tree_fir")
    lp.cylinder(p, (0, 0, 0), 2.0, 0.22, 5, bark(), top_radius=0.16)
    for k in range(4):
        lp.cylinder(p, (0, 1.4 + k * 1.5, 0), 2.4, 1.35 - k * 0.25, 6, leaves, top_radius=0.0, phase=k * 0.5)
    save("tree_fir", p)


def tree_round():
    start()
    leaves = lp.material("Paint", "#5cb83a", roughness=0.8)
    p = lp.Part("tree_round")
    lp.cylinder(p, (0, 0, 0), 2.4, 0.3, 6, bark(), top_radius=0.22)
    lp.bar(p, (0, 1.8, 0), (0.8, 2.8, 0.2), 0.2, bark())
    lp.blob(p, (0, 3.6, 0), (2.1, 1.8, 2.1), leaves, seed=11)
    lp.blob(p, (1.1, 3.0, 0.5), (1.3, 1.1, 1.3), leaves, seed=12)
    lp.blob(p, (-0.9, 3.2, -0.6), (1.2, 1.0, 1.2), leaves, seed=13)
    save("tree_round", p)


def palm():
    start()
    leaves = lp.material("Paint", "#3fae49", roughness=0.7)
    trunk = lp.material("Bark", "#a07a4e", roughness=0.9)
    p = lp.Part("palm")
    # a leaning trunk of tapering segments
    pts = [(0.0, 0.0, 0.0)]
    for k in range(1, 7):
        t = k / 6
        pts.append((1.1 * t * t, 6.5 * t, 0.0))
    for k in range(6):
        r0, r1 = 0.3 - k * 0.025, 0.3 - (k + 1) * 0.025
        a, b = pts[k], pts[k + 1]
        lp.loft(p, lp.ring(a, r0, 6, phase=k * 0.3), lp.ring(b, r1 * 1.15, 6, phase=k * 0.3), [trunk])
    top = pts[-1]
    # fronds: long flat blades drooping from the crown
    for k in range(7):
        a = 2 * math.pi * k / 7 + 0.2
        d = (math.cos(a), math.sin(a))
        mid = (top[0] + d[0] * 1.6, top[1] + 0.5, top[2] + d[1] * 1.6)
        tip = (top[0] + d[0] * 3.2, top[1] - 0.9, top[2] + d[1] * 3.2)
        w = (-d[1] * 0.55, 0.0, d[0] * 0.55)
        for a0, a1, width0, width1 in ((top, mid, 0.3, 1.0), (mid, tip, 1.0, 0.1)):
            q = [(a0[0] - w[0] * width0, a0[1], a0[2] - w[2] * width0),
                 (a0[0] + w[0] * width0, a0[1], a0[2] + w[2] * width0),
                 (a1[0] + w[0] * width1, a1[1], a1[2] + w[2] * width1),
                 (a1[0] - w[0] * width1, a1[1], a1[2] - w[2] * width1)]
            lp.loft(p, q, [(x, y + 0.08, z) for x, y, z in q], [leaves])
    lp.blob(p, (top[0], top[1] - 0.1, top[2]), (0.45, 0.35, 0.45), trunk, seed=5, jitter=0.1, subdivisions=0)
    save("palm", p)


def cactus():
    start()
    green = lp.material("Paint", "#4f9a45", roughness=0.8)
    p = lp.Part("cactus")
    lp.cylinder(p, (0, 0, 0), 4.2, 0.42, 8, green, top_radius=0.34)
    lp.blob(p, (0, 4.2, 0), (0.34, 0.25, 0.34), green, seed=3, jitter=0.05, subdivisions=0)
    for side, base, h in ((1, 1.5, 1.6), (-1, 2.2, 1.2)):
        lp.bar(p, (0, base, 0), (side * 1.0, base, 0), 0.5, green)
        lp.cylinder(p, (side * 1.0, base - 0.25, 0), h, 0.27, 8, green, top_radius=0.22)
    save("cactus", p)


def shrub():
    start()
    green = lp.material("Paint", "#7a9a3a", roughness=0.9)
    p = lp.Part("shrub")
    for k, (x, z, r) in enumerate(((0, 0, 0.9), (0.7, 0.3, 0.6), (-0.6, -0.3, 0.7))):
        lp.blob(p, (x, r * 0.6, z), (r, r * 0.8, r), green, seed=20 + k, jitter=0.2, subdivisions=0)
    save("shrub", p)


def rocks():
    for name, seed, radii, jitter in (("rock", 31, (1.6, 1.0, 1.3), 0.22), ("boulder", 37, (2.6, 2.2, 2.4), 0.16),
                                      ("rock_flat", 41, (2.4, 0.6, 1.8), 0.25)):
        start()
        stone = lp.material("Paint", "#8d8f94", roughness=0.95)
        p = lp.Part(name)
        lp.blob(p, (0, radii[1] * 0.7, 0), radii, stone, seed=seed, jitter=jitter)
        save(name, p)


def house_gable():
    start()
    walls = lp.material("Paint", "#f1e4c8", roughness=0.8)
    roof = lp.material("Roof", "#b5412f", roughness=0.7)
    wood = lp.material("Wood", "#6e4a2e", roughness=0.9)
    glass = lp.material("Window", "#ffd98a", roughness=0.3, emission="#b88a3a")
    p = lp.Part("house_gable")
    lp.box(p, (0, 2.0, 0), (6.0, 4.0, 8.0), walls)
    # gable roof with eaves, a prism along the house's length
    prof = [(-3.6, 3.8), (0.0, 6.6), (3.6, 3.8), (3.6, 3.5), (0.0, 6.25), (-3.6, 3.5)]
    r = lp.Part("roof")
    # the roof runs along f, its profile is across s: build it as a prism across s by swapping axes
    pts = [(s, u) for s, u in prof]
    n = len(pts)
    front = [(s, u, 4.5) for s, u in pts]
    back = [(s, u, -4.5) for s, u in pts]
    r.face(front, roof)
    r.face(list(reversed(back)), roof)
    for i in range(n):
        j = (i + 1) % n
        r.face([back[i], back[j], front[j], front[i]], roof)
    # gable walls under the roof
    for f in (3.99, -3.99):
        tri = [(-3.0, 4.0, f), (3.0, 4.0, f), (0.0, 6.1, f)]
        lp.loft(p, tri, [(x, y, f - 0.02 if f > 0 else f + 0.02) for x, y, _ in tri], [walls])
    d = lp.Part("details")
    lp.box(d, (0, 1.1, 4.02), (1.2, 2.2, 0.08), wood)
    for s in (-3.02, 3.02):
        for f in (-2.2, 0.0, 2.2):
            lp.box(d, (s, 2.4, f), (0.08, 1.1, 1.0), glass)
    lp.box(d, (1.5, 6.0, -1.5), (0.7, 1.6, 0.7), wood)
    save("house_gable", p, r, d)


def house_flat():
    start()
    walls = lp.material("Paint", "#e0b483", roughness=0.9)
    wood = lp.material("Wood", "#6e4a2e", roughness=0.9)
    glass = lp.material("Window", "#ffd98a", roughness=0.3, emission="#b88a3a")
    p = lp.Part("house_flat")
    lp.box(p, (0, 1.8, 0), (7.0, 3.6, 6.0), walls)
    lp.box(p, (1.5, 4.6, -0.5), (4.0, 2.0, 4.0), walls)
    d = lp.Part("details")
    for k in range(4):
        lp.bar(d, (-3.5, 3.2, -2.2 + k * 1.4), (-4.1, 3.2, -2.2 + k * 1.4), 0.18, wood)
    lp.box(d, (0, 1.1, 3.02), (1.2, 2.2, 0.08), wood)
    for s in (-2.0, 2.0):
        lp.box(d, (s, 2.2, 3.02), (0.9, 0.9, 0.08), glass)
    lp.box(d, (1.5, 4.8, 1.52), (0.9, 0.8, 0.08), glass)
    save("house_flat", p, d, bevel=0.0)


def lighthouse():
    start()
    white = lp.material("Paint", "#f4f4f0", roughness=0.6)
    red = lp.material("Stripe", "#d7322b", roughness=0.6)
    dark = lp.material("Trim", "#2b2f36", roughness=0.8)
    lamp = lp.material("Lamp", "#fff3b0", roughness=0.2, emission="#ffe27a")
    p = lp.Part("lighthouse")
    r = 2.2
    for k in range(5):
        r0, r1 = r - k * 0.25, r - (k + 1) * 0.25
        lp.cylinder(p, (0, k * 3.0, 0), 3.0, r0, 10, red if k % 2 else white, top_radius=r1)
    top = 15.0
    lp.cylinder(p, (0, top, 0), 0.3, 1.7, 10, dark)
    lp.cylinder(p, (0, top + 0.3, 0), 1.6, 0.9, 8, lamp)
    lp.cylinder(p, (0, top + 1.9, 0), 1.0, 1.2, 8, red, top_radius=0.0)
    save("lighthouse", p)


def mesa():
    start()
    rock = lp.material("Paint", "#c8693a", roughness=0.95)
    band = lp.material("Band", "#e6a66b", roughness=0.95)
    rng = random.Random(7)
    p = lp.Part("mesa")
    rings = []
    for k, (u, r) in enumerate(((0, 60), (18, 52), (22, 44), (40, 40), (44, 34))):
        rings.append([(math.cos(a) * r * rng.uniform(0.85, 1.1), u, math.sin(a) * r * 0.7 * rng.uniform(0.85, 1.1))
                      for a in (2 * math.pi * j / 11 for j in range(11))])
    for k in range(len(rings) - 1):
        m = band if k % 2 else rock
        lp.loft(p, rings[k], rings[k + 1], [rock, rock, m])
    save("mesa", p)


def mountain(name, snow):
    start()
    rock = lp.material("Paint", "#7f8fa3", roughness=0.95)
    cap = lp.material("Snow", "#f5f8ff", roughness=0.8) if snow else rock
    rng = random.Random(17 if snow else 19)
    p = lp.Part(name)
    seg = 9
    heights = [(0.0, 1.0), (0.35, 0.72), (0.62, 0.42), (0.8, 0.22)]
    rings = []
    for u, r in heights:
        rings.append([(math.cos(a) * 100 * r * rng.uniform(0.8, 1.15), 120 * u * rng.uniform(0.95, 1.05),
                       math.sin(a) * 100 * r * rng.uniform(0.8, 1.15))
                      for a in (2 * math.pi * j / seg + u for j in range(seg))])
    peak = (rng.uniform(-8, 8), 120.0, rng.uniform(-8, 8))
    for k in range(len(rings) - 1):
        lp.loft(p, rings[k], rings[k + 1], [rock, rock, cap if k >= 2 else rock])
    for i in range(seg):
        j = (i + 1) % seg
        p.face([rings[-1][i], rings[-1][j], peak], cap)
    save(name, p)


def main():
    tree_pine()
    tree_fir()
    tree_round()
    palm()
    cactus()
    shrub()
    rocks()
    house_gable()
    house_flat()
    lighthouse()
    mesa()
    mountain("mountain_snow", True)
    mountain("mountain", False)


main()
