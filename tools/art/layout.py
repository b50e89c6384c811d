"""Where each vehicle's wheels are, so bodies are built around them and the scenes place the wheel
models where the suspension holds them. Plain Python (Blender's and the course tool's).

The chassis layout follows VehicleTuning: mounts 0.25 m below the origin, the axles `wheelbase`
apart a little ahead of centre, `track` between the left and right wheels. At rest a hub hangs the
suspension's rest length below its mount, less the sag of the springs (g / (4 x stiffness)).
"""

import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
VEHICLES = os.path.join(ROOT, "tools", "courses", "vehicles.txt")
MOUNT_U = -0.25

# What each body is built for when tools/courses/vehicles.txt does not say (same keys as there).
DEFAULTS = {
    "rookie": {"track": 1.6, "wheelbase": 2.55, "wheelRadius": 0.4},
    "hornet": {"track": 1.5, "wheelbase": 2.3, "wheelRadius": 0.4, "suspensionStiffness": 42},
    "bison": {"track": 1.8, "wheelbase": 2.9, "wheelRadius": 0.5},
    "viper": {"track": 1.7, "wheelbase": 2.7, "wheelRadius": 0.4, "suspensionRestLength": 0.25,
              "suspensionStiffness": 50},
    "dune": {"track": 1.8, "wheelbase": 2.5, "wheelRadius": 0.45, "suspensionRestLength": 0.55,
             "suspensionStiffness": 28},
    "titan": {"track": 2.2, "wheelbase": 2.9, "wheelRadius": 0.65, "suspensionRestLength": 0.4,
              "suspensionStiffness": 30},
}
# Tyre widths of the wheel models' objects, metres.
TYRE_WIDTH = {"rookie": 0.34, "hornet": 0.32, "bison": 0.42, "viper": 0.36, "dune": 0.4, "titan": 0.62}


class Layout:
    def __init__(self, figures):
        get = lambda k, d: float(figures.get(k, d))
        self.track = get("track", 1.6)
        self.wheelbase = get("wheelbase", 2.55)
        self.radius = get("wheelRadius", 0.4)
        self.front = self.wheelbase / 2 + 0.025
        self.rear = -self.wheelbase / 2 + 0.025
        self.side = self.track / 2
        sag = 9.81 / (4 * get("suspensionStiffness", 35))
        self.hub = MOUNT_U - get("suspensionRestLength", 0.35) + sag

    def wheels(self):
        """(x, z) of front left, front right, rear left, rear right."""
        return [(sx * self.side, z) for z in (self.front, self.rear) for sx in (-1, 1)]


def layout(name, figures=None):
    """The layout of vehicle `name` (lower case): the given figures (tuning keys), else the
    vehicles file's line, else DEFAULTS."""
    merged = dict(DEFAULTS.get(name, {}))
    merged.update(_file_figures().get(name, {}))
    merged.update(figures or {})
    return Layout(merged)


def _file_figures():
    out = {}
    if not os.path.exists(VEHICLES):
        return out
    with open(VEHICLES, encoding="utf-8") as f:
        for line in f:
            tokens = line.split()
            if len(tokens) > 2 and tokens[0] == "vehicle":
                pairs = dict(zip(tokens[2::2], tokens[3::2]))
                out[tokens[1].lower()] = {k: v for k, v in pairs.items() if k in (
                    "track", "wheelbase", "wheelRadius", "suspensionRestLength", "suspensionStiffness")}
    return out
