"""Checks on a whole course that the piece-by-piece checks can't make: is its clock fair, and is
there a checkpoint before each hard part after a finish point?

A course's drive time is estimated from its route: each stretch at the speed the course file gives
it, plus the count before control (7 s) and about 4 s at each finish point (the gates brake the car).
The autopilot takes 0.8 to 0.95 of that estimate, a player more.
"""

import math

import course as co

COUNT_IN = 7.0         # seconds from the level's start to control
GATE_STOP = 4.0        # seconds lost at each finish point
MIN_SPEED = 5.0        # m/s a stretch is counted at, at the least
CLOCK_MARGIN = 1.0     # the clock must give at least the estimate


def drive_time(c):
    """Seconds a careful run of course `c` takes, about."""
    seconds = COUNT_IN + GATE_STOP * len(c.objectives)
    start = {"position": c.start, "speed": c.route[0].get("speed", MIN_SPEED)} if c.route else None
    points = [start] + c.route if start else []
    for a, b in zip(points, points[1:]):
        seconds += math.dist(a["position"], b["position"]) / max(MIN_SPEED, a.get("speed", MIN_SPEED))
    return seconds


def check_clock(c):
    if not c.timed:
        return
    clock = c.timed[0] * 60 + c.timed[1]
    need = drive_time(c) * CLOCK_MARGIN
    if clock < need:
        raise co.CourseError(
            f"level{c.number:02d}.course: the clock {c.timed[0]}:{c.timed[1]:02d} is too tight: the route takes "
            f"about {drive_time(c):.0f} s at its speeds, so give it at least {math.ceil(need)} s")


HARD_GAP = 10.0        # metres: a gap this long is a hard part
HARD_BRIDGE = 5.0      # metres: a deck narrower than this is a hard part


def _hard(word, values, opts):
    if word == "gap":
        return values[0] >= HARD_GAP
    if word == "bridge":
        return opts.get("width", 10.0) < HARD_BRIDGE
    return False


def check_checkpoints(c):
    """A fall on a hard part after a finish point must respawn the car just before it, not back
    before the gate it has passed: lay a `checkpoint` between the finish and the hard part."""
    covered = True  # from the start the car respawns at the start
    for line, word, values, opts in c.pieces:
        if word == "finish":
            covered = False
        elif word == "checkpoint":
            covered = True
        elif _hard(word, values, opts) and not covered:
            raise co.CourseError(
                f"level{c.number:02d}.course: line {line}: this {word} is a hard part after a finish point with no "
                f"checkpoint since; lay a 'checkpoint' before it")
