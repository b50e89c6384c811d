# Writes test_model.glb, the loader tests' fixture: a red "Paint" box at the origin and a small
# "Decal" box 2 m to the right (glTF +X, so the world's -X after the mirror), 1 m up.
# Run: blender -b --factory-startup -P tests/platform/present/data/make_test_model.py
import os
import bpy

bpy.ops.wm.read_factory_settings(use_empty=True)


def material(name, rgba, roughness):
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = rgba
    bsdf.inputs["Roughness"].default_value = roughness
    return m


bpy.ops.mesh.primitive_cube_add(size=1, location=(0, 0, 0))
bpy.context.object.name = "Body"
bpy.context.object.data.materials.append(material("Paint", (0.8, 0.1, 0.1, 1), 0.3))
# Blender is Z-up; the exporter turns +Z into glTF +Y and Blender -Y into glTF +Z.
bpy.ops.mesh.primitive_cube_add(size=0.5, location=(2, 0, 1))
bpy.context.object.name = "Sticker"
bpy.context.object.data.materials.append(material("Decal", (1, 1, 1, 1), 0.9))

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "test_model.glb")
bpy.ops.export_scene.gltf(filepath=out, export_format="GLB", export_apply=True)
