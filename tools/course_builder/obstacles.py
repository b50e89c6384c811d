"""Course obstacles that the car sets off, and the scrolling-texture pieces.

Each obstacle stands at the cursor and its trigger zone lies `before` metres back along the straight
just laid, so the car drives into the zone first. The zone carries the scene behaviour (`ShootBall`,
`MoveScript`, `Moving_Object`) pointed at the obstacle's objects by path. The builder checks that a
car holding the stretch's speed is never caught out: dropped crates are down before it arrives and
a gate is open before it gets there.
"""

import math

import geometry as g
from course import COLOURS, SPAWN_HEIGHT, TRIGGER_LAYER, CourseError, look

BALL_MASS = 1.0     # ShootBall's 550 N for one 1/60 s step sends a 1 kg ball up at about 9.2 m/s
THROW_SPEED = 550.0 / 60.0 / BALL_MASS  # and `angle` times that sideways
CRATE_MASS = 15.0   # as the loose props: the car knocks them aside
GRAVITY = 9.81
CHEVRONS = "course/chevrons"
STRIPES = "course/stripes"

COLOURS.update({"ball": "#e84393", "crate": "#a0522d", "gantry": "#9e9e9e", "gate": "#ffffff",
                "conveyor": "#ffffff", "sign": "#ffffff"})


def textured(mesh, texture, tiles=(1.0, 1.0), colour="#ffffff", shading=None):
    r = look(mesh, colour, shading)
    r["fields"]["material"].update({"mainTexture": texture, "mainTextureScale": tiles})
    return r


def _path(b, name):
    return f"Course{b.c.number:02d}/{name}"


def _zone(b, kind, before, behaviour):
    """The trigger zone across the road `before` metres back; the car drives into it first."""
    if before > b.straight + 1e-6:
        raise CourseError(f"line {b.line}: '{kind}' puts its zone {before:g} m back, but only {b.straight:g} m "
                          f"of straight road lies behind it (lay more road, or give 'before' less)")
    centre = g.add(b.pos, g.add(g.scale(g.forward(b.yaw), -before), (0, SPAWN_HEIGHT, 0)))
    obj = {"name": b.c.name(kind.capitalize() + "Zone"), "layer": TRIGGER_LAYER,
           "transform": {"position": centre, "rotation": (0.0, b.yaw, 0.0)},
           "components": [behaviour, {"type": "BoxCollider", "fields": {"isTrigger": True,
                                                                        "size": (b.width, 3.0, 2.0)}}]}
    b.c.objects.append(obj)
    return obj


def _held(b, kind, centre, mesh, collider, mass, colour):
    """A prop hanging where it is put (kinematic) until a zone lets it go; tagged for the car to knock."""
    name = b.c.name(kind.capitalize())
    b.c.objects.append({
        "name": name, "tag": "Props",
        "transform": {"position": centre, "rotation": (0.0, b.yaw, 0.0)},
        "components": [look(mesh, colour), collider,
                       {"type": "Rigidbody", "fields": {"mass": mass, "isKinematic": True}}],
    })
    return _path(b, name)


def _visual(b, kind, centre, size, euler, colour, mesh="Box"):
    """Scenery without a collider (the car can never snag on it)."""
    b.c.objects.append({"name": b.c.name(kind), "transform": {"position": centre, "rotation": euler, "scale": size},
                        "components": [look(mesh, colour)]})


def _flight_time(height):
    """Seconds from the throw until a ball `height` above the road comes down on it."""
    return (THROW_SPEED + math.sqrt(THROW_SPEED ** 2 + 2 * GRAVITY * height)) / GRAVITY


def shooter(b, side, before=25.0, count=3, angle=None):
    """Balls on stands SIDE metres right of the centre line, thrown over the road by the zone to land in
    the far lane, where the car knocks them aside."""
    f, r = g.forward(b.yaw), g.right(b.yaw)
    if angle is None:
        # ShootBall throws along world x: across the road only where the road runs along z.
        across = -math.copysign(1.0, side) * r[0]
        if abs(across) < 0.7:
            raise CourseError(f"line {b.line}: the road here runs along world x, so a 'shooter' would throw along it; "
                              f"give its 'angle' to say which way")
        # Sideways speed that lands the ball in the middle of the far lane.
        angle = math.copysign((abs(side) + b.width / 4) / (THROW_SPEED * _flight_time(1.0)), across)
    balls = []
    for i in range(int(count)):
        base = g.add(b.pos, g.add(g.scale(r, side), g.scale(f, i * 2.0)))
        _visual(b, "Stand", g.add(base, (0, 0.5, 0)), (0.5, 1.0, 0.5), (0.0, b.yaw, 0.0), COLOURS["gantry"], "Cylinder")
        balls.append(_held(b, "ball", g.add(base, (0, 1.5, 0)), "Sphere",
                           {"type": "SphereCollider", "fields": {"radius": 0.5}}, BALL_MASS, COLOURS["ball"]))
    _zone(b, "shooter", before, {"type": "ShootBall", "fields": {"objects": balls, "angle": round(angle, 3)}})


