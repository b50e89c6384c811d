#!/usr/bin/env python3
"""Builds the GamePlay scene from the course descriptions.

    tools/course_builder/course_builder.py                 # rewrite assets/scenes/GamePlay.json
                                                           # and the selection scenes' vehicles and levels
    tools/course_builder/course_builder.py --check         # fail if the committed file is stale
    tools/course_builder/course_builder.py --stats         # the vehicles' menu stats as a table

Reads tools/courses/levelNN.course (one per level, NN the level number) and
tools/courses/vehicles.txt. See docs/courses.md.
"""

import argparse
import difflib
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import course as co  # noqa: E402
import game_wiring as wiring  # noqa: E402
import menu_sync as menus  # noqa: E402
import vehicle_stats as vs  # noqa: E402
import scene_parts as parts  # noqa: E402
import world  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PLAYABLE_LEVELS = 8  # the normal levels; mega-ramp levels are numbered 36 and up

DEFAULT_BODY = (1.8, 0.6, 4.0)


def read_vehicles(path):
    vehicles = []
    with open(path, encoding="utf-8") as f:
        for line_no, raw in enumerate(f, 1):
            # Comments are whole lines here: colours are written #rrggbb.
            tokens = [] if raw.lstrip().startswith("#") else raw.split()
            if not tokens:
                continue
            if tokens[0] != "vehicle" or len(tokens) % 2 != 0:
                raise co.CourseError(f"{path}:{line_no}: expected 'vehicle NAME key value ...'")
            v = {"name": tokens[1], "price": 0, "colour": "#e53935", "boost": 400.0, "body": DEFAULT_BODY,
                 "info": "", "tuning": {}}
            pairs = tokens[2:]
            layout = {}
            for key, value in zip(pairs[0::2], pairs[1::2]):
                if key == "colour":
                    v["colour"] = value
                elif key == "body":
                    v["body"] = _size(value, path, line_no)
                elif key in ("track", "wheelbase"):
                    layout[key] = _number(value, key, path, line_no)
                elif key == "info":
                    v["info"] = value.replace("_", " ")
                else:
                    number = _number(value, key, path, line_no)
                    if key in ("price",):
                        v[key] = int(number)
                    elif key == "boost":
                        v[key] = number
                    else:
                        v["tuning"][key] = number
            v["tuning"]["groundLayers"] = 1 << co.GROUND_LAYER
            if layout:
                v["tuning"]["wheels"] = wheel_layout(layout.get("track", 1.6), layout.get("wheelbase", 2.55))
            vehicles.append(v)
    if not vehicles:
        raise co.CourseError(f"{path}: no vehicles")
    return vehicles


def _number(value, key, path, line_no):
    try:
        return float(value)
    except ValueError:
        raise co.CourseError(f"{path}:{line_no}: '{key}' needs a number, got '{value}'")


def _size(value, path, line_no):
    parts = value.split("x")
    if len(parts) != 3:
        raise co.CourseError(f"{path}:{line_no}: 'body' needs WIDTHxHEIGHTxLENGTH in metres, got '{value}'")
    return tuple(_number(p, "body", path, line_no) for p in parts)


def wheel_layout(track, wheelbase):
    """Four wheels (front left, front right, rear left, rear right) as VehicleTuning's default places
    them: mounts 0.25 m below the origin, the axles `wheelbase` apart a little ahead of centre."""
    x, y, front, rear = track / 2, -0.25, wheelbase / 2 + 0.025, -wheelbase / 2 + 0.025
    return [{"position": (sx * x, y, z), "steers": z > 0, "driven": True, "handbrake": z < 0}
            for z in (front, rear) for sx in (-1, 1)]


def read_courses(folder):
    courses = []
    for name in sorted(os.listdir(folder)):
        if not (name.startswith("level") and name.endswith(".course")):
            continue
        number = int(name[5:-7])
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            try:
                courses.append(co.parse(f.read(), number))
            except co.CourseError as e:
                raise co.CourseError(f"{path}: {e}")
    return courses


