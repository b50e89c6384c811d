"""Renders the exported models side by side to a PNG, to look at them without the game.

    blender -b --factory-startup -P tools/art/preview.py -- OUT.png [SPACING] MODEL.glb [MODEL.glb ...]

Vehicle bodies get their wheels (the *_wheel.glb next to them) at the shared chassis layout.
"""

import math
import os
import sys

import bpy
import numpy

# Debian's numpy dropped the alias the glTF importer of Blender 3.4 still uses.
numpy.bool = bool

args = sys.argv[sys.argv.index("--") + 1:]
out, models = args[0], args[1:]
STEP = 4.0
if models and models[0].replace(".", "").isdigit():
    STEP, models = float(models[0]), models[1:]
for o in list(bpy.data.objects):
    bpy.data.objects.remove(o)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout as lay  # noqa: E402


def load(path, x):
    before = set(bpy.data.objects)
    bpy.ops.import_scene.gltf(filepath=path)
    new = [o for o in bpy.data.objects if o not in before]
    for o in new:
        if o.parent is None:
            o.location.x += x
    return new


COLUMNS = 3 if len(models) <= 6 else 5
x = 0.0
for index, path in enumerate(models):
    x = (index % COLUMNS) * STEP
    y = (index // COLUMNS) * STEP * 1.6
    for o in load(path, x):
        if o.parent is None:
            o.location.y += y
    name = os.path.basename(path).replace("_body.glb", "")
    if path.endswith("_body.glb"):
        wheel = path.replace("_body.glb", "_wheel.glb")
        vl, w = lay.layout(name), lay.TYRE_WIDTH.get(name, 0.35)
        r = vl.radius
        for s, f in vl.wheels():
            for o in load(wheel, 0):
                if o.parent is None:
                    o.location = (x - s, y - f, vl.hub)
                    o.scale = (w, 2 * r, 2 * r)

bpy.ops.mesh.primitive_plane_add(size=400, location=(0, 0, -1.2))
ground = bpy.context.active_object
mat = bpy.data.materials.new("ground")
mat.use_nodes = True
mat.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (0.5, 0.55, 0.5, 1)
ground.data.materials.append(mat)
cols = min(COLUMNS, len(models))
rows = (len(models) + COLUMNS - 1) // COLUMNS
span = max((cols - 1) * STEP, 1.0)
depth = (rows - 1) * STEP * 1.6
cam = bpy.data.objects.new("cam", bpy.data.cameras.new("cam"))
bpy.context.scene.collection.objects.link(cam)
size = max(span, depth, 2.0)
target = (span / 2, depth / 2, 0)
cam.location = (target[0] + size * 0.9 + STEP, target[1] - size * 1.1 - STEP * 1.2, size * 0.7 + STEP * 0.8)
d = [target[i] - cam.location[i] for i in range(3)]
cam.rotation_euler = (math.atan2(math.hypot(d[0], d[1]), -d[2]), 0, math.atan2(d[1], d[0]) - math.pi / 2)
cam.data.lens = 35
bpy.context.scene.camera = cam
sun = bpy.data.objects.new("sun", bpy.data.lights.new("sun", "SUN"))
sun.data.energy = 4
sun.rotation_euler = (math.radians(40), math.radians(10), math.radians(30))
bpy.context.scene.collection.objects.link(sun)
world = bpy.data.worlds.new("w")
world.use_nodes = True
world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.55, 0.7, 0.9, 1)
world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.8
bpy.context.scene.world = world
sc = bpy.context.scene
sc.render.engine = "CYCLES"
sc.cycles.samples = 16
sc.cycles.use_denoising = False
sc.cycles.device = "CPU"
sc.render.resolution_x, sc.render.resolution_y = 1200, 500
sc.render.filepath = out
bpy.ops.render.render(write_still=True)
