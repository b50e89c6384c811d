"""Reads a .course file and lays its pieces out, one after another, from the start place.

A course is drawn like a pen on paper: a cursor starts at the start place facing +z on the ground
(height 0) and each piece is laid from the cursor and moves it to the piece's end. See
docs/courses.md for the piece list.
"""

import math
import shlex

import geometry as g
import level_themes as themes

# The vehicle's respawn place before any checkpoint is (0, 1.1, 3.5) facing +z, so every normal
# course starts there; the cursor starts on the ground below it, a little behind.
START = (0.0, 0.0, 0.0)
SPAWN_HEIGHT = 1.1  # a checkpoint's origin is where a respawned car's origin is put
DECK = 1.0          # thickness of a road deck

GROUND_LAYER = 8    # the layer of every drivable surface: wheels and the stabiliser's ray use it
TRIGGER_LAYER = 9
MEGA_FIRST = 36     # mega-ramp level k is played as level number 35 + k
ROUTE_HEIGHT = 1.0  # route points sit about where the car's origin rides above the surface

COLOURS = {
    "road": "#5b6770", "ramp": "#f2a516", "kicker": "#e85d2a", "down": "#f2c94c",
    "bridge": "#8d6e63", "bank": "#4f8fc0", "air": "#7e57c2", "base": "#6fae55",
    "boost": "#ff7a00", "finish": "#2ecc71", "check": "#3fa9f5", "prop": "#c0392b",
    "post": "#eeeeee", "mega": "#f2a516",
}


def look(mesh, colour, shading=None):
    """A MeshRenderer drawing `mesh` in one colour."""
    material = {"color": colour}
    if shading:
        material["shading"] = shading
    return {"type": "MeshRenderer", "fields": {"mesh": mesh, "material": material}}


class CourseError(Exception):
    pass


def _num(tokens, i, what, line):
    try:
        return float(tokens[i])
    except (IndexError, ValueError):
        raise CourseError(f"line {line}: '{what}' needs a number at position {i + 1}")


def _options(tokens, start, line, allowed):
    """Reads `name value` pairs after the positional arguments."""
    out = {}
    i = start
    while i < len(tokens):
        key = tokens[i]
        if key not in allowed:
            raise CourseError(f"line {line}: unknown option '{key}' (expected one of {', '.join(sorted(allowed))})")
        out[key] = _num(tokens, i + 1, key, line)
        i += 2
    return out


class Course:
    """One level's pieces as scene objects, with the route the autopilot follows."""

    def __init__(self, number):
        self.number = number
        self.mega = number >= MEGA_FIRST
        self.timed = None          # (minutes, seconds) or None
        self.tutorial = False
        self.theme = None          # one of level_themes.THEMES
        self.pieces = []           # (line, word, positional values, options) in file order
        self.objects = []          # scene objects under the level's root
        self.objectives = []       # (finish object name, instruction)
        self.route = []            # dicts: position, speed and jump data
        self.start = (0.0, SPAWN_HEIGHT, 3.5)
        self.start_yaw = 0.0
        self.min_y = 0.0
        self.bounds = [math.inf, math.inf, -math.inf, -math.inf]  # min x, min z, max x, max z
        self.counts = {}
        self.late_jumps = []       # (line, take-off speed needed with drag) of jumps after a gate

    def name(self, kind):
        self.counts[kind] = self.counts.get(kind, 0) + 1
        return f"{kind}{self.counts[kind]}"


