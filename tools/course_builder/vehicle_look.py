"""The vehicles' models, shared by GamePlay and the vehicle selection stand: the body in the
vehicle's colour with its decal, and four wheels at the chassis layout.

A body's origin is the chassis origin (tools/art/vehicles.py fits it to the wheel mounts); a wheel
model is 1 m across and 1 m wide, so its object's scale is the real tyre width and diameter.
"""

MODELS = "models/vehicles/"
BUILT = ("rookie", "hornet", "bison", "viper", "dune", "titan")
TYRE_WIDTH = {"rookie": 0.34, "hornet": 0.32, "bison": 0.42, "viper": 0.36, "dune": 0.4, "titan": 0.62}
WHEELS = ("WheelFL", "WheelFR", "WheelRL", "WheelRR")


def model_name(v):
    """The art the vehicle wears: its own when there is one, else the first vehicle's."""
    name = v["name"].lower()
    return name if name in BUILT else BUILT[0]


def wheel_radius(v):
    return v["tuning"].get("wheelRadius", 0.4)


def body(v, position=(0.0, 0.0, 0.0)):
    name = model_name(v)
    return {"name": "Body", "transform": {"position": position}, "components": [{"type": "MeshRenderer", "fields": {
        "model": f"{MODELS}{name}_body.glb", "paintColor": v["colour"], "decalTexture": f"decals/{name}"}}]}


def tyre(v):
    """The wheel model as the child the suspension and spin move (through its parent)."""
    name, r = model_name(v), wheel_radius(v)
    return {"name": "Tyre", "transform": {"scale": (TYRE_WIDTH[name], round(2 * r, 3), round(2 * r, 3))},
            "components": [{"type": "MeshRenderer", "fields": {"model": f"{MODELS}{name}_wheel.glb"}}]}