def check_late_jumps(courses, vehicles):
    """Every jump after a finish point must be within reach of the slowest car: the drag a finish point
    leaves acts in the air (the engine holds the pace on the ground)."""
    def top(v):
        return v["tuning"].get("maxSpeed", 40)
    slowest = min(vehicles, key=top)
    for c in courses:
        for line, needed in c.late_jumps:
            if needed > top(slowest) * 0.95:
                raise co.CourseError(
                    f"level{c.number:02d}.course: line {line}: this jump needs {needed:.1f} m/s at take-off, but after a "
                    f"finish point the {slowest['name']} tops out at {top(slowest):.1f} m/s; shorten the gap or add drop")


def course_objects(c):
    root = f"Course{c.number:02d}"
    route = {"name": "Route", "components": [{"type": "CourseRoute", "fields": {"points": [
        {k: p[k] for k in ("position", "speed", "jumpGap", "jumpDrop", "launchAngle", "objective") if k in p}
        for p in c.route]}}]}
    surroundings = world.build(c)  # also dresses the pieces in c.objects
    children = c.objects + [route] + surroundings
    if c.tutorial:
        children.append(parts.tutorial_component())
    return [
        {"name": root, "active": False, "children": children},
        {"name": f"Spawn{c.number:02d}", "transform": {"position": c.start, "rotation": (0.0, c.start_yaw, 0.0)}},
    ]


# The autopilot's measured time per level, written by tools/records/developer_runs.py.
DEVELOPER_TIMES = os.path.join(ROOT, "tools", "courses", "developer_times.txt")


def build_scene(courses, vehicles):
    objects = [parts.controller(courses, vehicles, PLAYABLE_LEVELS)]
    objects += parts.sound_objects()
    objects += parts.world_objects()
    objects += [parts.vehicle(v, i) for i, v in enumerate(vehicles)]
    objects.append(parts.ui(courses, vehicles))
    for c in courses:
        objects += course_objects(c)
    wiring.wire(objects, vehicles)
    wiring.wire_records(objects, vehicles, courses, wiring.read_developer_times(DEVELOPER_TIMES))
    return {"objects": objects}


def number(x):
    if isinstance(x, bool):
        return "true" if x else "false"
    if isinstance(x, int):
        return str(x)
    r = round(float(x), 3)
    if r == 0:
        r = 0.0
    text = f"{r:.3f}".rstrip("0")
    return text + "0" if text.endswith(".") else text


def _one_line(value, limit=110):
    """The compact text of a small dict or list, or None when it would be longer than `limit`."""
    if _text_budget(value, limit) < 0:
        return None
    line = dump(value, 0, compact=True)
    return line if len(line) <= limit else None


def _text_budget(value, budget):
    """What is left of `budget` characters after a rough count of value's compact text; negative
    as soon as it runs out, so big objects are not written out only to be thrown away."""
    if isinstance(value, dict):
        for k, v in value.items():
            budget = _text_budget(v, budget - len(k) - 6)
            if budget < 0:
                return budget
        return budget
    if isinstance(value, (list, tuple)):
        for x in value:
            budget = _text_budget(x, budget - 2)
            if budget < 0:
                return budget
        return budget
    return budget - (len(value) + 2 if isinstance(value, str) else 5)


def dump(value, indent=0, compact=False):
    """JSON with short number lists on one line, so a course diff reads piece by piece."""
    pad = "  " * indent
    if value is None:
        return "null"
    if isinstance(value, (bool, int, float)):
        return number(value)
    if isinstance(value, str):
        import json
        return json.dumps(value, ensure_ascii=False)
    if isinstance(value, (list, tuple)):
        if not value:
            return "[]"
        if all(isinstance(x, (int, float)) and not isinstance(x, bool) for x in value) or \
                all(isinstance(x, str) for x in value) and len(value) <= 4 and sum(len(x) for x in value) < 60:
            return "[" + ", ".join(dump(x) for x in value) + "]"
        if compact:
            return "[" + ", ".join(dump(x, 0, True) for x in value) + "]"
        line = _one_line(value)
        if line is not None:
            return line
        inner = ",\n".join("  " * (indent + 1) + dump(x, indent + 1) for x in value)
        return "[\n" + inner + "\n" + pad + "]"
    if isinstance(value, dict):
        if not value:
            return "{}"
        # Small records (a transform, a component) on one line: the scene stays readable and is
        # a good part smaller, which is load time.
        if compact:
            return "{" + ", ".join(dump(k) + ": " + dump(v, 0, True) for k, v in value.items()) + "}"
        line = _one_line(value)
        if line is not None:
            return line
        inner = ",\n".join("  " * (indent + 1) + dump(k) + ": " + dump(v, indent + 1) for k, v in value.items())
        return "{\n" + inner + "\n" + pad + "}"
    raise TypeError(f"cannot write {type(value)}")


