"""The look of each place a course can be in: the Environment (sun, sky, fog), the course's tints,
the terrain's gradient and relief, the scenery that grows there and the landmarks on the skyline.

Each level gets one theme (THEME_OF_LEVEL); the course tool dresses the course and builds its world
from it (world.py). Colours are "#rrggbb"; a scenery entry's paints recolour the model's "Paint".
"""

SCENERY = "models/scenery/"


def entry(model, weight, scale, paints, far=False):
    """One kind of scenery: how often it is picked, its scale range, its colours; `far` ones only
    stand on the hills, away from the course."""
    return {"model": SCENERY + model + ".glb", "weight": weight, "scale": scale, "paints": paints, "far": far}


THEMES = {
    # Sunny desert: high white sun, pale sky, sand valleys, red mesas on the skyline.
    "desert": {
        "environment": {
            "sunDirection": (-0.35, -0.85, 0.4), "sunColor": "#fff1d8", "sunIntensity": 1.15,
            "skyZenithColor": "#3d8fe0", "skyHorizonColor": "#d4e7f3", "groundColor": "#c9a06a",
            "fogColor": "#e8dcc6", "fogStart": 200.0, "fogEnd": 1300.0, "cloudCover": 0.12, "exposure": 1.0},
        "tints": {"road": "#ffffff", "air": "#ffe2c8", "bank": "#ffe9c0", "bridge": "#ffffff", "base": "#f2d6b0"},
        "terrain": {"texture": "course/terrain_desert", "hills": 55.0, "floor": 6.0, "roughness": 0.6},
        "sea": None,
        "scenery": [
            entry("cactus", 3, (0.8, 1.4), ["#4f9a45", "#5aa34a", "#3f8a40"]),
            entry("shrub", 3, (0.8, 1.6), ["#8a9a45", "#a0a050", "#7d8c3c"]),
            entry("rock", 2, (1.0, 2.6), ["#c8693a", "#b85a30", "#d08050"]),
            entry("boulder", 1, (0.8, 1.8), ["#c06a40", "#a85a38"]),
            entry("rock_flat", 1, (1.0, 2.0), ["#d08050", "#c8693a"]),
            entry("palm", 0.6, (0.8, 1.2), ["#3fae49", "#4cb84f"]),
            entry("house_flat", 0.4, (1.0, 1.3), ["#e0b483", "#d9a070", "#f0c9a0"], far=True),
        ],
        "landmarks": [("mesa", 6, (0.7, 1.5), ["#c8693a", "#b65a35", "#d4784a"]),
                      ("mountain", 4, (1.2, 2.0), ["#b07a5a", "#a06a50"])],
    },
    # Evening coast: a low warm sun, long shadows, the course over the water, green headlands.
    "coast": {
        "environment": {
            "sunDirection": (0.6, -0.38, 0.7), "sunColor": "#ffc08a", "sunIntensity": 1.1,
            "skyZenithColor": "#3a56a8", "skyHorizonColor": "#ffb991", "groundColor": "#56657a",
            "fogColor": "#f3b394", "fogStart": 160.0, "fogEnd": 1000.0, "cloudCover": 0.45, "exposure": 1.1},
        "tints": {"road": "#ffffff", "air": "#e4dcff", "bank": "#d8ecff", "bridge": "#ffffff", "base": "#e8e4f0"},
        "terrain": {"texture": "course/terrain_coast", "hills": 45.0, "floor": 10.0, "roughness": 0.7},
        "sea": {"colour": "#2f7fa8", "depth": 3.0},
        "scenery": [
            entry("palm", 3, (0.9, 1.4), ["#3fae49", "#58bd4a", "#2f9a45"]),
            entry("tree_round", 2, (0.8, 1.3), ["#5cb83a", "#4aa032", "#6cc04a"]),
            entry("rock", 2, (1.0, 2.4), ["#8d8f94", "#9a9080", "#7e8088"]),
            entry("boulder", 1, (0.8, 1.6), ["#8a8a90", "#969088"]),
            entry("house_gable", 0.5, (0.9, 1.2), ["#f1e4c8", "#dfe9f0", "#f5d5c8"], far=True),
        ],
        "landmarks": [("lighthouse", 1, (1.2, 1.2), ["#f4f4f0"]),
                      ("mountain", 5, (1.0, 1.8), ["#6d7a8f", "#7a8598", "#657188"])],
    },
    # Alpine: a crisp morning, pine forests on the slopes, snowy peaks all round.
    "alpine": {
        "environment": {
            "sunDirection": (-0.5, -0.72, -0.35), "sunColor": "#fff6ea", "sunIntensity": 1.1,
            "skyZenithColor": "#2f6fd0", "skyHorizonColor": "#d8e8f6", "groundColor": "#6f8a60",
            "fogColor": "#dce8f2", "fogStart": 220.0, "fogEnd": 1400.0, "cloudCover": 0.35, "exposure": 1.0},
        "tints": {"road": "#ffffff", "air": "#e8e0ff", "bank": "#dcecff", "bridge": "#ffffff", "base": "#e6e6e6"},
        "terrain": {"texture": "course/terrain_alpine", "hills": 90.0, "floor": 8.0, "roughness": 0.8},
        "sea": None,
        "scenery": [
            entry("tree_pine", 4, (0.9, 1.6), ["#2f8f4e", "#2a7a48", "#3a9a55"]),
            entry("tree_fir", 3, (0.9, 1.5), ["#24734a", "#1f6a44", "#2d7d50"]),
            entry("tree_round", 1, (0.8, 1.2), ["#7ac043", "#8ccc4a"]),
            entry("rock", 2, (1.0, 2.2), ["#8d8f94", "#9da0a6"]),
            entry("boulder", 1, (0.8, 1.6), ["#85888f"]),
            entry("rock_flat", 1, (1.0, 2.0), ["#8d8f94", "#7e8088"]),
            entry("house_gable", 0.5, (0.9, 1.1), ["#c89a6a", "#b8865a", "#d8b080"], far=True),
        ],
        "landmarks": [("mountain_snow", 8, (1.0, 2.2), ["#7f8fa3", "#8a96a8", "#74849a"])],
    },
}

ORDER = ["desert", "alpine", "coast"]


def theme_of_level(number, mega):
    """Themes take turns level by level, so neighbouring levels look different; the mega-ramp
    levels start on the coast."""
    k = number - (36 if mega else 1) + (2 if mega else 0)
    return ORDER[k % len(ORDER)]
