"""The player's side of the GamePlay scene: on-screen controls, the vehicles' input and sounds, the
level's music and effects, the HUD, the settings screen, the Escape shortcut and analytics. Works on
the objects the builder has assembled, adding components and objects by name. See
docs/controls-and-sound.md and docs/hud.md."""

from scene_parts import BOX_RADIUS, BUTTON_RADIUS, GOLD, TEXT_SHADOW, THUMB, WHITE, button, ctl, label, rect, switch

# Each vehicle's engine: its loop (tools/make_sounds.py, made at 3000 rpm) and gearbox.
ENGINES = {
    "Rookie": {"EngineLoop": "engine_rookie", "IdleRpm": 850, "RedlineRpm": 6500, "Gears": 5, "FirstGearShare": 0.3},
    "Hornet": {"EngineLoop": "engine_hornet", "IdleRpm": 1000, "RedlineRpm": 8000, "Gears": 6, "FirstGearShare": 0.26},
    "Bison": {"EngineLoop": "engine_bison", "IdleRpm": 700, "RedlineRpm": 5200, "Gears": 5, "FirstGearShare": 0.3},
    "Viper": {"EngineLoop": "engine_viper", "IdleRpm": 900, "RedlineRpm": 7800, "Gears": 6, "FirstGearShare": 0.27},
    "Dune": {"EngineLoop": "engine_dune", "IdleRpm": 900, "RedlineRpm": 6000, "Gears": 4, "FirstGearShare": 0.35},
    "Titan": {"EngineLoop": "engine_titan", "IdleRpm": 650, "RedlineRpm": 4800, "Gears": 4, "FirstGearShare": 0.32},
}
# The level themes, one per look of the courses, taken in turn by level number.
LEVEL_MUSIC = ["music_level_bright", "music_level_canyon", "music_level_dusk"]
# counting_go plays from index 3 down: "3", "2", "1", then "go" at index 0.
COUNTING_GO = ["countdown_go", "countdown_1", "countdown_2", "countdown_3"]
PEDAL_GREEN, PEDAL_RED, PAD = "#2e7d32b0", "#c62828b0", "#14213d90"


def wire(objects, vehicles, music=None):
    """Adds the controls and sounds to `objects` (the scene's root objects) in place."""
    by_name = {o["name"]: o for o in objects}
    for i, v in enumerate(vehicles):
        wire_vehicle(by_name[v["name"]], v, i)
    wire_controller(by_name["GameController"], vehicles)
    wire_sounds(by_name["SFXController"], by_name["StartCountDown"])
    wire_level_music(objects, by_name["GameController"], by_name["SFXController"], music or {})
    wire_canvas(by_name["Canvas"], vehicles)
    wire_hud(by_name["Canvas"])
    wire_menus(by_name["Canvas"])
    objects.append(shortcuts())
    objects.append({"name": "AnalyticsBridge", "components": [{"type": "AnalyticsBridge"}]})


def child(obj, name):
    return next(c for c in obj.get("children", []) if c["name"] == name)


def component(obj, type_name):
    return next(c for c in obj["components"] if c["type"] == type_name)


def audio(obj):
    return component(obj, "AudioSource").setdefault("fields", {})


def controls_path(index):
    return f"Canvas/Controls{index}"


def wire_vehicle(car, v, index):
    name, group = v["name"], controls_path(index)
    car["components"] += [
        {"type": "PlayerVehicleInput", "fields": {
            "AccelerateButton": f"{group}/Accelerate", "BrakeButton": f"{group}/Brake",
            "SteerButtons": f"{group}/SteerButtons",
            "LeftButton": f"{group}/SteerButtons/Left", "RightButton": f"{group}/SteerButtons/Right",
            "SteeringWheel": f"{group}/Wheel", "WheelKnob": f"{group}/Wheel/Knob",
            "TiltHint": f"{group}/TiltHint"}},
    ]
    wire_vehicle_sounds(car, v)
    car["components"] += vehicle_effects(v)