class Builder:
    def __init__(self, course):
        self.c = course
        self.pos = START
        self.yaw = 0.0
        self.width = 10.0
        self.speed = 14.0
        self.last_ramp = None  # (angle, lip position) of a ramp just laid, for a following gap
        self.line = 0
        self.straight = 0.0    # metres of straight deck just laid, where an obstacle's zone may go

    # -- output helpers -------------------------------------------------------------------------
    def _grow(self, p, margin):
        b = self.c.bounds
        b[0], b[1] = min(b[0], p[0] - margin), min(b[1], p[2] - margin)
        b[2], b[3] = max(b[2], p[0] + margin), max(b[3], p[2] + margin)
        self.c.min_y = min(self.c.min_y, p[1])

    def _solid(self, kind, centre, size, euler, mesh="Box", colour=None):
        name = self.c.name(kind.capitalize())
        self._grow(centre, max(size[0], size[2]))
        self.c.objects.append({
            "name": name, "layer": GROUND_LAYER,
            "transform": {"position": centre, "rotation": euler, "scale": size},
            "components": [
                look(mesh, colour or COLOURS[kind]),
                {"type": "MeshCollider", "fields": {"preset": mesh}},
            ],
        })
        return name

    def _surface(self, kind, origin, vertices, triangles):
        """A drivable piece made of triangles (vertices relative to `origin`), drawn as it collides."""
        name = self.c.name(kind.capitalize())
        self.c.objects.append({
            "name": name, "layer": GROUND_LAYER,
            "transform": {"position": origin},
            "components": [
                {"type": "MeshCollider", "fields": {"mesh": {
                    "vertices": [tuple(round(x, 4) for x in v) for v in vertices], "triangles": triangles}}},
                {"type": "MeshRenderer", "fields": {"mesh": "Custom", "material": {"color": COLOURS[kind]}}},
                {"type": "ColliderMesh"},
            ],
        })
        return name

    def _trigger(self, name, tag, centre, size, yaw, children=None, visual=None):
        obj = {
            "name": name, "tag": tag, "layer": TRIGGER_LAYER,
            "transform": {"position": centre, "rotation": (0.0, yaw, 0.0)},
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": size}}],
        }
        if visual:
            obj["components"] = visual + obj["components"]
        if children:
            obj["children"] = children
        self.c.objects.append(obj)
        return obj

    def _route(self, p, speed=None, **jump):
        point = {"position": add_height(p, ROUTE_HEIGHT), "speed": speed or self.speed}
        point.update(jump)
        self.c.route.append(point)

    def _deck(self, kind, length, width, colour=None):
        f = g.forward(self.yaw)
        centre = g.add(g.add(self.pos, g.scale(f, length / 2)), (0, -DECK / 2, 0))
        self._solid(kind, centre, (width, DECK, length), (0.0, self.yaw, 0.0), colour=colour)
        self.pos = g.add(self.pos, g.scale(f, length))

    # -- pieces ---------------------------------------------------------------------------------
    def road(self, length, width=None, kind="road"):
        self._deck(kind, length, width or self.width)
        self._route(self.pos)
        self.last_ramp = None
        self.straight += length

    def _slope(self, kind, length, height, width, ease_in, ease_out):
        """A straight deck whose top follows an eased slope from the cursor; returns the straight
        part's angle in degrees."""
        y, slope = g.eased_profile(length, height, ease_in, ease_out)
        sections = g.straight_sections((0.0, 0.0, 0.0), self.yaw, length, width, y)
        verts, tris = g.deck_strip(sections, DECK)
        self._surface(kind, self.pos, verts, tris)
        self._grow(self.pos, max(width, length))
        self._grow(g.add(self.pos, g.scale(g.forward(self.yaw), length)), width)
        self.c.min_y = min(self.c.min_y, self.pos[1] + min(0.0, height) - DECK)
        return math.degrees(math.atan(abs(slope)))

    def ramp(self, length, rise, width=None, kind="ramp"):
        """A slope rising `rise` over `length`; a gap right after it makes it a launch ramp. Its foot
        bends up from the road, so the car is lifted onto it rather than knocked; its top is straight
        to the lip, so the take-off angle is the ramp's."""
        f = g.forward(self.yaw)
        w = width or self.width
        angle = self._slope(kind, length, rise, w, min(0.4 * length, 8.0), 0.0)
        self._route(g.add(self.pos, g.scale(f, length * 0.5)))
        self.pos = g.add(g.add(self.pos, g.scale(f, length)), (0, rise, 0))
        self.last_ramp = (angle, len(self.c.route))
        self._route(self.pos)

    def down(self, length, drop, width=None):
        """A landing slope: the surface falls `drop` over `length`, rounded over its first 40 % and
        bending back to level over its last 30 %, so a car landing on it or running down it meets no kink."""
        f = g.forward(self.yaw)
        w = width or self.width
        self._slope("down", length, -drop, w, 0.4 * length, 0.3 * length)
        self.pos = g.add(g.add(self.pos, g.scale(f, length)), (0, -drop, 0))
        self._route(self.pos)
        self.last_ramp = None

    def gap(self, length, drop=0.0, rise=0.0):
        """Empty space to jump; the landing is `drop` lower (or `rise` higher) than the lip."""
        f = g.forward(self.yaw)
        net_drop = drop - rise
        if self.last_ramp:
            angle, index = self.last_ramp
            lip = self.c.route[index]
            lip["speed"] = round(g.launch_speed(length, net_drop, angle), 2)
            lip["jumpGap"] = length
            lip["jumpDrop"] = net_drop
            lip["launchAngle"] = round(angle, 2)
            if self.c.objectives:
                # A finish point leaves the car with linear drag 1 for the rest of the level.
                self.c.late_jumps.append((self.line, g.launch_speed_with_drag(length, net_drop, angle, 1.0, overshoot=1.5)))
        self.pos = g.add(g.add(self.pos, g.scale(f, length)), (0, -net_drop, 0))
        self._route(self.pos)
        self.last_ramp = None

    def bank(self, angle, radius, width=None, tilt=10.0):
        """A banked turn of `angle` degrees (positive right) around `radius` metres of centre line.

        One solid deck of triangles: the tilt (about the centre line, the outer edge up) eases in from
        flat over the first stretch and back out over the last, so both ends meet the flat road they
        join edge for edge, with no step at the inner edge or lip at the outer one."""
        w = width or self.width
        side = 1.0 if angle > 0 else -1.0
        centre_of_turn = g.add(self.pos, g.scale(g.right(self.yaw), side * radius))
        arc = math.radians(abs(angle)) * radius
        ease = min(arc * 0.35, 14.0)
        count = max(6, int(math.ceil(abs(angle) / 3.0)))
        origin, start_yaw, y = self.pos, self.yaw, self.pos[1]

        def centre(yaw):
            c = g.add(centre_of_turn, g.scale(g.right(yaw), -side * radius))
            return (c[0], y, c[2])

        sections = []
        for i in range(count + 1):
            yaw = start_yaw + angle * i / count
            along = arc * i / count
            t = math.radians(tilt * g.smoothstep(min(along, arc - along) / ease))
            c, r = centre(yaw), g.right(yaw)
            half_x, half_y = w / 2 * math.cos(t), side * w / 2 * math.sin(t)
            left = g.add(c, g.add(g.scale(r, -half_x), (0, half_y, 0)))
            right = g.add(c, g.add(g.scale(r, half_x), (0, -half_y, 0)))
            sections.append((g.sub(left, origin), g.sub(right, origin)))
        verts, tris = g.deck_strip(sections, DECK)
        self._surface("bank", origin, verts, tris)
        # The route keeps a point every 15 degrees or so, as the autopilot steers by them.
        steps = max(2, int(math.ceil(abs(angle) / 15.0)))
        for k in range(1, steps + 1):
            self.yaw = start_yaw + angle * k / steps
            self.pos = centre(self.yaw)
            self._route(self.pos, speed=min(self.speed, math.sqrt(radius * 9.81 * 0.55)))
        for p in (sections[0][0], sections[-1][1]):
            self._grow(g.add(origin, p), w)
        self.last_ramp = None

    def turn(self, degrees):
        self.yaw += degrees

    def checkpoint(self):
        name = self.c.name("CheckPoint")
        centre = g.add(self.pos, (0, SPAWN_HEIGHT, 0))
        self._trigger(name, "CheckPoint", centre, (self.width, 3.0, 1.0), self.yaw,
                      children=_posts(self.width, COLOURS["check"], 3.0))

    def finish(self, instruction):
        name = self.c.name("Finish")
        centre = g.add(self.pos, (0, SPAWN_HEIGHT, 0))
        effect = {"name": "Effect", "active": False,
                  "transform": {"position": (0, 2.5, 0), "scale": (self.width, 0.4, 0.4)},
                  "components": [look("Box", "#fff176", "Unlit")]}
        posts = _posts(self.width, COLOURS["finish"], 5.0)
        banner = {"name": "Banner", "transform": {"position": (0, 3.5, 0), "scale": (self.width, 0.8, 0.2)},
                  "components": [look("Box", COLOURS["finish"])]}
        self._trigger(name, "FinishPoint", centre, (self.width, 4.0, 2.0), self.yaw,
                      children=[effect] + posts + [banner])
        self.c.objects[-1]["active"] = False
        self.c.objectives.append((name, instruction))
        self._route(self.pos)
        self.c.route[-1]["objective"] = len(self.c.objectives)

    def boost(self, length=6.0):
        name = self.c.name("Boost")
        f = g.forward(self.yaw)
        centre = g.add(self.pos, g.add(g.scale(f, length / 2), (0, 0.05, 0)))
        self._trigger(name, "Boost", g.add(centre, (0, 1.0, 0)), (self.width * 0.6, 2.0, length), self.yaw)
        pad = {"name": "Pad", "transform": {"position": (0, -0.95, 0), "scale": (self.width * 0.6, 0.02, length)},
               "components": [look("Box", COLOURS["boost"], "Unlit")]}
        self.c.objects[-1]["children"] = [pad]

    def prop(self, side, ahead=0.0, count=1):
        # A crate stands on the deck, at rest: it starts asleep and costs the physics nothing until
        # the car knocks it. One beyond the edge would fall through the level for ever.
        if abs(side) + 0.5 > self.width / 2:
            raise CourseError(f"line {self.line}: a prop {side:g} m from the centre line is off the {self.width:g} m road")
        f, r = g.forward(self.yaw), g.right(self.yaw)
        for i in range(int(count)):
            name = self.c.name("Prop")
            p = g.add(self.pos, g.add(g.scale(r, side), g.scale(f, ahead + i * 1.6)))
            self.c.objects.append({
                "name": name, "tag": "Props",
                "transform": {"position": g.add(p, (0, 0.5, 0)), "rotation": (0.0, self.yaw + 15 * i, 0.0),
                              "scale": (1.0, 1.0, 1.0)},
                "components": [
                    look("Box", COLOURS["prop"]),
                    {"type": "BoxCollider", "fields": {"size": (1.0, 1.0, 1.0)}},
                    {"type": "Rigidbody", "fields": {"mass": 15.0, "startAsleep": True}},
                ],
            })

    def lift(self, height):
        """Raises (or lowers) the cursor without laying anything: the next piece floats."""
        self.pos = g.add(self.pos, (0, height, 0))

    def fallzones(self):
        b = self.c.bounds
        if b[0] == math.inf:
            return
        # Wide enough that a car thrown off an edge at boost speed still lands in it.
        margin = 150.0
        size_x, size_z = b[2] - b[0] + 2 * margin, b[3] - b[1] + 2 * margin
        centre = ((b[0] + b[2]) / 2, self.c.min_y - 10.0, (b[1] + b[3]) / 2)
        self._trigger(self.c.name("FallZone"), "GameOver", centre, (size_x, 4.0, size_z), 0.0)


