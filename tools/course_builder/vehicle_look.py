"""The vehicles' models, shared by GamePlay and the vehicle selection stand: the body in the
vehicle's colour with its decal, and four wheels.

A body's origin is the chassis origin (tools/art/vehicles.py fits it to the vehicle's wheel layout,
tools/art/layout.py); a wheel model is 1 m across and 1 m wide, so its object's scale is the real
tyre width and diameter.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
import layout as lay  # noqa: E402

MODELS = "models/vehicles/"
WHEELS = ("WheelFL", "WheelFR", "WheelRL", "WheelRR")
DEFAULT_WHEELS = [(-0.8, 1.3), (0.8, 1.3), (-0.8, -1.25), (0.8, -1.25)]  # VehicleTuning::DefaultWheels


def model_name(v):
    """The art the vehicle wears: its own when there is one, else the first vehicle's."""
    name = v["name"].lower()
    return name if name in lay.DEFAULTS else "rookie"


def wheel_radius(v):
    return v["tuning"].get("wheelRadius", 0.4)


def wheel_places(v):
    """(x, z) of each wheel as the game puts it: the tuning's wheels, else the default four."""
    wheels = v["tuning"].get("wheels")
    if not wheels:
        return DEFAULT_WHEELS
    return [(w["position"][0], w["position"][2]) for w in wheels]


def hub_height(v):
    """Where the hubs hang below the chassis origin with the springs at rest."""
    return lay.Layout({k: x for k, x in v["tuning"].items() if not isinstance(x, list)}).hub


def body(v, position=(0.0, 0.0, 0.0)):
    name = model_name(v)
    return {"name": "Body", "transform": {"position": position}, "components": [{"type": "MeshRenderer", "fields": {
        "model": f"{MODELS}{name}_body.glb", "paintColor": v["colour"], "decalTexture": f"decals/{name}"}}]}


def tyre(v):
    """The wheel model as the child the suspension and spin move (through its parent)."""
    name, r = model_name(v), wheel_radius(v)
    return {"name": "Tyre", "transform": {"scale": (lay.TYRE_WIDTH[name], round(2 * r, 3), round(2 * r, 3))},
            "components": [{"type": "MeshRenderer", "fields": {"model": f"{MODELS}{name}_wheel.glb"}}]}