def car_source(name, priority, clip=None, loop=False, min_distance=8):
    """A sound of the car, heard from where the car is."""
    fields = {"playOnAwake": False, "loop": loop, "priority": priority, "spatial": True, "minDistance": min_distance}
    if clip:
        fields["clip"] = clip
    return {"name": name, "components": [{"type": "AudioSource", "fields": fields}]}


def wire_vehicle_sounds(car, v):
    name = v["name"]
    engine = ENGINES.get(name, ENGINES["Rookie"])
    car["components"] += [
        {"type": "EngineSound", "fields": {"source": f"{name}/EngineAudio", **engine,
                                           "TopSpeed": v["tuning"].get("maxSpeed", 40)}},
        {"type": "DrivingSounds", "fields": {
            "skidSource": f"{name}/SkidAudio", "scrapeSource": f"{name}/ScrapeAudio",
            "windSource": f"{name}/WindAudio", "impactSource": f"{name}/ImpactAudio", "landClip": "land"}},
        # The finish chime rings out where the finish point is, not from the car driving on.
        {"type": "TriggerSound", "fields": {"tag": "FinishPoint", "clip": "finish_point", "atZone": True,
                                            "source": f"{name}/FinishAudio"}},
        # What the player bought in the store: paint, stripes, trail, camera.
        {"type": "VehicleLook", "fields": {"inLevel": True}},
    ]
    audio(child(car, "CheckpointSound")).update({"clip": "checkpoint", "spatial": True, "minDistance": 12})
    audio(child(car, "BoostSound")).update({"clip": "boost", "spatial": True, "minDistance": 8})
    car["children"] += [
        car_source("EngineAudio", 64, loop=True),
        car_source("FinishAudio", 32, min_distance=15),
        car_source("SkidAudio", 80, "skid", loop=True),
        car_source("ScrapeAudio", 90, "scrape", loop=True),
        car_source("WindAudio", 100, "wind", loop=True, min_distance=4),
        car_source("ImpactAudio", 70),
    ]


def vehicle_effects(v):
    """Dust and marks from sliding tyres, landing dust and sparks, the boost flame from the back of
    the body, the fireworks at the last finish point (src/vehicle/effects)."""
    length = v["body"][2]
    return [
        {"type": "ParticleSystem", "fields": {"maxParticles": 700}},
        {"type": "SkidMarks"},
        {"type": "TyreEffects"},
        {"type": "LandingEffects"},
        {"type": "BoostFlame", "fields": {"exhaust": (0, 0.35, round(-length * 0.5 - 0.05, 3))}},
        {"type": "FinishFireworks"},
    ]


def wire_controller(controller, vehicles):
    fields = component(controller, "Quon_GameController")["fields"]
    fields["Players"] = [{"PlayerObject": v["name"], "isCanvasGroup": True, "_PlayerControlsGroup": controls_path(i)}
                         for i, v in enumerate(vehicles)]
    fields["SFX_Elements"].update({"LevelCompleteSFX": "win", "LevelFailedSFX": "loss"})


def wire_sounds(sfx, countdown):
    audio(child(sfx, "ClockWarning")).update({"clip": "clock_tick", "loop": True})
    component(countdown, "CountDown")["fields"].update({"signal_beep": "countdown_beep", "counting_go": COUNTING_GO})


def wire_level_music(objects, controller, sfx, music):
    """Each course plays its theme while it is the level shown: the course's own music object starts
    when the level controller activates it, cross-fading from the menu's, and stops at the level's end."""
    sfx["children"] = [c for c in sfx["children"] if c["name"] != "Music"]
    loops = []
    for course in objects:
        if not course["name"].startswith("Course"):
            continue
        number = int(course["name"][len("Course"):])
        course.setdefault("children", []).append({"name": "Music", "components": [{"type": "AudioSource", "fields": {
            "clip": music.get(course["name"], LEVEL_MUSIC[(number - 1) % len(LEVEL_MUSIC)]), "playOnAwake": True, "loop": True,
            "music": True, "volume": 0.5, "priority": 0}}]})
        loops.append(f"{course['name']}/Music")
    component(controller, "Quon_GameController")["fields"]["SFX_Elements"]["BGMusicLoops"] = loops