def _posts(width, colour, height):
    """Two posts either side of a gate, standing on the road below the trigger's origin."""
    return [{"name": f"Post{i}",
             "transform": {"position": (sx * width / 2, height / 2 - SPAWN_HEIGHT, 0), "scale": (0.4, height, 0.4)},
             "components": [look("Box", colour)]}
            for i, sx in ((1, -1), (2, 1))]


def add_height(p, h):
    return (p[0], p[1] + h, p[2])


PIECES = {
    "road": (1, {"width"}), "bridge": (1, {"width"}), "air": (1, {"width"}),
    "ramp": (1, {"rise", "width"}), "kicker": (1, {"rise", "width"}),
    "down": (1, {"drop", "width"}), "gap": (1, {"drop", "rise"}),
    "bank": (2, {"width", "tilt"}), "turn": (1, set()), "lift": (1, set()),
    "boost": (0, {"length"}), "prop": (1, {"ahead", "count"}), "checkpoint": (0, set()),
    "width": (1, set()), "speed": (1, set()),
    "shooter": (1, {"before", "count", "angle"}), "dropper": (1, {"before", "count", "height"}),
    "gate": (0, {"before", "time", "hinge"}), "conveyor": (1, {"width", "scroll"}), "sign": (1, {"scroll"}),
}
# Pieces after which the road behind the cursor is still one straight (an obstacle's zone may lie on it).
KEEPS_STRAIGHT = {"road", "bridge", "air", "conveyor", "prop", "width", "speed", "shooter", "dropper", "gate", "sign"}


