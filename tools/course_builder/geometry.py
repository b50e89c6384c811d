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
    a = math.radians(max(angle_deg, 1.0))
    x = gap + overshoot
    # y(x) = x tan a - g x^2 / (2 v^2 cos^2 a) = -drop  =>  v^2 = g x^2 / (2 cos^2 a (x tan a + drop))
    denom = 2 * math.cos(a) ** 2 * (x * math.tan(a) + drop)
    return math.sqrt(9.81 * x * x / denom) if denom > 0 else 30.0