def pad(name, text, anchor, pos, size, colour, font=44):
    # In-play buttons: pressed by fingers, never reached by menu navigation.
    assert min(size) >= THUMB, f"{name} is smaller than a thumb"
    return {"name": name, "components": [
        rect(anchor, anchor, pos, size), {"type": "Image", "fields": {"color": colour, "cornerRadius": 2 * BUTTON_RADIUS}},
        {"type": "Button", "fields": {"onClick": [], "navigable": False}}],
        "children": [label("Label", text, (0, 0), size, font=font)]}


def controls_group(index):
    """One vehicle's on-screen controls; hidden until the level controller shows the chosen car's."""
    right, left, middle = (1, 0), (0, 0), (0.5, 0.5)
    return {"name": f"Controls{index}", "components": [
        rect((0, 0), (1, 1)),
        {"type": "CanvasGroup", "fields": {"alpha": 0, "interactable": False, "blocksRaycasts": False}}],
        "children": [
            pad("Accelerate", "GO", right, (-150, 170), (220, 220), PEDAL_GREEN, font=56),
            pad("Brake", "BRAKE", right, (-400, 150), (180, 180), PEDAL_RED, font=36),
            {"name": "SteerButtons", "children": [
                pad("Left", "<", left, (150, 150), (200, 200), PAD, font=72),
                pad("Right", ">", left, (400, 150), (200, 200), PAD, font=72)]},
            # A round wheel with a round knob: the radii are half their sizes.
            {"name": "Wheel", "components": [rect(left, left, (270, 270), (400, 400)),
                                             {"type": "Image", "fields": {"color": PAD, "cornerRadius": 200}}],
             "children": [{"name": "Knob", "components": [
                 rect(middle, middle, (0, 0), (48, 48), pivot=middle),
                 {"type": "Image", "fields": {"color": WHITE, "cornerRadius": 24}}]}]},
            label("TiltHint", "Tilt to steer", (300, 120), (480, 80), font=40, anchor=(left, left)),
        ]}


def wire_canvas(canvas, vehicles):
    children = canvas["children"]
    # Under the tutorial and the panels, which are drawn over the controls and take the touches first.
    at = next(i for i, c in enumerate(children) if c["name"] == "Tutorial")
    children[at:at] = [controls_group(i) for i in range(len(vehicles))]
    canvas["components"] += [{"type": "AudioSource", "fields": {"playOnAwake": False, "volume": 0.8}},
                             {"type": "ButtonClickSound", "fields": {"clip": "click"}}]


def shortcuts():
    # Escape pauses like the pause button, and resumes like the pause panel's Resume while it is up.
    # Losing the window's focus pauses too (without the pause button's advert).
    return {"name": "Shortcuts", "components": [{"type": "KeyBinding", "fields": {
        "key": "Escape", "whenShown": "Canvas/PauseMenu", "desktopOnly": False,
        "onPressed": [ctl("PauseGame"), switch("Canvas/PauseMenu", "Show")],
        "onPressedWhenShown": [ctl("ResumeGame"), switch("Canvas/PauseMenu", "Hide")]}},
        {"type": "PauseOnFocusLoss", "fields": {"pausePanel": "Canvas/PauseMenu"}}]}


HUD = "Canvas/Hud"
SHADE = "#00000080"


def text(name, value, pos, size, font, colour=WHITE, anchor=(0.5, 0.5), align="MiddleCenter", shadow=False):
    fields = {"text": value, "fontSize": font, "alignment": align, "color": colour}
    if shadow:  # over the world, not on a box: readable on the sky, the sand and the road's lines
        fields["shadowColor"] = TEXT_SHADOW
    return {"name": name, "components": [rect(anchor, anchor, pos, size), {"type": "Text", "fields": fields}]}