def dropper(b, side, before=30.0, count=2, height=7.0):
    """Crates held `height` up under a gantry, let go by the zone so they fall onto the road ahead."""
    fall = math.sqrt(2 * height / GRAVITY)
    if before / b.speed < fall + 0.5:
        raise CourseError(f"line {b.line}: the crates take {fall:.1f} s to fall, but a car at {b.speed:g} m/s is "
                          f"under them {before / b.speed:.1f} s after the zone; give 'before' at least "
                          f"{math.ceil((fall + 0.5) * b.speed)}")
    f, r = g.forward(b.yaw), g.right(b.yaw)
    crates = []
    for i in range(int(count)):
        p = g.add(b.pos, g.add(g.scale(r, side), g.add(g.scale(f, i * 1.6), (0, height + 0.5, 0))))
        crates.append(_held(b, "crate", p, "Box", {"type": "BoxCollider", "fields": {"size": (1.0, 1.0, 1.0)}},
                            CRATE_MASS, COLOURS["crate"]))
    top = height + 1.3
    euler = (0.0, b.yaw, 0.0)
    _visual(b, "Gantry", g.add(b.pos, (0, top, 0)), (b.width + 1.6, 0.4, 0.4), euler, COLOURS["gantry"])
    for sx in (-1, 1):
        leg = g.add(b.pos, g.add(g.scale(r, sx * (b.width / 2 + 0.6)), (0, top / 2, 0)))
        _visual(b, "Gantry", leg, (0.4, top, 0.4), euler, COLOURS["gantry"])
    _zone(b, "dropper", before, {"type": "MoveScript", "fields": {"objects": crates}})


def gate(b, before=30.0, time=1.0, hinge=1.0):
    """A striped arm across the road, hinged at one side (`hinge` 1 right, -1 left), that the zone
    swings open ahead of the car; it ends lying along the road's edge."""
    if time + 0.4 > before / b.speed:
        raise CourseError(f"line {b.line}: the gate takes {time:g} s to open, but a car at {b.speed:g} m/s reaches "
                          f"it {before / b.speed:.1f} s after the zone; give 'before' at least "
                          f"{math.ceil((time + 0.4) * b.speed)} or a shorter 'time'")
    h = 1.0 if hinge >= 0 else -1.0
    name = b.c.name("Gate")
    pivot = g.add(b.pos, g.scale(g.right(b.yaw), h * b.width / 2))
    arm = {"name": "Arm", "transform": {"position": (-h * b.width / 2, 0.9, 0), "scale": (b.width, 0.8, 0.4)},
           "components": [textured("Box", STRIPES, (b.width / 2, 1.0)),
                          {"type": "BoxCollider", "fields": {"size": (1.0, 1.0, 1.0)}}]}
    swing = {"name": "Swing", "children": [arm], "components": [{"type": "TweenAnimation", "fields": {
        # Swung forward, away from the car: a right hinge turns +90 degrees, a left one -90.
        "animationType": "Rotate", "endValue": (0.0, 90.0 * h, 0.0), "relative": True, "duration": time,
        "ease": "OutQuad", "autoPlay": False}}]}
    post = {"name": "Post", "transform": {"position": (0, 1.0, 0), "scale": (0.5, 2.0, 0.5)},
            "components": [look("Box", COLOURS["post"])]}
    b.c.objects.append({"name": name, "transform": {"position": pivot, "rotation": (0.0, b.yaw, 0.0)},
                        "children": [swing, post]})
    _zone(b, "gate", before, {"type": "Moving_Object", "fields": {"obj": _path(b, f"{name}/Swing")}})


def scroll(speed):
    return {"type": "ScrollTexture", "fields": {"scrollSpeed": speed}}


def conveyor_belt(b, length, width, speed):
    """The chevron belt drawn on the deck just laid (the deck is the last object)."""
    deck = b.c.objects[-1]
    belt_width = width * 0.8
    deck["children"] = [{"name": "Belt", "transform": {"position": (0, 0.502, 0), "scale": (0.8, 1.0, 1.0)},
                         "components": [textured("Plane", CHEVRONS, (1.0, round(length / belt_width, 3))),
                                        scroll(speed)]}]


def sign(b, side, speed=0.5):
    """A board beside the road with chevrons running up it, facing the oncoming car."""
    r = g.right(b.yaw)
    base = g.add(b.pos, g.scale(r, side))
    _visual(b, "SignPost", g.add(base, (0, 1.25, 0.0)), (0.3, 2.5, 0.3), (0.0, b.yaw, 0.0), COLOURS["post"])
    b.c.objects.append({"name": b.c.name("Sign"), "transform": {
        "position": g.add(g.add(base, (0, 3.5, 0)), g.scale(g.forward(b.yaw), -0.2)),
        "rotation": (-90.0, b.yaw, 0.0), "scale": (2.4, 1.0, 2.4)},
        "components": [textured("Plane", CHEVRONS, shading="Unlit"), scroll(speed)]})
