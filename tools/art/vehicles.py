"""The six vehicles: one body and one wheel model each, in assets/models/vehicles/.

    blender -b --factory-startup -P tools/art/vehicles.py

Bodies fit each vehicle's chassis layout (tools/art/layout.py: track, wheelbase, wheel radius and
where the hubs hang at rest), read from tools/courses/vehicles.txt where it gives them. Materials: "Paint" (recoloured by
the scene), "Glass", "Decal" (the scene's decal texture on 0..1 texture coordinates), "Trim",
"Headlight" and "Taillight" (emissive). Wheels: axle along x, hub at the origin, radius 0.5, width 1.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly as lp  # noqa: E402

import layout as lay  # noqa: E402

# The layout of the vehicle being built (set by main): wheel places, radius and rest height.
L = lay.layout("rookie")


def mats():
    return {
        "paint": lp.material("Paint", "#e53935", roughness=0.35),
        "glass": lp.material("Glass", "#6f9cc2", roughness=0.1, metallic=0.0),
        "decal": lp.material("Decal", "#ffffff", roughness=0.4),
        "trim": lp.material("Trim", "#2b2f36", roughness=0.8),
        "chrome": lp.material("Chrome", "#c9d1d9", roughness=0.25, metallic=0.9),
        "head": lp.material("Headlight", "#fff6d0", roughness=0.2, emission="#fff2c0"),
        "tail": lp.material("Taillight", "#c4161c", roughness=0.3, emission="#ff2a1a"),
        "seat": lp.material("Seat", "#3b3f47", roughness=0.9),
    }


def arch(f_centre, radius, bottom, steps=6):
    """The points of a wheel arch cut into a lower-body outline, rear to front over the wheel."""
    rise = (bottom - L.hub) / radius
    start = math.asin(max(-1.0, min(1.0, rise)))
    pts = []
    for k in range(steps + 1):
        a = math.pi - start - (math.pi - 2 * start) * k / steps
        pts.append((f_centre + radius * math.cos(a), L.hub + radius * math.sin(a)))
    return pts


def lower_body(bottom, rear, front, upper, r, clearance=0.08):
    """Outline (f, u) of a body side with arches over both wheels: along the bottom rear to front,
    then `front` points (bumper and nose, bottom to top), then `upper` back along the top (front
    to rear), then `rear` points (top to bottom). Counter-clockwise in (f, u)."""
    a = r + clearance
    pts = [(rear[-1][0], bottom)]
    pts += arch(L.rear, a, bottom)
    pts += arch(L.front, a, bottom)
    pts += [(front[0][0], bottom)] + front + upper + rear
    return _dedupe(pts)


def _dedupe(pts):
    out = []
    for p in pts:
        if not out or abs(out[-1][0] - p[0]) > 1e-4 or abs(out[-1][1] - p[1]) > 1e-4:
            out.append(p)
    if abs(out[0][0] - out[-1][0]) < 1e-4 and abs(out[0][1] - out[-1][1]) < 1e-4:
        out.pop()
    return out


def greenhouse(part, m, half_s, belt, roof, f_base, f_roof, roof_half_s, frame=0.05):
    """A cabin loft from the beltline to the roof; side, front and rear faces become framed glass."""
    bottom = lp.rect_ring(0, (f_base[0] + f_base[1]) / 2, half_s, (f_base[1] - f_base[0]) / 2, belt)
    top = lp.rect_ring(0, (f_roof[0] + f_roof[1]) / 2, roof_half_s, (f_roof[1] - f_roof[0]) / 2, roof)
    before = set(part.bm.faces)
    lp.loft(part, bottom, top, [m["paint"]])
    sides = [f for f in part.bm.faces if f not in before]
    # faces: bottom, top, then the four sides
    lp.inset(part, sides[2:], frame, -0.015, m["glass"])


def lights(part, m, f_front, f_rear, u_front, u_rear, s_out, size=(0.34, 0.14), rear_size=None):
    rs = rear_size or size
    for side in (-1, 1):
        lp.box(part, (side * s_out, u_front, f_front), (size[0], size[1], 0.06), m["head"])
        lp.box(part, (side * s_out, u_rear, f_rear), (rs[0], rs[1], 0.06), m["tail"])


def decals(part, m, half_s, f_centre, u_centre, length, height):
    """A decal panel on each flank (uv 0..1 across it, so the texture reads the same on both)."""
    for side in (-1, 1):
        s = side * (half_s + 0.006)
        f0, f1 = f_centre - length / 2, f_centre + length / 2
        u0, u1 = u_centre - height / 2, u_centre + height / 2
        if side > 0:
            quad = [(s, u0, f0), (s, u0, f1), (s, u1, f1), (s, u1, f0)]
            uvs = [(0, 0), (1, 0), (1, 1), (0, 1)]
        else:
            quad = [(s, u0, f1), (s, u0, f0), (s, u1, f0), (s, u1, f1)]
            uvs = [(0, 0), (1, 0), (1, 1), (0, 1)]
        f = part.face(quad, m["decal"], uvs)
        # Face the panel outwards explicitly: an open quad gets no help from the normal fix-up.
        # (Game +s is Blender -x.)
        f.normal_update()
        if (f.normal.x > 0) != (side < 0):
            f.normal_flip()


def finish(body, details, decal_part, name):
    objs = [body.finish(bevel=0.035), details.finish()]
    # The decal panels stay as built: they are open quads, facing out.
    mesh = lp.bpy.data.meshes.new(name + "_decal")
    decal_part.bm.to_mesh(mesh)
    decal_part.bm.free()
    obj = lp.bpy.data.objects.new(name + "_decal", mesh)
    for mat in decal_part.slots:
        obj.data.materials.append(mat)
    lp.bpy.context.scene.collection.objects.link(obj)
    objs.append(obj)
    lp.export(objs, os.path.join(lp.MODELS, "vehicles", f"{name}_body.glb"))


def parts(name):
    return lp.Part(name), lp.Part(name + "_details"), lp.Part(name + "_decals")


# -- bodies ----------------------------------------------------------------------------------------

def rookie(r):
    """Hatchback: short bonnet, tall cabin running to a steep hatch."""
    m = mats()
    body, det, dec = parts("rookie")
    hs, bottom, belt = 0.95, -0.38, 0.22
    outline = lower_body(bottom, rear=[(-2.0, belt), (-2.02, 0.0), (-1.98, -0.28)],
                         front=[(1.98, -0.3), (2.05, -0.05), (1.95, 0.12)],
                         upper=[(1.75, belt - 0.02), (0.7, belt + 0.04)], r=r)
    lp.prism(body, outline, -hs, hs, m["paint"])
    greenhouse(body, m, hs - 0.06, belt + 0.04, 0.92, (-1.95, 0.7), (-1.8, -0.15), hs - 0.2)
    # bumpers and grille
    lp.box(det, (0, -0.24, 2.02), (1.7, 0.16, 0.12), m["trim"])
    lp.box(det, (0, -0.24, -2.02), (1.7, 0.16, 0.12), m["trim"])
    lp.box(det, (0, -0.02, 2.04), (0.8, 0.12, 0.05), m["trim"])
    lp.box(det, (0, 0.95, -0.9), (1.2, 0.04, 1.2), m["trim"])  # roof rack rails
    lights(det, m, 2.03, -2.04, 0.08, 0.12, 0.62)
    decals(dec, m, hs, 0.05, -0.05, 1.3, 0.4)
    finish(body, det, dec, "rookie")


def hornet(r):
    """Roadster: low, short, open cockpit behind a raked windscreen, twin roll hoops."""
    m = mats()
    body, det, dec = parts("hornet")
    hs, bottom, belt = 0.92, -0.4, 0.12
    outline = lower_body(bottom, rear=[(-1.62, belt + 0.06), (-1.78, -0.02), (-1.75, -0.3)],
                         front=[(1.78, -0.32), (1.87, -0.12), (1.72, 0.04)],
                         upper=[(1.2, belt - 0.02), (0.35, belt + 0.02), (0.3, belt - 0.06),
                                (-0.9, belt - 0.06), (-0.95, belt + 0.04)], r=r)
    lp.prism(body, outline, -hs, hs, m["paint"])
    # windscreen: a thin slanted slab of glass in a painted frame
    before = set(body.bm.faces)
    lp.loft(body, lp.rect_ring(0, 0.38, hs - 0.1, 0.04, belt), lp.rect_ring(0, 0.12, hs - 0.16, 0.03, belt + 0.42),
            [m["paint"]])
    new = [f for f in body.bm.faces if f not in before]
    lp.inset(body, new[3:4] + new[5:6], 0.05, -0.005, m["glass"])
    # seats, headrests and roll hoops
    for side in (-1, 1):
        lp.box(det, (side * 0.38, belt + 0.05, -0.35), (0.5, 0.12, 0.6), m["seat"])
        lp.box(det, (side * 0.38, belt + 0.3, -0.66), (0.42, 0.5, 0.12), m["seat"])
        a, b = (side * 0.38 - 0.22, belt, -0.82), (side * 0.38 + 0.22, belt, -0.82)
        top_a, top_b = (a[0] + 0.05, belt + 0.55, -0.8), (b[0] - 0.05, belt + 0.55, -0.8)
        lp.bar(det, a, top_a, 0.07, m["chrome"])
        lp.bar(det, top_a, top_b, 0.07, m["chrome"])
        lp.bar(det, top_b, b, 0.07, m["chrome"])
    lp.box(det, (0, -0.28, 1.83), (1.5, 0.12, 0.12), m["trim"])
    lp.box(det, (0, -0.26, -1.78), (1.5, 0.14, 0.12), m["trim"])
    lights(det, m, 1.78, -1.77, 0.02, 0.1, 0.6, size=(0.3, 0.1))
    decals(dec, m, hs, 0.9, -0.12, 0.9, 0.3)
    finish(body, det, dec, "hornet")


def bison(r):
    """Pickup: tall boxy cab, open load bed, roll bar with a light bar, big bumpers."""
    m = mats()
    body, det, dec = parts("bison")
    hs, bottom, belt = 1.02, -0.22, 0.48
    outline = lower_body(bottom, rear=[(-2.32, belt), (-2.34, -0.15)],
                         front=[(2.34, -0.15), (2.37, 0.3), (2.27, belt - 0.04)],
                         upper=[(0.78, belt)], r=r, clearance=0.1)
    lp.prism(body, outline, -hs, hs, m["paint"])
    greenhouse(body, m, hs - 0.05, belt, 1.22, (-0.5, 0.78), (-0.45, 0.38), hs - 0.12, frame=0.07)
    # load bed: a tray sunk into the rear deck, with a dark floor
    lp.box(det, (0, belt + 0.005, -1.4), (1.76, 0.01, 1.7), m["trim"])
    for side in (-1, 1):
        lp.box(det, (side * 0.95, belt + 0.12, -1.4), (0.12, 0.24, 1.75), m["paint"])
    lp.box(det, (0, belt + 0.12, -2.27), (2.02, 0.24, 0.1), m["paint"])
    # roll bar with a light bar
    for side in (-1, 1):
        lp.bar(det, (side * 0.87, belt, -0.62), (side * 0.82, belt + 0.7, -0.62), 0.1, m["trim"])
    lp.bar(det, (-0.82, belt + 0.7, -0.62), (0.82, belt + 0.7, -0.62), 0.1, m["trim"])
    lp.box(det, (0, 1.29, 0.2), (1.2, 0.12, 0.16), m["trim"])
    for k in range(4):
        lp.box(det, (-0.45 + k * 0.3, 1.29, 0.29), (0.2, 0.08, 0.03), m["head"])
    lp.box(det, (0, -0.1, 2.38), (2.04, 0.26, 0.18), m["trim"])
    lp.box(det, (0, -0.1, -2.36), (2.04, 0.22, 0.14), m["trim"])
    lp.box(det, (0, 0.22, 2.36), (1.0, 0.26, 0.05), m["chrome"])
    lights(det, m, 2.36, -2.36, 0.26, 0.3, 0.77, size=(0.3, 0.2), rear_size=(0.16, 0.3))
    decals(dec, m, hs, 0.1, 0.12, 1.2, 0.5)
    finish(body, det, dec, "bison")


def viper(r):
    """Sports coupe: a wedge nose, low fastback cabin, side intakes and a rear wing."""
    m = mats()
    body, det, dec = parts("viper")
    hs, bottom, belt = 0.98, -0.42, 0.08
    outline = lower_body(bottom, rear=[(-1.95, belt + 0.1), (-2.05, -0.08), (-2.0, -0.32)],
                         front=[(2.1, -0.36), (2.18, -0.22), (2.05, -0.1)],
                         upper=[(1.2, belt - 0.04), (0.55, belt)], r=r)
    lp.prism(body, outline, -hs, hs, m["paint"])
    greenhouse(body, m, hs - 0.1, belt, 0.56, (-1.5, 0.55), (-0.75, -0.1), hs - 0.3)
    lp.box(det, (0, -0.34, 2.12), (1.6, 0.1, 0.1), m["trim"])
    for side in (-1, 1):
        lp.box(det, (side * (hs + 0.005), -0.1, -0.55), (0.02, 0.18, 0.5), m["trim"])
        lp.bar(det, (side * 0.6, belt + 0.08, -1.85), (side * 0.6, belt + 0.32, -1.92), 0.06, m["trim"])
    lp.box(det, (0, belt + 0.34, -1.93), (1.8, 0.05, 0.34), m["paint"])
    for side in (-1, 1):
        lp.box(det, (side * 0.9, belt + 0.3, -1.93), (0.04, 0.16, 0.38), m["trim"])
    lights(det, m, 2.09, -2.02, -0.14, 0.08, 0.68, size=(0.42, 0.08), rear_size=(0.5, 0.08))
    decals(dec, m, hs, 0.0, -0.16, 1.6, 0.3)
    finish(body, det, dec, "viper")


def dune(r):
    """Dune buggy: a small open tub in a tube cage, exposed wheels, spare tyre on the back."""
    m = mats()
    body, det, dec = parts("dune")
    hs, bottom, top = 0.62, -0.3, 0.1
    tub = [(-1.1, bottom), (1.0, bottom), (1.75, -0.05), (1.8, 0.12), (1.0, top), (-0.9, top + 0.05),
           (-1.3, 0.0), (-1.3, -0.2)]
    lp.prism(body, tub, -hs, hs, m["paint"])
    # the cage, painted, and its rear engine frame
    cage = m["paint"]
    t = 0.07
    for side in (-1, 1):
        s = side * 0.62
        lp.bar(det, (s, top, 0.75), (s * 0.9, 0.95, 0.05), t, cage)
        lp.bar(det, (s * 0.9, 0.95, 0.05), (s * 0.9, 0.98, -0.75), t, cage)
        lp.bar(det, (s * 0.9, 0.98, -0.75), (s, top, -1.0), t, cage)
        lp.bar(det, (s, top, 1.7), (s * 0.6, -0.35, 2.1), t, m["trim"])
        lp.bar(det, (s, 0.1, -1.25), (s * 0.7, 0.2, -1.9), t, m["trim"])
        lp.box(det, (side * 0.3, top + 0.1, -0.3), (0.42, 0.16, 0.5), m["seat"])
        lp.box(det, (side * 0.3, top + 0.4, -0.55), (0.4, 0.5, 0.12), m["seat"])
        # suspension arms out to the wheels
        for f in (L.front, L.rear):
            lp.bar(det, (s * 0.8, -0.2, f), (side * (L.side - 0.2), L.hub + 0.05, f), 0.08, m["trim"])
    for f in (0.05, -0.75):
        lp.bar(det, (-0.56, 0.96 if f > 0 else 0.98, f), (0.56, 0.96 if f > 0 else 0.98, f), t, cage)
    lp.bar(det, (-0.62, top, 0.75), (0.62, top, 0.75), t, cage)
    lp.bar(det, (-0.45, -0.35, 2.1), (0.45, -0.35, 2.1), t, m["trim"])
    # engine block and spare tyre at the back
    lp.box(det, (0, 0.05, -1.5), (0.8, 0.4, 0.5), m["trim"])
    lp.cylinder(det, (0, 0.25, -1.5), 0.08, 0.18, 6, m["chrome"])
    spare = lp.ring((0, 0.55, -1.15), 0.34, 10, axis="f")
    spare_back = [(x, y, z - 0.2) for x, y, z in spare]
    lp.loft(det, spare, spare_back, [m["trim"]])
    # a small windscreen and the lights on the cage
    before = set(body.bm.faces)
    lp.loft(body, lp.rect_ring(0, 0.78, 0.5, 0.03, top), lp.rect_ring(0, 0.6, 0.5, 0.03, top + 0.3), [m["trim"]])
    new = [f for f in body.bm.faces if f not in before]
    lp.inset(body, new[3:4] + new[5:6], 0.03, -0.005, m["glass"])
    for side in (-1, 1):
        lp.box(det, (side * 0.3, 1.02, 0.1), (0.22, 0.16, 0.1), m["head"])
        lp.box(det, (side * 0.5, 0.0, -1.32), (0.14, 0.1, 0.04), m["tail"])
    decals(dec, m, hs, 0.2, -0.1, 1.2, 0.34)
    finish(body, det, dec, "dune")


def titan(r):
    """Monster truck: a pickup body high above huge wheels, a visible frame and shocks, flared arches."""
    m = mats()
    body, det, dec = parts("titan")
    hs = 0.92
    top_of_wheel = L.hub + r
    bottom, belt = top_of_wheel + 0.12, top_of_wheel + 0.62
    outline = [(-2.1, bottom), (2.1, bottom), (2.2, bottom + 0.3), (2.1, belt - 0.04), (0.55, belt),
               (-2.1, belt), (-2.15, bottom + 0.15)]
    lp.prism(body, outline, -hs, hs, m["paint"])
    greenhouse(body, m, hs - 0.05, belt, belt + 0.62, (-0.6, 0.55), (-0.55, 0.2), hs - 0.12, frame=0.07)
    # bed rails, frame, shocks and flares over every wheel
    for side in (-1, 1):
        lp.box(det, (side * 0.86, belt + 0.1, -1.3), (0.12, 0.2, 1.3), m["paint"])
        lp.bar(det, (side * 0.45, bottom - 0.05, 2.1), (side * 0.45, bottom - 0.05, -2.1), 0.16, m["trim"])
        for f in (L.front, L.rear):
            lp.bar(det, (side * 0.45, bottom - 0.05, f), (side * (L.side - 0.35), L.hub, f), 0.12, m["trim"])
            lp.bar(det, (side * 0.4, bottom, f + 0.25 * side), (side * (L.side - 0.4), L.hub + 0.1, f), 0.09,
                   m["chrome"])
            flare = [(f - r - 0.1, bottom + 0.02), (f - r * 0.6, bottom + 0.22), (f + r * 0.6, bottom + 0.22),
                     (f + r + 0.1, bottom + 0.02)]
            reach = L.side + lay.TYRE_WIDTH["titan"] / 2 + 0.04
            s0, s1 = (hs, reach) if side > 0 else (-reach, -hs)
            lp.prism(det, flare + [(f + r + 0.1, bottom - 0.02), (f - r - 0.1, bottom - 0.02)][::-1][::-1],
                     s0, s1, m["trim"])
    lp.box(det, (0, belt + 0.005, -1.3), (1.6, 0.01, 1.3), m["trim"])
    lp.box(det, (0, belt + 0.68, 0.0), (1.3, 0.12, 0.14), m["trim"])
    for k in range(5):
        lp.box(det, (-0.5 + k * 0.25, belt + 0.68, 0.08), (0.16, 0.07, 0.03), m["head"])
    lp.box(det, (0, bottom + 0.05, 2.2), (2.0, 0.22, 0.2), m["chrome"])
    lp.box(det, (0, bottom + 0.05, -2.17), (2.0, 0.2, 0.16), m["trim"])
    lights(det, m, 2.19, -2.15, bottom + 0.35, bottom + 0.35, 0.7, size=(0.28, 0.18), rear_size=(0.18, 0.26))
    decals(dec, m, hs, 0.6, bottom + 0.3, 1.9, 0.4)
    finish(body, det, dec, "titan")


# -- wheels ----------------------------------------------------------------------------------------

WHEELS = {
    # name: segments, rim radius (of 0.5), spokes, tread lugs, rim colour
    "rookie": (14, 0.3, 5, 0, "#c9d1d9"),
    "hornet": (16, 0.33, 6, 0, "#e8c547"),
    "bison": (12, 0.28, 6, 12, "#9aa3ad"),
    "viper": (18, 0.36, 5, 0, "#2b2f36"),
    "dune": (12, 0.24, 4, 12, "#f28c28"),
    "titan": (12, 0.27, 6, 12, "#c9d1d9"),
}


def wheel(name, segments, rim_r, spokes, lugs, rim_colour):
    lp.reset()
    lp._materials.clear()
    tyre = lp.material("Tyre", "#23262b", roughness=0.95)
    rim = lp.material("Rim", rim_colour, roughness=0.3, metallic=0.8)
    hub = lp.material("Hub", "#15171a", roughness=0.7)
    part = lp.Part(name + "_wheel")
    outer = 0.5 if not lugs else 0.46
    half = 0.5
    # the tyre: an outer band and two sidewalls down to the rim, the rim a recessed disc
    o_r = [lp.ring((-half, 0, 0), outer, segments, axis="s"), lp.ring((half, 0, 0), outer, segments, axis="s")]
    i_r = [lp.ring((-half * 0.82, 0, 0), rim_r, segments, axis="s"),
           lp.ring((half * 0.82, 0, 0), rim_r, segments, axis="s")]
    for k in range(segments):
        j = (k + 1) % segments
        part.face([o_r[0][k], o_r[0][j], o_r[1][j], o_r[1][k]], tyre)
        part.face([o_r[1][k], o_r[1][j], i_r[1][j], i_r[1][k]], tyre)
        part.face([o_r[0][j], o_r[0][k], i_r[0][k], i_r[0][j]], tyre)
    for side in (0, 1):
        part.face(i_r[side] if side else list(reversed(i_r[side])), rim)
    part_obj = part.finish()
    det = lp.Part(name + "_hubs")
    for side in (-1, 1):
        x = side * half * 0.82
        # dark windows between the spokes make the spin visible
        for k in range(spokes):
            a0 = 2 * math.pi * (k + 0.18) / spokes
            a1 = 2 * math.pi * (k + 0.82) / spokes
            r0, r1 = rim_r * 0.35, rim_r * 0.85
            quad = [(x + side * 0.004, math.sin(a) * rr, math.cos(a) * rr)
                    for a, rr in ((a0, r0), (a0, r1), (a1, r1), (a1, r0))]
            back = [(p[0] + side * 0.004, p[1], p[2]) for p in quad]
            lp.loft(det, quad, back, [hub])
        cap = lp.ring((x, 0, 0), rim_r * 0.25, 6, axis="s")
        cap_out = lp.ring((x + side * 0.06, 0, 0), rim_r * 0.18, 6, axis="s")
        lp.loft(det, cap, cap_out, [rim])
    for k in range(lugs):
        # tread blocks, staggered across the tyre, each standing on the band along its tangent
        a = 2 * math.pi * k / lugs
        tang, nrm = (0.0, math.cos(a), -math.sin(a)), (0.0, math.sin(a), math.cos(a))
        w = 2 * math.pi * outer / lugs * 0.45
        for sx in (-0.24, 0.24):
            c = (sx + (0.06 if k % 2 else -0.06), nrm[1] * (outer - 0.02), nrm[2] * (outer - 0.02))
            foot = [tuple(c[i] + tang[i] * dt * w / 2 + (ds * 0.2 if i == 0 else 0.0) for i in range(3))
                    for ds, dt in ((1, -1), (1, 1), (-1, 1), (-1, -1))]
            lp.loft(det, foot, [tuple(p[i] + nrm[i] * 0.08 for i in range(3)) for p in foot], [tyre])
    lp.export([part_obj, det.finish()], os.path.join(lp.MODELS, "vehicles", f"{name}_wheel.glb"))


BODIES = {"rookie": rookie, "hornet": hornet, "bison": bison, "viper": viper, "dune": dune, "titan": titan}


def main():
    global L
    only = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    for name, build in BODIES.items():
        if only and name not in only:
            continue
        lp.reset()
        lp._materials.clear()
        L = lay.layout(name)
        build(L.radius)
        wheel(name, *WHEELS[name])


main()