def readout(name, caption, pos, size, anchor):
    """A dark box with a small caption over a large value (the value's label is named Value)."""
    w, h = size
    return {"name": name, "components": [rect(anchor, anchor, pos, size), {"type": "Image", "fields": {
        "color": SHADE, "raycastTarget": False, "cornerRadius": BOX_RADIUS}}],
            "children": [text("Caption", caption, (0, h / 2 - 20), (w, 36), 26, colour=GOLD),
                         text("Value", "", (0, -14), (w, h - 36), 52)]}


def hud_objects():
    top_left, top_right, bottom, middle = (0, 1), (1, 1), (0.5, 0), (0.5, 0.5)
    speed = {"name": "Speed", "components": [rect(bottom, bottom, (0, 100), (300, 150)), {"type": "Image", "fields": {
        "color": SHADE, "raycastTarget": False, "cornerRadius": BOX_RADIUS}}],
             "children": [text("Value", "0", (0, 18), (300, 100), 88),
                          text("Unit", "km/h", (0, -44), (300, 40), 28, colour=GOLD),
                          {"name": "Bar", "components": [
                              rect(middle, middle, (0, -70), (260, 10)),
                              {"type": "Image", "fields": {"color": GOLD, "type": "Filled", "fillMethod": "Horizontal",
                                                           "raycastTarget": False}}]}]}
    marker = {"name": "Marker", "active": False, "components": [
        rect((0, 0), (0, 0), (0, 0), (220, 130)), ],
        "children": [text("Arrow", "", (0, 22), (120, 80), 64, colour=GOLD, shadow=True),
                     text("Distance", "", (0, -38), (220, 50), 34, shadow=True)]}
    return [
        marker,
        readout("Revives", "REVIVES", (320, -70), (170, 110), top_left),
        # Clear of the pause button beside it.
        readout("Objectives", "GOALS", (-290, -70), (170, 110), top_right),
        speed,
        text("Count", "", (0, 80), (900, 300), 220, colour=GOLD, shadow=True),
        # Over the road between the car and the speedometer, from the bottom on every screen shape:
        # the finish marker sits on the horizon, where the gate is, and must not be covered.
        text("Air", "", (0, 270), (1000, 90), 70, colour=GOLD, anchor=(0.5, 0), shadow=True),
        text("Landing", "", (0, 205), (1000, 60), 46, anchor=(0.5, 0), shadow=True),
    ]


def hud_components():
    return [
        {"type": "HudSpeedometer", "fields": {"label": f"{HUD}/Speed/Value", "bar": f"{HUD}/Speed/Bar",
                                              "fullScale": 50}},
        {"type": "HudLevelStatus", "fields": {"revives": f"{HUD}/Revives/Value",
                                              "objectives": f"{HUD}/Objectives/Value"}},
        {"type": "HudFinishMarker", "fields": {"marker": f"{HUD}/Marker", "arrow": f"{HUD}/Marker/Arrow",
                                               "distance": f"{HUD}/Marker/Distance"}},
        {"type": "HudCountdown", "fields": {"countDown": "StartCountDown", "label": f"{HUD}/Count"}},
        {"type": "HudCallouts", "fields": {"airLabel": f"{HUD}/Air", "landingLabel": f"{HUD}/Landing"}},
    ]


def wire_hud(canvas):
    children = canvas["children"]
    # Over the course, under the touch controls, the tutorial and the panels.
    at = next(i for i, c in enumerate(children) if c["name"].startswith("Controls"))
    children.insert(at, {"name": "Hud", "components": hud_components(), "children": hud_objects()})
    for c in children:
        if c["name"] in ("PauseButton", "ReviveButton"):
            component(c, "Button")["fields"]["navigable"] = False


