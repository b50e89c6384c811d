"""The world around a course: its theme's Environment, terrain with relief, water, scenery,
landmarks on the skyline and pillars under the decks, and the course pieces' textures.

Nothing here collides: terrain, scenery and pillars are drawn only, so none can block a driving
line or catch a car. They are also kept out of the way to look right: within NEAR metres of any
piece or route point the terrain and everything on it stays at least CLEAR metres under the top of
the course's fall zone, so a car that falls is out of the level before it seems to touch anything.
"""

import json
import math
import os
import random
import struct

import geometry as g
import themes as th
from course import GROUND_LAYER, SPAWN_HEIGHT

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GRID = 49          # terrain points per side
MARGIN = 520.0     # metres of terrain beyond the course on every side
NEAR = 70.0        # the flat-bottomed valley around the course
RISE = 300.0       # where the hills reach their full height
CLEAR = 6.0        # metres from the fall zone's top down to the valley floor's highest point
SCENERY_NEAR, SCENERY_FAR = 18, 32


# -- where the course is ---------------------------------------------------------------------------

def footprint(c):
    """Circles (x, z, radius) covering every drivable piece and the route (which spans the gaps)."""
    circles = []
    for o in c.objects:
        if o.get("layer") != GROUND_LAYER or "transform" not in o:
            continue
        p = o["transform"]["position"]
        if "scale" in o["transform"]:
            s = o["transform"]["scale"]
            circles.append((p[0], p[2], 0.5 * math.hypot(s[0], s[2])))
            continue
        # a piece built of triangles: a circle round each triangle's corners
        mesh = _collider_mesh(o)
        if mesh:
            v, t = mesh["vertices"], mesh["triangles"]
            for k in range(0, len(t) - 2, 3):
                xs = [v[t[k + i]][0] for i in range(3)]
                zs = [v[t[k + i]][2] for i in range(3)]
                cx, cz = sum(xs) / 3, sum(zs) / 3
                r = max(math.hypot(x - cx, z - cz) for x, z in zip(xs, zs))
                circles.append((p[0] + cx, p[2] + cz, r))
    circles += [(p["position"][0], p["position"][2], 8.0) for p in c.route]
    # Triangle decks give many overlapping circles: keep the widest per 6 m cell, grown to cover
    # the cell (distances are only ever wanted to a few metres).
    cells = {}
    for x, z, r in circles:
        key = (round(x / 6.0), round(z / 6.0))
        cells[key] = max(cells.get(key, 0.0), r)
    return [(kx * 6.0, kz * 6.0, r + 4.3) for (kx, kz), r in sorted(cells.items())]


def _collider_mesh(o):
    for comp in o.get("components", []):
        if comp["type"] == "MeshCollider" and "mesh" in comp.get("fields", {}):
            return comp["fields"]["mesh"]
    return None


def distance(circles, x, z):
    return min(math.hypot(x - cx, z - cz) - r for cx, cz, r in circles)


def fall_top(c):
    zones = [o for o in c.objects if o.get("tag") == "GameOver"]
    if not zones:
        return c.min_y - 8.0
    z = zones[0]
    return z["transform"]["position"][1] + z["components"][0]["fields"]["size"][1] / 2


# -- noise -----------------------------------------------------------------------------------------

def _hash(ix, iz, seed):
    h = (ix * 374761393 + iz * 668265263 + seed * 982451653) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def noise(x, z, scale, seed):
    gx, gz = x / scale, z / scale
    ix, iz = math.floor(gx), math.floor(gz)
    fx, fz = gx - ix, gz - iz
    fx, fz = fx * fx * (3 - 2 * fx), fz * fz * (3 - 2 * fz)
    a = _hash(ix, iz, seed) * (1 - fx) + _hash(ix + 1, iz, seed) * fx
    b = _hash(ix, iz + 1, seed) * (1 - fx) + _hash(ix + 1, iz + 1, seed) * fx
    return a * (1 - fz) + b * fz


def fbm(x, z, scale, seed, octaves=3):
    total, amp, norm = 0.0, 1.0, 0.0
    for k in range(octaves):
        total += amp * noise(x, z, scale / (2 ** k), seed + k * 17)
        norm += amp
        amp *= 0.5
    return total / norm


