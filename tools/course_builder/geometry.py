"""Small vector helpers in the game's convention: y up, z forward, x right; Euler degrees
(x pitch, y yaw, z roll) applied roll first, then pitch, then yaw."""

import math


def rot_x(v, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (v[0], c * v[1] - s * v[2], s * v[1] + c * v[2])


def rot_y(v, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (c * v[0] + s * v[2], v[1], -s * v[0] + c * v[2])


def rot_z(v, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (c * v[0] - s * v[1], s * v[0] + c * v[1], v[2])


def rotate(v, euler):
    """Turns v by Euler angles (pitch, yaw, roll) the way the engine does."""
    return rot_y(rot_x(rot_z(v, euler[2]), euler[0]), euler[1])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def scale(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def forward(yaw):
    return rot_y((0.0, 0.0, 1.0), yaw)


def right(yaw):
    return rot_y((1.0, 0.0, 0.0), yaw)


def launch_speed(gap, drop, angle_deg, overshoot=4.0):
    """Speed (m/s) at the lip of a ramp of the given angle that carries the car `overshoot` metres
    past a gap of length `gap` onto a landing `drop` metres lower, without air drag."""
    return launch_speed_with_drag(gap, drop, angle_deg, 0.0, overshoot)


def launch_speed_with_drag(gap, drop, angle_deg, drag, overshoot=4.0):
    """As launch_speed, with linear drag slowing the car in the air (the same sum the autopilot does)."""
    a = math.radians(max(angle_deg, 1.0))
    target = gap + overshoot

    def reach(v):
        x = y = 0.0
        vx, vy, dt = v * math.cos(a), v * math.sin(a), 0.01
        for _ in range(1000):
            k = 1.0 / (1.0 + drag * dt)
            vx *= k
            vy = (vy - 9.81 * dt) * k
            x += vx * dt
            y += vy * dt
            if vy < 0 and y < -drop:
                break
        return x

    lo, hi = 2.0, 60.0
    for _ in range(30):
        mid = (lo + hi) / 2
        if reach(mid) < target:
            lo = mid
        else:
            hi = mid
    return hi


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def smoothstep(x):
    """0 at x <= 0, 1 at x >= 1, with no kink at either end."""
    x = min(1.0, max(0.0, x))
    return x * x * (3 - 2 * x)


def deck_strip(sections, depth):
    """A solid deck through cross-sections (each a (left, right) pair of top corners, in order along
    the road): vertices and triangles, wound so that cross(b - a, c - a) points out of the solid.
    Consecutive sections share their corners, so the top has no step or seam between them, and the
    first and last sections are exactly the ends a flat deck of the same width would have there."""
    verts, tris = [], []
    for left, right in sections:
        verts += [left, right, sub(left, (0, depth, 0)), sub(right, (0, depth, 0))]

    def quad(a, b, c, d):  # corners in order; the normal follows cross(b - a, c - a)
        tris.extend((a, b, c, a, c, d))

    for i in range(len(sections) - 1):
        tl, tr, bl, br = (4 * i + k for k in range(4))
        nl, nr, nbl, nbr = (4 * (i + 1) + k for k in range(4))
        quad(tl, nl, nr, tr)      # top
        quad(bl, br, nbr, nbl)    # bottom
        quad(tl, bl, nbl, nl)     # left side
        quad(tr, nr, nbr, br)     # right side
    last = 4 * (len(sections) - 1)
    quad(0, 1, 3, 2)                          # the start's end face
    quad(last, last + 2, last + 3, last + 1)  # the far end face
    return verts, tris


def eased_profile(length, height, ease_in, ease_out):
    """Heights along a slope that climbs `height` (negative: falls) over `length`, straight in the
    middle, bending in from level over `ease_in` metres at the start and back to level over
    `ease_out` at the end (0: no bend there). Returns (y(s), the slope of the straight part)."""
    slope = height / (length - ease_in / 2 - ease_out / 2)

    def y(s):
        if ease_in > 0 and s < ease_in:
            return slope * s * s / (2 * ease_in)
        if ease_out > 0 and s > length - ease_out:
            r = length - s
            return height - slope * r * r / (2 * ease_out)
        return slope * (s - ease_in / 2)

    return y, slope


def straight_sections(start, yaw, length, width, y, step=1.0):
    """Cross-sections of a straight piece from `start` along `yaw`, the top at start height + y(s)."""
    f, r = forward(yaw), right(yaw)
    count = max(1, int(math.ceil(length / step)))
    out = []
    for i in range(count + 1):
        s = length * i / count
        c = add(add(start, scale(f, s)), (0, y(s), 0))
        out.append((add(c, scale(r, -width / 2)), add(c, scale(r, width / 2))))
    return out
