"""Shared helpers for the art scripts: flat-shaded low-poly parts built with bmesh, Principled
materials the glTF exporter understands, and a deterministic export.

Coordinates in these helpers are the game's: f forward (metres, the front of the asset), u up,
s to the right. Blender models face -Y with +Z up (the exporter turns that into glTF's +Z front,
+Y up), so a point (s, u, f) is Blender (-s, -f, u).
"""

import math
import os
import random

import bmesh
import bpy

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MODELS = os.path.join(ROOT, "assets", "models")


def to_blender(p):
    s, u, f = p
    return (-s, -f, u)


def reset():
    """An empty scene with no leftovers from the startup file."""
    for collection in (bpy.data.objects, bpy.data.meshes, bpy.data.materials, bpy.data.images):
        for block in list(collection):
            collection.remove(block)


_materials = {}


def material(name, colour, roughness=0.6, metallic=0.0, emission=None, alpha=1.0):
    """A material by name; the first definition of a name wins so parts share it."""
    if name in _materials and _materials[name].name in bpy.data.materials:
        return _materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    rgb = srgb_to_linear(colour)
    bsdf.inputs["Base Color"].default_value = (*rgb, 1.0)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    if emission:
        bsdf.inputs["Emission"].default_value = (*srgb_to_linear(emission), 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    _materials[name] = m
    return m


def srgb_to_linear(hex_colour):
    h = hex_colour.lstrip("#")
    out = []
    for i in (0, 2, 4):
        c = int(h[i:i + 2], 16) / 255.0
        out.append(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4)
    return tuple(out)


class Part:
    """One bmesh being built, with a material slot list; finish() makes it an object."""

    def __init__(self, name):
        self.name = name
        self.bm = bmesh.new()
        self.uv = self.bm.loops.layers.uv.new("UVMap")
        self.slots = []

    def slot(self, mat):
        if mat not in self.slots:
            self.slots.append(mat)
        return self.slots.index(mat)

    def face(self, points, mat, uvs=None):
        """A face from game-space corners, counter-clockwise seen from outside (Blender's rule)."""
        verts = [self.bm.verts.new(to_blender(p)) for p in points]
        f = self.bm.faces.new(verts)
        f.material_index = self.slot(mat)
        f.smooth = False
        for i, loop in enumerate(f.loops):
            loop[self.uv].uv = uvs[i] if uvs else _planar_uv(points[i])
        return f

    def finish(self, bevel=0.0):
        bmesh.ops.remove_doubles(self.bm, verts=self.bm.verts, dist=1e-5)
        bmesh.ops.recalc_face_normals(self.bm, faces=self.bm.faces)
        mesh = bpy.data.meshes.new(self.name)
        self.bm.to_mesh(mesh)
        self.bm.free()
        obj = bpy.data.objects.new(self.name, mesh)
        for m in self.slots:
            obj.data.materials.append(m)
        bpy.context.scene.collection.objects.link(obj)
        if bevel > 0:
            mod = obj.modifiers.new("Chamfer", "BEVEL")
            mod.width = bevel
            mod.segments = 1
            mod.limit_method = "ANGLE"
            mod.angle_limit = math.radians(35)
            mod.harden_normals = False
        return obj


def _planar_uv(p):
    s, u, f = p
    return (f * 0.5 + s * 0.5, u * 0.5)


# -- shapes ----------------------------------------------------------------------------------------

def prism(part, profile, s0, s1, mat, side_mat=None, cap_mat=None):
    """A side profile [(f, u), ...] (counter-clockwise seen from the right) extruded from s0 to s1.

    side_mat optionally maps an edge index of the profile to its own material (windows, lights)."""
    n = len(profile)
    right = [(s1, u, f) for f, u in profile]
    left = [(s0, u, f) for f, u in profile]
    part.face(right, cap_mat or mat)
    part.face(list(reversed(left)), cap_mat or mat)
    for i in range(n):
        j = (i + 1) % n
        m = (side_mat or {}).get(i, mat)
        part.face([left[i], left[j], right[j], right[i]], m)


def loft(part, bottom, top, mats):
    """A closed solid between two rings of the same length (game-space points, counter-clockwise
    seen from above). mats: [bottom, top, side 0, side 1, ...]."""
    n = len(bottom)
    pick = lambda k: mats[k] if k < len(mats) else mats[-1]
    part.face(list(reversed(bottom)), pick(0))
    part.face(top, pick(1))
    for i in range(n):
        j = (i + 1) % n
        part.face([bottom[i], bottom[j], top[j], top[i]], pick(2 + i))


def rect_ring(cs, cf, half_s, half_f, u):
    """Four corners of a rectangle at height u, counter-clockwise seen from above (right, front, ...)."""
    return [(cs + half_s, u, cf - half_f), (cs + half_s, u, cf + half_f),
            (cs - half_s, u, cf + half_f), (cs - half_s, u, cf - half_f)]


def box(part, centre, size, mat, mats=None):
    cs, cu, cf = centre
    hs, hu, hf = size[0] / 2, size[1] / 2, size[2] / 2
    loft(part, rect_ring(cs, cf, hs, hf, cu - hu), rect_ring(cs, cf, hs, hf, cu + hu), mats or [mat])


def ring(centre, radius, segments, axis="u", phase=0.0, squash=1.0):
    """Points of a circle around `axis` through centre."""
    cs, cu, cf = centre
    out = []
    for k in range(segments):
        a = phase + 2 * math.pi * k / segments
        c, s = math.cos(a) * radius, math.sin(a) * radius * squash
        if axis == "u":
            out.append((cs + c, cu, cf + s))
        elif axis == "s":
            out.append((cs, cu + s, cf + c))
        else:
            out.append((cs + c, cu + s, cf))
    return out


def cylinder(part, base, height, radius, segments, mat, top_radius=None, cap_mat=None, phase=0.0):
    """Upright (optionally tapered) cylinder standing on base."""
    top_r = radius if top_radius is None else top_radius
    bottom = ring(base, radius, segments, phase=phase)
    top = ring((base[0], base[1] + height, base[2]), top_r, segments, phase=phase)
    if top_r <= 1e-4:
        part.face(list(reversed(bottom)), cap_mat or mat)
        apex = (base[0], base[1] + height, base[2])
        for i in range(segments):
            j = (i + 1) % segments
            part.face([bottom[i], bottom[j], apex], mat)
        return
    loft(part, bottom, top, [cap_mat or mat, cap_mat or mat, mat])


def blob(part, centre, radii, mat, seed, jitter=0.18, subdivisions=1):
    """A faceted lump: an icosphere with its corners pushed in and out (rocks, tree crowns)."""
    rng = random.Random(seed)
    tmp = bmesh.new()
    bmesh.ops.create_icosphere(tmp, subdivisions=subdivisions, radius=1.0)
    moved = {}
    for v in tmp.verts:
        k = 1.0 + rng.uniform(-jitter, jitter)
        moved[v.index] = (v.co.x * k, v.co.y * k, v.co.z * k)
    for f in tmp.faces:
        pts = []
        for v in f.verts:
            x, y, z = moved[v.index]
            # icosphere axes: x -> s, z -> u, y -> f
            pts.append((centre[0] + x * radii[0], centre[1] + z * radii[1], centre[2] + y * radii[2]))
        part.face(list(reversed(pts)), mat)
    tmp.free()


def export(objects, path):
    """Joins the objects into one mesh and writes it as a .glb (the same bytes on every run)."""
    bpy.ops.object.select_all(action="DESELECT")
    for o in objects:
        o.select_set(True)
    bpy.context.view_layer.objects.active = objects[0]
    if len(objects) > 1:
        bpy.ops.object.join()
    obj = bpy.context.view_layer.objects.active
    for m in list(obj.modifiers):
        bpy.ops.object.modifier_apply(modifier=m.name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", use_selection=True, export_apply=True, export_yup=True,
        export_normals=True, export_texcoords=True, export_materials="EXPORT", export_colors=False,
        export_cameras=False, export_lights=False, export_extras=False, export_animations=False)
    print(f"wrote {os.path.relpath(path, ROOT)}")


def bar(part, a, b, thickness, mat):
    """A square bar from point a to point b (frames, roll cages, posts)."""
    ax, ay, az = a
    d = (b[0] - ax, b[1] - ay, b[2] - az)
    length = math.sqrt(sum(c * c for c in d)) or 1.0
    d = tuple(c / length for c in d)
    helper = (0.0, 1.0, 0.0) if abs(d[1]) < 0.9 else (1.0, 0.0, 0.0)
    side = _normalise(_cross(d, helper))
    up = _cross(side, d)
    h = thickness / 2
    corners = [(+1, +1), (-1, +1), (-1, -1), (+1, -1)]

    def ring_at(p):
        return [tuple(p[i] + (side[i] * cs + up[i] * cu) * h for i in range(3)) for cs, cu in corners]

    loft(part, ring_at(a), ring_at(b), [mat])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _normalise(v):
    n = math.sqrt(sum(c * c for c in v)) or 1.0
    return tuple(c / n for c in v)


def inset(part, faces, thickness, depth, inner_mat):
    """Frames each face with a rim of its own material and gives the inner face inner_mat (windows)."""
    bmesh.ops.remove_doubles(part.bm, verts=part.bm.verts, dist=1e-5)
    bmesh.ops.recalc_face_normals(part.bm, faces=part.bm.faces)
    faces = [f for f in faces if f.is_valid]
    bmesh.ops.inset_individual(part.bm, faces=faces, thickness=thickness, depth=depth)
    index = part.slot(inner_mat)
    for f in faces:
        f.material_index = index