def smoothstep(a, b, x):
    t = min(1.0, max(0.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


# -- terrain ---------------------------------------------------------------------------------------

class Terrain:
    """The height grid: GRID x GRID points, row by row from -z, columns from -x, around `centre`."""

    def __init__(self, c, theme):
        b = c.bounds
        self.circles = footprint(c)
        self.top = fall_top(c)
        self.limit = self.top - CLEAR
        t = theme["terrain"]
        self.floor, self.hills = t["floor"], t["hills"]
        half = max(b[2] - b[0], b[3] - b[1]) / 2 + MARGIN
        self.cell = 2 * half / (GRID - 1)
        self.centre = ((b[0] + b[2]) / 2, (b[1] + b[3]) / 2)
        self.x0, self.z0 = self.centre[0] - half, self.centre[1] - half
        seed = c.number * 7 + 3
        # The valley is flat-bottomed out to NEAR plus a cell's diagonal, so no triangle that reaches
        # into the valley rises above it.
        near = NEAR + self.cell * 1.5
        self.heights = []
        for j in range(GRID):
            for i in range(GRID):
                x, z = self.x0 + i * self.cell, self.z0 + j * self.cell
                d = distance(self.circles, x, z)
                floor = self.limit - self.floor * (0.35 + 0.65 * fbm(x, z, 90.0, seed))
                rise = smoothstep(near, RISE, d)
                edge = smoothstep(0.7, 1.0, max(abs(i - GRID // 2), abs(j - GRID // 2)) / (GRID // 2))
                hill = self.hills * (0.25 + 1.1 * fbm(x, z, 160.0, seed + 5) ** 1.5) * rise
                ridge = self.hills * 0.6 * edge
                self.heights.append(round(floor + hill + ridge - self.limit, 1))
        self.lowest = min(self.heights)
        self.highest = max(self.heights)

    def point(self, i, j):
        return self.heights[j * GRID + i] + self.limit

    def surface(self, x, z):
        """Height of the drawn surface at (x, z), on the same two triangles per cell as the mesh."""
        gx = min(max((x - self.x0) / self.cell, 0.0), GRID - 1.001)
        gz = min(max((z - self.z0) / self.cell, 0.0), GRID - 1.001)
        i, j = int(gx), int(gz)
        fx, fz = gx - i, gz - j
        h00, h10 = self.point(i, j), self.point(i + 1, j)
        h01, h11 = self.point(i, j + 1), self.point(i + 1, j + 1)
        # Split along the (0,0)-(1,1) diagonal, as Terrain::BuildMesh does.
        if fx >= fz:
            return h00 + (h10 - h00) * fx + (h11 - h10) * fz
        return h00 + (h11 - h01) * fx + (h01 - h00) * fz

    def scene_object(self, theme):
        return {"name": "Terrain", "transform": {"position": (self.centre[0], self.limit, self.centre[1])},
                "components": [
                    {"type": "MeshRenderer", "fields": {
                        "mesh": "Custom", "castShadows": False,
                        "material": {"color": "#ffffff", "mainTexture": theme["terrain"]["texture"]}}},
                    {"type": "Terrain", "fields": {
                        "columns": GRID, "rows": GRID, "cellSize": round(self.cell, 3),
                        "lowest": self.lowest, "highest": self.highest, "heights": self.heights}}]}


# -- scenery ---------------------------------------------------------------------------------------

_heights = {}


def model_height(path):
    """How tall a model is, from the bounds its .glb stores for its positions (glTF's y is up)."""
    if path not in _heights:
        with open(os.path.join(ROOT, "assets", path), "rb") as f:
            data = f.read()
        length = struct.unpack_from("<I", data, 12)[0]
        doc = json.loads(data[20:20 + length])
        top = 0.0
        for mesh in doc["meshes"]:
            for prim in mesh["primitives"]:
                top = max(top, doc["accessors"][prim["attributes"]["POSITION"]]["max"][1])
        _heights[path] = top
    return _heights[path]


def _pick(rng, entries):
    total = sum(e["weight"] for e in entries)
    k = rng.uniform(0, total)
    for e in entries:
        k -= e["weight"]
        if k <= 0:
            return e
    return entries[-1]


def _thing(name, model, position, yaw, scale, paint, shadows=True):
    fields = {"model": model, "paintColor": paint}
    if not shadows:
        fields["castShadows"] = False
    return {"name": name, "transform": {"position": position, "rotation": (0.0, round(yaw, 1), 0.0),
                                         "scale": (scale, scale, scale)},
            "components": [{"type": "MeshRenderer", "fields": fields}]}


def scenery(c, theme, terrain, rng):
    """Scenery on the valley floor near the course (short enough to stay clear under it) and on
    the slopes further out; none in the water."""
    out, counts = [], {}
    sea = theme["sea"]
    water = terrain.limit - sea["depth"] if sea else -math.inf
    for band, wanted, lo, hi in (("near", SCENERY_NEAR, 14.0, NEAR), ("far", SCENERY_FAR, NEAR, 420.0)):
        placed = tries = 0
        while placed < wanted and tries < 50 * wanted:
            tries += 1
            cx, cz, r = rng.choice(terrain.circles)
            a, dist = rng.uniform(0, 2 * math.pi), rng.uniform(lo, hi)
            x, z = cx + math.cos(a) * (r + dist), cz + math.sin(a) * (r + dist)
            d = distance(terrain.circles, x, z)
            if not lo <= d <= hi:
                continue
            e = _pick(rng, theme["scenery"])
            if e["far"] and band == "near":
                continue
            y = terrain.surface(x, z)
            if y < water + 0.3:
                continue
            scale = round(rng.uniform(*e["scale"]), 2)
            if d < NEAR + terrain.cell * 1.5 and y + model_height(e["model"]) * scale > terrain.top - 1.0:
                continue
            kind = os.path.basename(e["model"])[:-4]
            counts[kind] = counts.get(kind, 0) + 1
            name = "".join(w.capitalize() for w in kind.split("_")) + str(counts[kind])
            out.append(_thing(name, e["model"], (round(x, 1), round(y - 0.2 * scale, 2), round(z, 1)),
                              rng.uniform(0, 360), scale, rng.choice(e["paints"]), shadows=band == "near"))
            placed += 1
    return out


def landmarks(c, theme, terrain, rng):
    """Mountains (and a lighthouse) in a ring beyond the terrain's edge, on the skyline."""
    out = []
    half = terrain.cell * (GRID - 1) / 2
    for kind, count, scale, paints in theme["landmarks"]:
        model = th.SCENERY + kind + ".glb"
        for k in range(count):
            a = 2 * math.pi * (k + rng.uniform(0.1, 0.9)) / count + (0.5 if kind == "mesa" else 0.0)
            if kind == "lighthouse":
                dist = NEAR + 60.0
            else:
                dist = half + rng.uniform(60.0, 260.0)
            x, z = terrain.centre[0] + math.cos(a) * dist, terrain.centre[1] + math.sin(a) * dist
            if kind == "lighthouse":
                cx, cz, r = rng.choice(terrain.circles)
                x, z = cx + math.cos(a) * (r + dist), cz + math.sin(a) * (r + dist)
                if distance(terrain.circles, x, z) < NEAR + 20.0:
                    continue
            y = terrain.surface(x, z) if kind == "lighthouse" else terrain.limit - terrain.floor
            out.append(_thing(f"{kind.capitalize()}{k + 1}", model, (round(x, 1), round(y, 1), round(z, 1)),
                              rng.uniform(0, 360), round(rng.uniform(*scale), 2), rng.choice(paints),
                              shadows=False))
    return out


def water(theme, terrain):
    sea = theme["sea"]
    if not sea:
        return []
    size = terrain.cell * (GRID - 1) * 2.2
    return [{"name": "Sea", "transform": {"position": (terrain.centre[0], terrain.limit - sea["depth"],
                                                       terrain.centre[1]), "scale": (size, 1.0, size)},
             "components": [{"type": "MeshRenderer", "fields": {
                 "mesh": "Plane", "castShadows": False,
                 "material": {"color": sea["colour"], "smoothness": 0.85}}}]}]


# -- the course pieces -----------------------------------------------------------------------------

# Name prefix of a course piece: its texture and how many metres along it one tile covers (None:
# a tile as long as the piece is wide, for square cells).
PIECE_LOOK = {
    "Road": ("course/asphalt", 10.0, "road"), "Air": ("course/asphalt", 10.0, "air"),
    "Bank": ("course/asphalt", 10.0, "bank"), "Bridge": ("course/steel", None, "bridge"),
    "Down": ("course/concrete", 8.0, None), "Base": ("course/concrete", 8.0, "base"),
}
# The same for pieces made of triangles: texture, tint, texture repeats per metre.
SURFACE_LOOK = {
    "Ramp": ("course/ramp", None, 0.2), "Kicker": ("course/kicker", None, 0.25),
    "Down": ("course/concrete", None, 0.125), "Bank": ("course/concrete", "bank", 0.125),
}
PILLAR_UNDER = ("Road", "Air", "Bank", "Bridge", "Ramp", "Kicker", "Down", "Base", "Conveyor", "Mega")
PILLAR_STEP = 24.0


def _kind(name):
    return name.rstrip("0123456789")


def _material(obj):
    for comp in obj.get("components", []):
        if comp["type"] == "MeshRenderer":
            return comp["fields"].setdefault("material", {})
    return None


def dress_pieces(c, theme):
    """Textures by kind on the drivable pieces, glowing gates, a banner over every checkpoint."""
    for o in c.objects:
        kind = _kind(o.get("name", ""))
        if o.get("layer") == GROUND_LAYER and _collider_mesh(o):
            # Triangles mapped flat in metres (ColliderMesh): textures without a direction.
            texture, tint, per_metre = SURFACE_LOOK.get(kind, SURFACE_LOOK["Down"])
            _material(o).update({"color": theme["tints"][tint] if tint else "#ffffff", "mainTexture": texture})
            for comp in o["components"]:
                if comp["type"] == "ColliderMesh":
                    comp.setdefault("fields", {})["textureScale"] = per_metre
        elif o.get("layer") == GROUND_LAYER and kind in PIECE_LOOK and "scale" in o["transform"]:
            texture, tile, tint = PIECE_LOOK[kind]
            s = o["transform"]["scale"]
            m = _material(o)
            m["color"] = theme["tints"][tint] if tint else "#ffffff"
            m["mainTexture"] = texture
            m["mainTextureScale"] = (1.0, round(max(1.0, s[2] / (tile or s[0])), 3))
        elif o.get("tag") == "FinishPoint":
            for child in o.get("children", []):
                if child["name"].startswith("Post") or child["name"] == "Banner":
                    m = _material(child)
                    m.update({"color": "#ffffff", "mainTexture": "course/finish", "emission": "#1f7a44"})
        elif o.get("tag") == "CheckPoint":
            width = o["components"][-1]["fields"]["size"][0]
            for child in o.get("children", []):
                if child["name"].startswith("Post"):
                    _material(child).update({"color": "#ffffff", "mainTexture": "course/checkpoint",
                                             "emission": "#1d5aa0"})
            o["children"].append({"name": "Banner", "transform": {"position": (0, 3.2 - SPAWN_HEIGHT, 0),
                                                                   "scale": (width + 0.4, 0.6, 0.2)},
                                  "components": [{"type": "MeshRenderer", "fields": {"material": {
                                      "color": "#ffffff", "mainTexture": "course/checkpoint",
                                      "emission": "#1d5aa0"}}}]})
        elif o.get("tag") == "Boost":
            for child in o.get("children", []):
                if child["name"] == "Pad":
                    s = child["transform"]["scale"]
                    _material(child).update({"color": "#ffffff", "mainTexture": "course/boost",
                                             "mainTextureScale": (1.0, round(max(1.0, s[2] / s[0]), 3))})


def pillars(c, terrain):
    """Concrete columns from each deck down to the ground, where no lower piece is in the way."""
    pieces = [o for o in c.objects if o.get("layer") == GROUND_LAYER and _kind(o.get("name", "")) in PILLAR_UNDER
              and "scale" in o["transform"]]
    out = []
    for o in pieces:
        p, s, r = o["transform"]["position"], o["transform"]["scale"], o["transform"]["rotation"]
        bottom = p[1] - s[1] / 2
        steps = max(1, int(s[2] // PILLAR_STEP))
        f = g.forward(r[1])
        for k in range(steps):
            along = (k + 0.5) / steps * s[2] - s[2] / 2
            x, z = p[0] + f[0] * along, p[2] + f[2] * along
            ground = terrain.surface(x, z) - 1.0
            height = bottom - ground
            if height < 1.5:
                continue
            blocked = any(q is not o and q["transform"]["position"][1] + q["transform"]["scale"][1] / 2 < bottom
                          and math.hypot(q["transform"]["position"][0] - x, q["transform"]["position"][2] - z)
                          < 0.5 * math.hypot(q["transform"]["scale"][0], q["transform"]["scale"][2]) + 2.0
                          for q in pieces)
            if blocked:
                continue
            w = min(2.0, max(1.2, s[0] * 0.2))
            out.append({"name": f"Pillar{len(out) + 1}", "transform": {
                "position": (round(x, 2), round((bottom + ground) / 2, 2), round(z, 2)),
                "rotation": (0.0, round(r[1], 2), 0.0), "scale": (w, round(height, 2), w)},
                "components": [{"type": "MeshRenderer", "fields": {"material": {
                    "color": "#e6e6e6", "mainTexture": "course/concrete",
                    "mainTextureScale": (1.0, round(max(1.0, height / 8.0), 2))}}}]})
    return out


def build(c):
    """Dresses course `c` in place and returns its world objects (children of the course's root)."""
    name = th.theme_of_level(c.number, c.mega)
    theme = th.THEMES[name]
    rng = random.Random(c.number * 1009 + 17)
    dress_pieces(c, theme)
    terrain = Terrain(c, theme)
    world = [{"name": "Environment", "components": [{"type": "Environment", "fields": dict(theme["environment"])}]},
             terrain.scene_object(theme)] + water(theme, terrain)
    world += [{"name": "Pillars", "children": pillars(c, terrain)},
              {"name": "Scenery", "children": scenery(c, theme, terrain, rng) + landmarks(c, theme, terrain, rng)}]
    return world
