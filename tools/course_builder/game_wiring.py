"""The player's side of the GamePlay scene: on-screen controls, the vehicles' input and sounds, the
level's music and effects, the Escape shortcut and analytics. Works on the objects the builder has
assembled, adding components and objects by name. See docs/controls-and-sound.md."""

from scene_parts import WHITE, ctl, label, rect, switch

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
    car["components"] += vehicle_effects(v)
    audio(child(car, "CheckpointSound"))["clip"] = "checkpoint"
    audio(child(car, "BoostSound"))["clip"] = "boost"
    car["children"] += [
        {"name": "EngineAudio", "components": [
            {"type": "AudioSource", "fields": {"playOnAwake": False, "loop": True, "priority": 64}}]},
        {"name": "FinishAudio", "components": [
            {"type": "AudioSource", "fields": {"playOnAwake": False, "priority": 32}}]},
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
    audio(child(sfx, "Music")).update({"clip": "music_gameplay", "playOnAwake": True, "loop": True,
                                       "volume": 0.45, "priority": 0})
    audio(child(sfx, "ClockWarning")).update({"clip": "clock_tick", "loop": True})
    component(countdown, "CountDown")["fields"].update({"signal_beep": "countdown_beep", "counting_go": COUNTING_GO})


def pad(name, text, anchor, pos, size, colour, font=44):
    return {"name": name, "components": [
        rect(anchor, anchor, pos, size), {"type": "Image", "fields": {"color": colour}},
        {"type": "Button", "fields": {"onClick": []}}],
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
    return {"name": "Shortcuts", "components": [{"type": "KeyBinding", "fields": {
        "key": "Escape", "whenShown": "Canvas/PauseMenu", "desktopOnly": False,
        "onPressed": [ctl("PauseGame"), switch("Canvas/PauseMenu", "Show")],
        "onPressedWhenShown": [ctl("ResumeGame"), switch("Canvas/PauseMenu", "Hide")]}}]}