def main():
    parser = argparse.ArgumentParser(description="Builds assets/scenes/GamePlay.json from tools/courses.")
    parser.add_argument("--courses", default=os.path.join(ROOT, "tools", "courses"))
    parser.add_argument("--out", default=os.path.join(ROOT, "assets", "scenes", "GamePlay.json"))
    parser.add_argument("--menus", default=os.path.join(ROOT, "assets", "scenes"),
                        help="folder of PlayerSelection.json and LevelSelection.json, kept in step")
    parser.add_argument("--docs", default=os.path.join(ROOT, "docs", "vehicles.md"),
                        help="the page of the vehicles' measured figures and stats")
    parser.add_argument("--check", action="store_true", help="compare with --out instead of writing it")
    parser.add_argument("--stats", action="store_true", help="print the vehicles' menu stats")
    args = parser.parse_args()
    try:
        vehicles = read_vehicles(os.path.join(args.courses, "vehicles.txt"))
        figures_path = os.path.join(args.courses, "vehicle_figures.txt")
        figures = vs.read_figures(figures_path)
        stats = vs.stats_for(figures, figures_path)
        if args.stats:
            print("| # | Vehicle | Price | Speed | Handling | Acceleration |\n|---|---|---|---|---|---|")
            for i, v in enumerate(vehicles):
                s = stats(v)
                print(f"| {i} | {v['name']} | {v['price']} | {s['Speed']} | {s['Handling']} | {s['Acceleration']} |")
            return 0
        courses = read_courses(args.courses)
        check_late_jumps(courses, vehicles)
        if not courses:
            raise co.CourseError(f"{args.courses}: no levelNN.course files")
        text = "// Made by tools/course_builder/course_builder.py from tools/courses; edit those, not this file.\n"
        text += dump(build_scene(courses, vehicles)) + "\n"
        try:
            with open(args.out, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = ""
        outputs = {args.out: (current, text)}
    except (co.CourseError, OSError) as e:
        print(f"course_builder: {e}", file=sys.stderr)
        return 1
    try:
        outputs.update(menus.menu_texts(args.menus, courses, vehicles, stats, PLAYABLE_LEVELS))
        try:
            with open(args.docs, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = ""
        outputs[args.docs] = (current, vs.document(vehicles, figures, stats))
    except (co.CourseError, OSError) as e:
        # A new vehicle has no figures yet: the scene is still written, so it can be measured.
        if not args.check and outputs[args.out][0] != text:
            with open(args.out, "w", encoding="utf-8") as f:
                f.write(text)
            print(f"wrote {args.out}")
        print(f"course_builder: {e}", file=sys.stderr)
        return 1
    if args.check:
        stale = [path for path, (current, wanted) in outputs.items() if current != wanted]
        for path in stale:
            current, wanted = outputs[path]
            diff = difflib.unified_diff(current.splitlines(), wanted.splitlines(), path, "regenerated", lineterm="", n=1)
            print("\n".join(list(diff)[:40]), file=sys.stderr)
            print(f"course_builder: {path} is out of date; run tools/course_builder/course_builder.py", file=sys.stderr)
        if stale:
            return 1
        print(f"{args.out} and the selection scenes: up to date ({len(courses)} courses)")
        return 0
    for path, (current, wanted) in outputs.items():
        if current != wanted:
            with open(path, "w", encoding="utf-8") as f:
                f.write(wanted)
            print(f"wrote {path}")
    print(f"{len(courses)} courses, {len(vehicles)} vehicles")
    return 0


if __name__ == "__main__":
    sys.exit(main())
