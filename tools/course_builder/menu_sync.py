"""Keeps the two selection scenes in step with the course files.

Vehicle selection must list the GamePlay vehicles in the same order (the level controller picks its
vehicle by the index chosen there), with the figures that come from their tuning; level selection
must offer exactly the levels that have courses. Only those parts of the menu scenes are rewritten:
everything else in them stays as authored.
"""

import copy
import json
import math

import course as co
import game_wiring as wiring
import vehicle_look as look

STAND_YAW = 215             # degrees the cars on the stand are turned from facing +z
GRID_COLUMN_STEP = 290      # level buttons are 250 wide with a 40 gap
GRID_ROW_Y = {1: [0], 2: [120, -130]}
GRID_MAX = 10               # two rows of five fill the panel


def _read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def _dump(scene):
    return json.dumps(scene, indent=2, ensure_ascii=False) + "\n"


def _find(objects, path):
    """The object at a slash path from the scene's roots."""
    name, _, rest = path.partition("/")
    for o in objects:
        if o.get("name") == name:
            return o if not rest else _find(o.get("children", []), rest)
    raise co.CourseError(f"the menu scene has no object '{path}'")


def _component(obj, type_name):
    for c in obj.get("components", []):
        if c.get("type") == type_name:
            return c
    raise co.CourseError(f"object '{obj.get('name')}' has no {type_name}")


def _stand_model(v):
    """The GamePlay car's body and wheels, standing on the stand (the object's origin): the hubs
    a wheel radius up, the chassis origin as far above them as the springs hold it in a level."""
    r = look.wheel_radius(v)
    parts = [look.body(v, (0.0, round(r - look.hub_height(v), 3), 0.0))]
    for name, (x, z) in zip(look.WHEELS, look.wheel_places(v)):
        wheel = {"name": name, "transform": {"position": [x, round(r, 3), z]}, "children": [look.tyre(v)]}
        parts.append(wheel)
    return json.loads(json.dumps(parts))


def _vehicle_info(v):
    text = v["info"] or v["name"]
    return text + (f". Buy it for {v['price']:,} coins." if v["price"] > 0 else ".")


def sync_player_selection(text, vehicles, stats):
    scene = json.loads(text)
    fields = _component(_find(scene["objects"], "SelectionController"), "Quon_PlayerSelection")["fields"]
    stand = _find(scene["objects"], "Stand")
    players, models = [], []
    for i, v in enumerate(vehicles):
        s = stats(v)
        players.append({
            "Name": v["name"], "Info": _vehicle_info(v), "PlayerObject": f"Stand/Vehicle{i}",
            "Speed": s["Speed"], "Handling": s["Handling"], "Acceleration": s["Acceleration"],
            "Locked": v["price"] > 0, "UnlockThroughCoins": v["price"] > 0, "CoinsPrice": v["price"]})
        # Turned to show the front three-quarters to the stand's camera, which looks along +z.
        model = {"name": f"Vehicle{i}", "transform": {"rotation": [0, STAND_YAW, 0]}}
        if i > 0:
            model["active"] = False
        model["children"] = _stand_model(v)
        model["components"] = [{"type": "VehicleLook"}]  # the paint and decal bought in the store
        models.append(model)
    fields["Players"] = players
    stand["children"] = models
    return _dump(scene)


def _grid(count):
    if count > GRID_MAX:
        raise co.CourseError(f"level selection holds at most {GRID_MAX} buttons per grid, the courses need {count}")
    rows = 1 if count <= 5 else 2
    columns = math.ceil(count / rows)
    places = []
    for k in range(count):
        row, column = divmod(k, columns)
        places.append([round((column - (columns - 1) / 2) * GRID_COLUMN_STEP), GRID_ROW_Y[rows][row]])
    return places


def _level_buttons(panel, names, numbers, bind):
    """Rebuilds the panel's buttons from its first one: name, place, number shown, bindings."""
    if not panel.get("children"):
        raise co.CourseError(f"'{panel.get('name')}' has no level button to copy")
    template = panel["children"][0]
    buttons = []
    for name, number, place in zip(names, numbers, _grid(len(names))):
        b = copy.deepcopy(template)
        b["name"] = name
        _component(b, "RectTransform")["fields"]["anchoredPosition"] = place
        bind(b, number)
        buttons.append(b)
    panel["children"] = buttons


def _show_number(button, shown):
    _component(_find(button["children"], "Number"), "Text")["fields"]["text"] = str(shown)


def _bind_mega(button, level):
    calls = _component(button, "Button")["fields"]["onClick"]
    play = [c for c in calls if c.get("operation") == "PlayLevel"]
    if len(play) != 1:
        raise co.CourseError("a mega-ramp button needs exactly one PlayLevel binding to copy")
    play[0]["arg"] = level
    _show_number(button, level - co.MEGA_FIRST + 1)


def sync_level_selection(text, courses, playable):
    scene = json.loads(text)
    fields = _component(_find(scene["objects"], "LevelController"), "Quon_LevelSelection")["fields"]
    normal = sorted(c.number for c in courses if not c.mega)
    mega = sorted(c.number for c in courses if c.mega)
    if normal != list(range(1, playable + 1)):
        raise co.CourseError(f"the normal levels must be 1 to {playable} without a hole, found {normal}")
    if mega != list(range(co.MEGA_FIRST, co.MEGA_FIRST + len(mega))):
        raise co.CourseError(f"the mega-ramp levels must run from {co.MEGA_FIRST} without a hole, found {mega}")
    fields["PlayableLevels"] = playable
    # Normal buttons are named by their level number and get PlayLevel from the controller at start;
    # mega-ramp buttons are bound in the scene: mode 2, then their level number.
    _level_buttons(_find(scene["objects"], fields["LevelsPanel"]), [str(n) for n in normal], normal, _show_number)
    _level_buttons(_find(scene["objects"], fields["LevelsPanelMegaRamp"]),
                   [f"Mega{k}" for k in range(1, len(mega) + 1)], mega, _bind_mega)
    wiring.wire_level_tiles(scene["objects"], fields["LevelsPanel"], fields["LevelsPanelMegaRamp"])
    return _dump(scene)


def menu_texts(menus_dir, courses, vehicles, stats, playable):
    """{path: (current text, text the course files give)} for each menu scene kept in step."""
    out = {}
    player = f"{menus_dir}/PlayerSelection.json"
    level = f"{menus_dir}/LevelSelection.json"
    current = _read(player)
    out[player] = (current, sync_player_selection(current, vehicles, stats))
    current = _read(level)
    out[level] = (current, sync_level_selection(current, courses, playable))
    return out