def wire_menus(canvas):
    """The settings screen over everything, reached from the pause menu, which also lists the controls."""
    by_name = {c["name"]: c for c in canvas["children"]}
    pause = by_name["PauseMenu"]
    pause["children"] += [
        button("Settings", "Settings", (0, 60), [{"target": "Canvas/Settings", "component": "SettingsScreen",
                                                   "operation": "Show"}]),
        # The list on a dark box of its own, so it reads over any part of the course behind the panel.
        {"name": "ControlsBox", "components": [
            rect((0, 0.5), (0, 0.5), (36, 0), (580, 280), pivot=(0, 0.5)),
            {"type": "Image", "fields": {"color": "#0b1424c0", "cornerRadius": BOX_RADIUS * 2, "raycastTarget": False}}]},
        {"name": "Controls", "components": [
            rect((0, 0.5), (0, 0.5), (64, -9), (530, 250), pivot=(0, 0.5)),
            {"type": "Text", "fields": {"text": "", "fontSize": 32, "alignment": "UpperLeft", "color": WHITE}},
            {"type": "ControlsHelpText"}]},
    ]
    # The help screen's text becomes the list for the device in use: room for seven lines.
    keys = child(by_name["HelpScreen"], "Keys")
    component(keys, "RectTransform")["fields"].update({"anchoredPosition": (0, 60), "sizeDelta": (1200, 380)})
    component(keys, "Text")["fields"]["fontSize"] = 34
    keys["components"].append({"type": "ControlsHelpText"})
    canvas["children"].append({"name": "Settings", "components": [{"type": "SettingsScreen"}]})



# --- Records, medals, the ghost car and the replay (docs/records.md) ---

GHOST_ALPHA = 0.35
REPLAY = "Canvas/Replay"


def read_developer_times(path):
    """{(family, level): seconds} from the file tools/records/developer_runs.py writes; {} without one."""
    times = {}
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                words = line.split("#")[0].split()
                if len(words) == 3:
                    times[(int(words[0]), int(words[1]))] = float(words[2])
    except FileNotFoundError:
        pass
    return times


def course_length(c):
    points = [p["position"] for p in c.route]
    return sum(sum((a[i] - b[i]) ** 2 for i in range(3)) ** 0.5 for a, b in zip(points, points[1:]))


def medal_times(c, developer_seconds):
    """Gold a little slower than the developer's run (a player has no perfect line), with a second per
    200 m of course; silver and bronze further out. Without a measured run, 15 m/s over the course."""
    length = course_length(c)
    base = developer_seconds if developer_seconds else length / 15.0
    gold = round(base * 1.05 + length / 200.0, 1)
    return {"Family": 2 if c.mega else 1, "Level": c.number, "Gold": gold,
            "Silver": round(gold * 1.2, 1), "Bronze": round(gold * 1.5, 1)}


def trackside_cameras(c, count=5):
    """Cameras beside the course where the action is: the take-offs of the jumps first, then points
    spread along the route; each 14 m to the side of the road and 6 m up, looking at the car."""
    route = c.route
    jumps = [i for i, p in enumerate(route) if p.get("jumpGap")]
    spread = [round(k * (len(route) - 1) / (count + 1)) for k in range(1, count + 1)]
    chosen = [min(2, len(route) - 1)]  # the start, where the run begins
    for i in jumps + spread:
        if i not in chosen and len(chosen) < count:
            chosen.append(i)
    cams = []
    for i in sorted(chosen):
        a, b = route[max(0, i - 1)]["position"], route[min(len(route) - 1, i + 1)]["position"]
        dx, dz = b[0] - a[0], b[2] - a[2]
        n = (dx * dx + dz * dz) ** 0.5 or 1.0
        side = (dz / n, -dx / n)  # to the right of the way the course runs
        p = route[i]["position"]
        cams.append({"Family": 2 if c.mega else 1, "Level": c.number,
                     "Position": (round(p[0] + side[0] * 14, 2), round(p[1] + 6, 2), round(p[2] + side[1] * 14, 2))})
    return cams


