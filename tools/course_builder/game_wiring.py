"""The player's side of the GamePlay scene: on-screen controls, the vehicles' input and sounds, the
level's music and effects, the HUD, the settings screen, the Escape shortcut and analytics. Works on
the objects the builder has assembled, adding components and objects by name. See
docs/controls-and-sound.md and docs/hud.md."""

from scene_parts import GOLD, WHITE, button, ctl, label, rect, switch

ENGINE_LOOPS = ["engine_low", "engine_mid", "engine_high"]
# counting_go plays from index 3 down: "3", "2", "1", then "go" at index 0.
COUNTING_GO = ["countdown_go", "countdown_1", "countdown_2", "countdown_3"]
PEDAL_GREEN, PEDAL_RED, PAD = "#2e7d32b0", "#c62828b0", "#14213d90"


def wire(objects, vehicles):
    """Adds the controls and sounds to `objects` (the scene's root objects) in place."""
    by_name = {o["name"]: o for o in objects}
    for i, v in enumerate(vehicles):
        wire_vehicle(by_name[v["name"]], v, i)
    wire_controller(by_name["GameController"], vehicles)
    wire_sounds(by_name["SFXController"], by_name["StartCountDown"])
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
        {"type": "EngineSound", "fields": {"source": f"{name}/EngineAudio", "EngineLoops": ENGINE_LOOPS,
                                           "TopSpeed": v["tuning"].get("maxSpeed", 40)}},
        {"type": "TriggerSound", "fields": {"tag": "FinishPoint", "clip": "finish_point",
                                            "source": f"{name}/FinishAudio"}},
    ]
    audio(child(car, "CheckpointSound"))["clip"] = "checkpoint"
    audio(child(car, "BoostSound"))["clip"] = "boost"
    car["children"] += [
        {"name": "EngineAudio", "components": [
            {"type": "AudioSource", "fields": {"playOnAwake": False, "loop": True, "priority": 64}}]},
        {"name": "FinishAudio", "components": [
            {"type": "AudioSource", "fields": {"playOnAwake": False, "priority": 32}}]},
    ]


def wire_controller(controller, vehicles):
    fields = component(controller, "Quon_GameController")["fields"]
    fields["Players"] = [{"PlayerObject": v["name"], "isCanvasGroup": True, "_PlayerControlsGroup": controls_path(i)}
                         for i, v in enumerate(vehicles)]
    fields["SFX_Elements"].update({"LevelCompleteSFX": "win", "LevelFailedSFX": "loss"})


def wire_sounds(sfx, countdown):
    audio(child(sfx, "Music")).update({"clip": "music_gameplay", "playOnAwake": True, "loop": True,
                                       "volume": 0.45, "priority": 0})
    audio(child(sfx, "ClockWarning")).update({"clip": "clock_tick", "loop": True})
    component(countdown, "CountDown")["fields"].update({"signal_beep": "countdown_beep", "counting_go": COUNTING_GO})


def pad(name, text, anchor, pos, size, colour, font=44):
    # In-play buttons: pressed by fingers, never reached by menu navigation.
    return {"name": name, "components": [
        rect(anchor, anchor, pos, size), {"type": "Image", "fields": {"color": colour}},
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
            {"name": "Wheel", "components": [rect(left, left, (270, 270), (400, 400)),
                                             {"type": "Image", "fields": {"color": PAD}}],
             "children": [{"name": "Knob", "components": [rect(middle, middle, (0, 0), (48, 48), pivot=middle),
                                                          {"type": "Image", "fields": {"color": WHITE}}]}]},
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


def text(name, value, pos, size, font, colour=WHITE, anchor=(0.5, 0.5), align="MiddleCenter"):
    return {"name": name, "components": [
        rect(anchor, anchor, pos, size),
        {"type": "Text", "fields": {"text": value, "fontSize": font, "alignment": align, "color": colour}}]}


def readout(name, caption, pos, size, anchor):
    """A dark box with a small caption over a large value (the value's label is named Value)."""
    w, h = size
    return {"name": name, "components": [rect(anchor, anchor, pos, size),
                                         {"type": "Image", "fields": {"color": SHADE, "raycastTarget": False}}],
            "children": [text("Caption", caption, (0, h / 2 - 20), (w, 36), 26, colour=GOLD),
                         text("Value", "", (0, -14), (w, h - 36), 52)]}


def hud_objects():
    top_left, top_right, bottom, middle = (0, 1), (1, 1), (0.5, 0), (0.5, 0.5)
    speed = {"name": "Speed", "components": [rect(bottom, bottom, (0, 100), (300, 150)),
                                             {"type": "Image", "fields": {"color": SHADE, "raycastTarget": False}}],
             "children": [text("Value", "0", (0, 18), (300, 100), 88),
                          text("Unit", "km/h", (0, -44), (300, 40), 28, colour=GOLD),
                          {"name": "Bar", "components": [
                              rect(middle, middle, (0, -70), (260, 10)),
                              {"type": "Image", "fields": {"color": GOLD, "type": "Filled", "fillMethod": "Horizontal",
                                                           "raycastTarget": False}}]}]}
    marker = {"name": "Marker", "active": False, "components": [
        rect((0, 0), (0, 0), (0, 0), (220, 130)), ],
        "children": [text("Arrow", "", (0, 22), (120, 80), 64, colour=GOLD),
                     text("Distance", "", (0, -38), (220, 50), 34)]}
    return [
        marker,
        readout("Revives", "REVIVES", (320, -70), (170, 110), top_left),
        readout("Objectives", "GOALS", (-260, -70), (170, 110), top_right),
        speed,
        text("Count", "", (0, 80), (900, 300), 220, colour=GOLD),
        # Under the instruction, from the top on every screen shape; the finish marker keeps to the
        # horizon below.
        text("Air", "", (0, -255), (1000, 90), 70, colour=GOLD, anchor=(0.5, 1)),
        text("Landing", "", (0, -325), (1000, 60), 46, anchor=(0.5, 1)),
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
        {"name": "Controls", "components": [
            rect((0, 0.5), (0, 0.5), (60, 0), (560, 520), pivot=(0, 0.5)),
            {"type": "Text", "fields": {"text": "", "fontSize": 32, "alignment": "UpperLeft", "color": WHITE}},
            {"type": "ControlsHelpText"}]},
    ]
    # The help screen's text becomes the list for the device in use: room for seven lines.
    keys = child(by_name["HelpScreen"], "Keys")
    component(keys, "RectTransform")["fields"].update({"anchoredPosition": (0, 60), "sizeDelta": (1200, 380)})
    component(keys, "Text")["fields"]["fontSize"] = 34
    keys["components"].append({"type": "ControlsHelpText"})
    canvas["children"].append({"name": "Settings", "components": [{"type": "SettingsScreen"}]})

