"""The parts of the GamePlay scene around the courses: level controller, vehicles, camera, light,
sounds and the UI panels."""

import course as co
import vehicle_look
from course import look

BLUE, DARK, WHITE, GOLD = "#1f6fb2", "#14213d", "#ffffff", "#f2a516"
# The least size, in the canvas's reference units, of a button pressed while driving: 9 mm (48 CSS px)
# on a phone on its side, where the 1920x1080 canvas (matched half to width, half to height) gives
# 0.31 CSS px a unit at worst (667x375 less a notch's safe areas). The page's browser tests check the
# laid-out buttons on phone shapes.
THUMB = 160
# Corner radii, in the canvas's reference units, shared by every scene: buttons and boxes.
BUTTON_RADIUS, BOX_RADIUS = 18, 12
# Under text drawn over the world rather than on a box: readable on the sky, the sand and road lines.
TEXT_SHADOW = "#000000a0"


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=None):
    fields = {"anchorMin": anchor_min, "anchorMax": anchor_max, "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        fields["pivot"] = pivot
    return {"type": "RectTransform", "fields": fields}


def centred(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def label(name, text, pos, size, font=48, colour=WHITE, anchor=((0.5, 0.5), (0.5, 0.5)), align="MiddleCenter"):
    return {"name": name, "components": [
        rect(anchor[0], anchor[1], pos, size),
        {"type": "Text", "fields": {"text": text, "fontSize": font, "alignment": align, "color": colour}}]}


def shadowed(obj):
    """The label `obj` with a drop shadow under its text."""
    next(c for c in obj["components"] if c["type"] == "Text")["fields"]["shadowColor"] = TEXT_SHADOW
    return obj


def button(name, text, pos, calls, size=(320, 90), colour=BLUE, icon_sprite=None):
    children = [label("Label", text, (0, 0), size, font=40)]
    if icon_sprite:
        children.append(icon("Icon", icon_sprite, (-size[0] / 2 + 20 + size[1] * 0.35, 0), size[1] * 0.7))
    return {"name": name, "components": [
        centred(pos, size),
        {"type": "Image", "fields": {"color": colour, "cornerRadius": BUTTON_RADIUS}},
        {"type": "Button", "fields": {"onClick": calls}},
    ], "children": children}


def icon(name, sprite, pos, size):
    """One of the menu icons (assets/textures/ui), square, white-tinted so it keeps its colours."""
    return {"name": name, "components": [centred(pos, (size, size)),
                                         {"type": "Image", "fields": {"sprite": sprite, "preserveAspect": True}}]}


def ctl(operation):
    return {"target": "GameController", "component": "Quon_GameController", "operation": operation}


def switch(target, operation):
    return {"target": target, "component": "PanelSwitch", "operation": operation}


def panel(name, title, children, colour="#14213dd0", active=False):
    return {"name": name, "active": active, "components": [
        rect((0, 0), (1, 1)), {"type": "Image", "fields": {"color": colour}},
        {"type": "PanelSwitch"},
    ], "children": [label("Title", title, (0, 300), (1200, 120), font=84, colour=GOLD)] + children}


def ui(course_list, vehicles):
    menu_buttons = lambda y, dx=360: [button("Retry", "Retry", (-dx, y), [ctl("RetryLevel")]),
                                      button("Menu", "Menu", (dx, y), [ctl("MainMenu")])]
    # Captions in a column from the left, amounts lined up on the right: a sum that reads as one.
    caption = lambda name, text, y, font: label(name, text, (-175, y), (450, 70), font=font, align="MiddleLeft")
    amount = lambda name, y, font: label(name, "0", (225, y), (350, 70), font=font, colour=GOLD, align="MiddleRight")
    rewards = {"name": "Rewards", "components": [centred((0, 60), (900, 300))], "children": [
        caption("LevelLabel", "Level reward", 90, 40), amount("level_reward", 90, 40),
        caption("BonusLabel", "Bonus", 10, 40), amount("bonus_reward", 10, 40),
        caption("TotalLabel", "Total", -70, 48), amount("total_reward", -70, 48),
    ]}
    top = ((0.5, 1), (0.5, 1))
    hud = [
        {"name": "Timer", "components": [rect((0.5, 1), (0.5, 1), (0, -70), (260, 90)),
                                         {"type": "Image", "fields": {"color": "#00000080", "cornerRadius": BOX_RADIUS}}],
         "children": [label("Timer_txt", "00:00", (0, 0), (260, 90), font=56)]},
        shadowed(label("InstructionText", "", (0, -170), (1400, 80), font=40, anchor=top)),
        # Thumb-sized, as every button pressed while driving is.
        {"name": "PauseButton", "components": [
            rect((1, 1), (1, 1), (-100, -90), (THUMB, THUMB)),
            {"type": "Image", "fields": {"color": BLUE, "cornerRadius": BUTTON_RADIUS}},
            {"type": "Button", "fields": {"onClick": [ctl("PauseGame"), switch("Canvas/PauseMenu", "Show")]}}],
         "children": [icon("Icon", "ui/pause", (0, 0), 100)]},
        {"name": "ReviveButton", "components": [
            rect((0, 1), (0, 1), (120, -90), (200, THUMB)),
            {"type": "Image", "fields": {"color": "#2e7d32", "cornerRadius": BUTTON_RADIUS}},
            {"type": "Button", "fields": {"onClick": [ctl("Revive")]}}],
         "children": [label("Label", "Revive", (0, 0), (200, THUMB), font=40)]},
    ]
    tutorial = tutorial_ui()
    panels = [
        panel("LevelComplete", "Level complete!", [rewards, button("Next", "Next", (0, -200), [ctl("NextLevel")])]
              + menu_buttons(-330, dx=440)),
        # The run's result and Replay (between Retry and Menu) are added with the records.
        panel("FinalComplete", "Final level complete!", [icon("Medal", "ui/medal_gold", (0, 130), 200)]
              + menu_buttons(-200, dx=440)),
        panel("LevelFailed", "Level failed", [
            {"name": "ReasonObject", "active": False, "components": [centred((0, 60), (900, 300))], "children": [
                {"name": "GameOverLogo", "components": [centred((0, 60), (140, 140)),
                                                        {"type": "Image", "fields": {"color": WHITE}}]},
                label("GameOverText", "", (0, -60), (900, 80), font=44)]}] + menu_buttons(-200)),
        panel("GameExit", "Leave the level?", [
            button("Yes", "Yes", (-360, -200), [ctl("MainMenu")]),
            button("No", "No", (360, -200), [switch("Canvas/GameExit", "Hide")])]),
        panel("PauseMenu", "Paused", [
            button("Resume", "Resume", (0, -60), [ctl("ResumeGame"), switch("Canvas/PauseMenu", "Hide")],
                   icon_sprite="ui/play"),
            button("Help", "Help", (0, -180), [switch("Canvas/HelpScreen", "Show")])] + menu_buttons(-300)),
        panel("HelpScreen", "How to drive", [
            label("Keys", "Arrows or WASD drive, Space brakes. Hit the ramps fast, land straight.",
                  (0, 40), (1500, 200), font=40),
            button("Close", "Close", (0, -200), [switch("Canvas/HelpScreen", "Hide")])]),
        panel("LoadingScreen", "Loading...", [], colour="#14213d"),
    ]
    return {"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}}],
        "children": hud + [tutorial] + panels}  # game_wiring adds the controls groups


# The full-screen panels of the level, drawn over the HUD and the tutorial.
PANELS = ["LevelComplete", "FinalComplete", "LevelFailed", "GameExit", "PauseMenu", "HelpScreen", "LoadingScreen"]

TUTORIAL = [
    "Hold up (or W) to drive, left and right to steer.",
    "Space brakes. Slow down before drops and tight turns.",
    "Hit ramps straight and fast. The car rights itself in long jumps.",
    "Drive through the green gates in order to finish the level.",
]


def tutorial_ui():
    msgs = []
    for i, text in enumerate(TUTORIAL, 1):
        msgs.append({"name": f"Msg{i}", "active": False, "components": [centred((0, 0), (1100, 260))], "children": [
            label("Text", text, (0, 70), (1050, 110), font=40),
            button("Ok", "OK", (0, -65), [{"target": "Course01/Tutorial", "component": "GameTutorial",
                                            "operation": "ShowInstruction", "arg": i}], size=(260, THUMB))]})
    top = (0.5, 1)
    # Out of sight while a panel is up: the message would show through the pause panel's buttons.
    covering = [f"Canvas/{name}" for name in PANELS]
    return {"name": "Tutorial", "components": [
        rect((0, 0), (1, 1)), {"type": "CanvasGroup"}, {"type": "HiddenUnderPanels", "fields": {"panels": covering}}],
        # Under the level's instruction at the top, clear of the touch controls and the speedometer below.
        "children": [
            {"name": "MsgPanel", "active": False, "components": [
                rect(top, top, (0, -400), (1200, 300)),
                {"type": "Image", "fields": {"color": "#000000b0", "cornerRadius": BOX_RADIUS * 2}}]},
            {"name": "Messages", "components": [rect(top, top, (0, -400), (1200, 300))], "children": msgs}]}


def tutorial_component():
    return {"name": "Tutorial", "components": [{"type": "GameTutorial", "fields": {
        "Instruction": [f"Canvas/Tutorial/Messages/Msg{i}" for i in range(1, len(TUTORIAL) + 1)],
        "MsgPanel": "Canvas/Tutorial/MsgPanel"}}]}


def vehicle(v, index):
    t = v["tuning"]
    half = v["body"]
    body_children = [vehicle_look.body(v)] + [{"name": wheel, "children": [vehicle_look.tyre(v)]}
                                             for wheel in vehicle_look.WHEELS]
    body_children += [
        {"name": "CheckpointSound", "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}}]},
        {"name": "BoostSound", "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}}]},
    ]
    return {
        "name": v["name"], "tag": "Player", "active": index == 0,
        "transform": {"position": (0, co.SPAWN_HEIGHT, 3.5)},
        "components": [
            {"type": "Rigidbody", "fields": {"mass": t["mass"], "angularDrag": 0.3}},
            {"type": "BoxCollider", "fields": {"size": half}},
            {"type": "VehicleController", "fields": {"tuning": t, "canControl": False}},
            {"type": "COllisoinCheck", "fields": {
                # A pad pushes by mass x force as an acceleration for one 1/60 s step: this gives
                # each car the same kick of `boost` m/s.
                "force": round(v["boost"] * 60.0 / t["mass"], 4), "MegaRampModeInitPos": "MegaRampStart",
                "checkpoint_sfx": f"{v['name']}/CheckpointSound", "boost_sfx": f"{v['name']}/BoostSound"}},
            {"type": "EnforcedAntiRoll", "fields": {
                "groundLayer": 1 << co.GROUND_LAYER, "fixAutomatically": True,
                "airTimeRequiredForActivation": 0.5}},
        ],
        "children": body_children,
    }


def level_record(c):
    root = f"Course{c.number:02d}"
    record = {
        "LevelObject": root,
        "PrimaryPlayer": {"SpawnPoint": f"Spawn{c.number:02d}"},
        "Items": [{"Item": "MegaRampStart", "SpawnPoint": f"Spawn{c.number:02d}"}] if c.mega else [],
        "Objectives": ([{"FinishPoint": None, "Instruction": "Read the tips and tap OK on each"}] if c.tutorial else [])
        + [{"FinishPoint": f"{root}/{name}", "Instruction": text} for name, text in c.objectives],
        "isTimeBased": c.timed is not None,
        "Minutes": c.timed[0] if c.timed else 0,
        "Seconds": c.timed[1] if c.timed else 0,
        "GiveReward": False,
        "RewardLevels": [],
    }
    return record


def controller(courses, vehicles, playable):
    by_number = {c.number: c for c in courses}
    last = max(by_number)
    # Level n sits at index n - 1; numbers without a course (between the normal and the mega-ramp
    # levels) get an empty record that the menus never start.
    levels = [level_record(by_number[n]) if n in by_number else {} for n in range(1, last + 1)]
    return {"name": "GameController", "tag": "GameController", "components": [{"type": "Quon_GameController", "fields": {
        "PreviousScene": "MainMenu",
        "NextScene": "GamePlay",
        "Players": [],  # game_wiring gives each car its controls group
        "Game_Elements": {k: f"Canvas/{p}" for k, p in (
            ("LevelComplete", "LevelComplete"), ("FinalComplete", "FinalComplete"), ("LevelFailed", "LevelFailed"),
            ("ReasonObject", "LevelFailed/ReasonObject"), ("GameOverLogo", "LevelFailed/ReasonObject/GameOverLogo"),
            ("GameOverText", "LevelFailed/ReasonObject/GameOverText"), ("GameExit", "GameExit"),
            ("PauseMenu", "PauseMenu"), ("HelpScreen", "HelpScreen"), ("LoadingScreen", "LoadingScreen"),
            ("Timer", "Timer"), ("Timer_txt", "Timer/Timer_txt"), ("InstructionText", "InstructionText"),
            ("level_reward", "LevelComplete/Rewards/level_reward"),
            ("bonus_reward", "LevelComplete/Rewards/bonus_reward"),
            ("total_reward", "LevelComplete/Rewards/total_reward"))},
        "SFX_Elements": {"BGMusicLoops": ["SFXController/Music"], "LevelCompleteSFX": None, "LevelFailedSFX": None,
                         "CountDown": "SFXController/ClockWarning"},
        "PlayableLevels": playable,
        "Levels": levels,
        "ReasonBased": True,
        "States": [{"Icon": "ui/close", "Reason": "Out of time or out of revives"},
                   {"Icon": "ui/close", "Reason": "The car was wrecked"}],
        "GameWinDelay": 1.5,
        "GameLooseDelay": 1.5,
        "revive_btn_obj": "Canvas/ReviveButton",
    }}]}


def sound_objects():
    source = lambda loop: {"type": "AudioSource", "fields": {"playOnAwake": loop, "loop": loop}}
    return [
        {"name": "SFXController", "children": [
            {"name": "Music", "components": [source(True)]},
            {"name": "ClockWarning", "active": False, "components": [source(True)]}]},
        {"name": "StartCountDown", "components": [{"type": "CountDown", "fields": {
            "signal_beep": None, "counting_go": [None, None, None, None],
            "counting_source": "StartCountDown/Count", "signal_beep_source": "StartCountDown/Beep"}}],
         "children": [{"name": "Count", "components": [source(False)]},
                      {"name": "Beep", "components": [source(False)]}]},
    ]


def world_objects():
    return [
        {"name": "MainCamera", "tag": "MainCamera", "transform": {"position": (0, 4, -6), "rotation": (15, 0, 0)},
         "components": [
             {"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.2, "farClipPlane": 2500}},
             {"type": "ChaseCamera", "fields": {"groundLayers": 1 << co.GROUND_LAYER}}]},
        {"name": "Sun", "transform": {"rotation": (50, -30, 0)},
         "components": [{"type": "Light", "fields": {"color": "#fff4e0", "intensity": 1.0, "ambient": "#8a96a8"}}]},
        {"name": "MegaRampStart", "transform": {"position": (0, co.SPAWN_HEIGHT, 3.5)}},
    ]