def ghost_of(car):
    """A look-alike of a vehicle without physics, sound or input: its drawn parts, made translucent."""
    def visual(obj):
        out = {k: v for k, v in obj.items() if k in ("name", "transform")}
        comps = []
        for c in obj.get("components", []):
            if c["type"] == "MeshRenderer":
                fields = dict(c["fields"])
                material = dict(fields.get("material", {}))
                colour = material.get("color", "#ffffff")[:7]
                material["color"] = colour + format(round(GHOST_ALPHA * 255), "02x")
                fields.update({"material": material, "castShadows": False})
                comps.append({"type": "MeshRenderer", "fields": fields})
        out["components"] = comps
        kids = [visual(k) for k in obj.get("children", [])]
        kids = [k for k in kids if k["components"] or k.get("children")]
        if kids:
            out["children"] = kids
        return out
    ghost = visual(car)
    ghost["name"] = "Ghost" + car["name"]
    ghost["active"] = False
    return ghost


def wire_records(objects, vehicles, courses, developer_times):
    by_name = {o["name"]: o for o in objects}
    canvas = by_name["Canvas"]
    panels = {c["name"]: c for c in canvas["children"]}
    for name in ("LevelComplete", "FinalComplete"):
        y = -110 if name == "LevelComplete" else -30
        panels[name]["children"] += [
            label("RunResult", "", (0, y), (1600, 100), font=36, colour=GOLD),
            button("Replay", "Replay", (0, -330 if name == "LevelComplete" else -200),
                   [{"target": REPLAY, "component": "RunReplay", "operation": "Play"}]),
        ]
    by_name["GameController"]["components"].append({"type": "RunRecorder", "fields": {
        "Medals": [medal_times(c, developer_times.get((2 if c.mega else 1, c.number))) for c in courses],
        "resultText": "Canvas/LevelComplete/RunResult", "finalResultText": "Canvas/FinalComplete/RunResult"}})
    ghosts = [ghost_of(by_name[v["name"]]) for v in vehicles]
    objects.append({"name": "Ghosts", "components": [{"type": "GhostCar", "fields": {
        "ghosts": [f"Ghosts/{g['name']}" for g in ghosts], "alpha": GHOST_ALPHA}}], "children": ghosts})
    op = lambda name: [{"target": REPLAY, "component": "RunReplay", "operation": name}]
    controls = {"name": "Controls", "active": False, "components": [rect((0.5, 0), (0.5, 0), (0, 90), (1500, 120))],
                "children": [
                    button("Pause", "Pause", (-600, 0), op("TogglePause"), size=(220, 90)),
                    button("Slower", "Slower", (-360, 0), op("Slower"), size=(220, 90)),
                    button("Faster", "Faster", (-120, 0), op("Faster"), size=(220, 90)),
                    button("Camera", "Camera", (120, 0), op("NextCamera"), size=(220, 90)),
                    button("Done", "Done", (600, 0), op("Exit"), size=(220, 90)),
                    {"name": "StatusBack", "components": [
                        rect((0.5, 0.5), (0.5, 0.5), (0, 110), (700, 64)),
                        {"type": "Image", "fields": {"color": "#000000a0", "raycastTarget": False,
                                                     "cornerRadius": BOX_RADIUS}}]},
                    label("Status", "", (0, 110), (1200, 70), font=40, colour=GOLD)]}
    canvas["children"].append({"name": "Replay", "components": [
        rect((0, 0), (1, 1)),
        {"type": "RunReplay", "fields": {
            "ghostCar": "Ghosts", "camera": "MainCamera", "controls": f"{REPLAY}/Controls",
            "status": f"{REPLAY}/Controls/Status",
            "hidden": ["Canvas/LevelComplete", "Canvas/FinalComplete", "Canvas/Hud", "Canvas/Timer",
                       "Canvas/InstructionText", "Canvas/PauseButton", "Canvas/ReviveButton"],
            "Cameras": [cam for c in courses for cam in trackside_cameras(c)]}}],
        "children": [controls]})


def wire_level_tiles(objects, normal_panel, mega_panel):
    """Level selection: the won tiles' medal and best time, beside the selection's controller."""
    records = {"name": "LevelTileRecords", "components": [{"type": "LevelTileRecords", "fields": {
        "normalTiles": normal_panel, "megaTiles": mega_panel}}]}
    objects[:] = [o for o in objects if o["name"] != records["name"]] + [records]