def parse(text, number):
    """Turns a .course text into a Course; raises CourseError naming the line."""
    course = Course(number)
    b = Builder(course)
    for line_no, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        try:
            tokens = shlex.split(line)
        except ValueError as e:
            raise CourseError(f"line {line_no}: {e}")
        word, args = tokens[0], tokens[1:]
        b.line = line_no
        if word == "level":
            continue
        if word == "clock":
            m, _, s = (args[0] if args else "").partition(":")
            if not (m.isdigit() and s.isdigit()):
                raise CourseError(f"line {line_no}: 'clock' expects minutes:seconds such as 1:30")
            course.timed = (int(m), int(s))
            continue
        if word == "tutorial":
            course.tutorial = True
            continue
        if word == "theme":
            if len(args) != 1 or args[0] not in themes.THEMES:
                raise CourseError(f"line {line_no}: 'theme' expects one of {', '.join(themes.THEMES)}")
            course.theme = args[0]
            continue
        if word == "start":
            h = _num(tokens, 1, "start", line_no)
            b.pos = (0.0, h, 0.0)
            course.start = (0.0, h + SPAWN_HEIGHT, 3.5)
            continue
        if word == "finish":
            if len(args) != 1:
                raise CourseError(f"line {line_no}: 'finish' needs its instruction in quotes")
            b.finish(args[0])
            course.pieces.append((line_no, "finish", [], {}))
            b.straight = 0.0  # the car stops at a gate: no obstacle zone spans one
            continue
        if word not in PIECES:
            raise CourseError(f"line {line_no}: unknown piece '{word}' (see docs/courses.md)")
        positional, allowed = PIECES[word]
        values = [_num(tokens, i + 1, word, line_no) for i in range(positional)]
        opts = _options(tokens, 1 + positional, line_no, allowed)
        course.pieces.append((line_no, word, values, opts))
        if word not in KEEPS_STRAIGHT:
            b.straight = 0.0
        if word in ("road", "bridge", "air"):
            b.road(values[0], opts.get("width"), kind=word)
        elif word in ("ramp", "kicker"):
            b.ramp(values[0], opts.get("rise", 2.0), opts.get("width"), kind=word)
        elif word == "down":
            b.down(values[0], opts.get("drop", 2.0), opts.get("width"))
        elif word == "gap":
            b.gap(values[0], opts.get("drop", 0.0), opts.get("rise", 0.0))
        elif word == "bank":
            b.bank(values[0], values[1], opts.get("width"), opts.get("tilt", 10.0))
        elif word == "turn":
            b.turn(values[0])
        elif word == "lift":
            b.lift(values[0])
        elif word == "boost":
            b.boost(opts.get("length", 6.0))
        elif word == "prop":
            b.prop(values[0], opts.get("ahead", 0.0), opts.get("count", 1))
        elif word == "checkpoint":
            b.checkpoint()
        elif word in OBSTACLES:
            OBSTACLES[word](b, values, opts)
        elif word == "width":
            b.width = values[0]
        elif word == "speed":
            b.speed = values[0]
    if not course.objectives:
        raise CourseError("the course has no 'finish' line")
    if not course.theme:
        raise CourseError(f"the course has no 'theme' line (one of {', '.join(themes.THEMES)})")
    b.fallzones()
    return course


def _conveyor(b, values, opts):
    length, width = values[0], opts.get("width") or b.width
    b.road(length, width, kind="conveyor")
    obstacles.conveyor_belt(b, length, width, opts.get("scroll", 0.5))


import obstacles  # noqa: E402  (it builds on the helpers above)

OBSTACLES = {
    "shooter": lambda b, v, o: obstacles.shooter(b, v[0], o.get("before", 25.0), o.get("count", 3), o.get("angle")),
    "dropper": lambda b, v, o: obstacles.dropper(b, v[0], o.get("before", 30.0), o.get("count", 2),
                                                 o.get("height", 7.0)),
    "gate": lambda b, v, o: obstacles.gate(b, o.get("before", 30.0), o.get("time", 1.0), o.get("hinge", 1.0)),
    "conveyor": _conveyor,
    "sign": lambda b, v, o: obstacles.sign(b, v[0], o.get("scroll", 0.5)),
}
