"""The vehicles' selection-screen stats and docs/vehicles.md, from what the vehicles measure.

tools/courses/vehicle_figures.txt is written by the vehicle_figures program, which drives each
GamePlay vehicle on a proving ground. Each stat maps one measured figure linearly onto 0..100
between a slow and a quick end, so the bars compare the cars as they drive.
"""

import course as co

FIGURES = ("zeroTo100", "topSpeed", "afterFinish", "turningCircle", "flight")
# stat: (figure, value shown as 0, value shown as 100)
SCALES = {
    "Speed": ("topSpeed", 25.0, 45.0),          # m/s on the flat
    "Acceleration": ("zeroTo100", 4.5, 2.0),    # seconds to 100 km/h
    "Handling": ("turningCircle", 45.0, 28.0),  # metres across at 15 m/s on the keys
}


def read_figures(path):
    """{vehicle name: {figure: value}}; an empty dict when the file does not exist yet."""
    out = {}
    try:
        f = open(path, encoding="utf-8")
    except FileNotFoundError:
        return out
    with f:
        for line_no, raw in enumerate(f, 1):
            tokens = [] if raw.lstrip().startswith("#") else raw.split()
            if not tokens:
                continue
            if tokens[0] != "figures" or len(tokens) != 2 + 2 * len(FIGURES):
                raise co.CourseError(f"{path}:{line_no}: expected 'figures NAME' and {', '.join(FIGURES)}")
            values = dict(zip(tokens[2::2], tokens[3::2]))
            try:
                out[tokens[1]] = {k: float(values[k]) for k in FIGURES}
            except (KeyError, ValueError):
                raise co.CourseError(f"{path}:{line_no}: a figure is missing or not a number")
    return out


def stats_from(figures):
    out = {}
    for stat, (figure, zero, full) in SCALES.items():
        share = (figures[figure] - zero) / (full - zero)
        out[stat] = int(max(0, min(100, round(share * 100))))
    return out


def stats_for(figures_by_name, path):
    """The builder's stats(v): fails naming the vehicle when it has not been measured."""
    def stats(v):
        f = figures_by_name.get(v["name"])
        if f is None:
            raise co.CourseError(f"{path}: no figures for {v['name']}; build, then run "
                                 f"build/check/tools/vehicle_figures/vehicle_figures assets/scenes/GamePlay.json {path}")
        return stats_from(f)
    return stats


def table(vehicles, figures_by_name, stats):
    lines = [
        "| Vehicle | Mass (kg) | 0-100 km/h (s) | Top speed, flat (m/s) | After a finish point (m/s) "
        "| Turning circle at 15 m/s (m) | Flight off the reference ramp (m) | Speed | Acceleration | Handling |",
        "|---|---|---|---|---|---|---|---|---|---|",
    ]
    for v in vehicles:
        f, s = figures_by_name[v["name"]], stats(v)
        lines.append(f"| {v['name']} | {v['tuning'].get('mass', 1200):.0f} | {f['zeroTo100']:.2f} | {f['topSpeed']:.1f} "
                     f"| {f['afterFinish']:.1f} | {f['turningCircle']:.1f} | {f['flight']:.1f} "
                     f"| {s['Speed']} | {s['Acceleration']} | {s['Handling']} |")
    return "\n".join(lines)


def document(vehicles, figures_by_name, stats):
    scales = "\n".join(f"- **{stat}**: {figure} mapped from {zero:g} (shown as 0) to {full:g} (shown as 100), held to 0..100."
                       for stat, (figure, zero, full) in SCALES.items())
    return f"""# The vehicles as they drive

Made by `tools/course_builder/course_builder.py` from `tools/courses/vehicle_figures.txt`; do not edit.
The figures come from `vehicle_figures`, which loads each vehicle of `assets/scenes/GamePlay.json` (its
rigid body, chassis box and `VehicleController` tuning) onto a proving ground and drives it headless at
the game's fixed step:

- **0-100 km/h**: full throttle from rest on the flat.
- **Top speed**: after 30 s of full throttle on the flat.
- **After a finish point**: then two seconds of full braking with the body's linear drag set to 1, as a
  finish point leaves it, and 30 s more of full throttle.
- **Turning circle**: at 15 m/s, full right on the keys (the eased keyboard steering), from the yaw rate
  of a steady arc.
- **Flight**: full throttle from rest, 150 m to a 12 m ramp rising 3 m (14 degrees), landing on the flat;
  horizontal metres from the last wheel leaving to the first touching down.

{table(vehicles, figures_by_name, stats)}

The selection screen's bars (`Speed`, `Acceleration`, `Handling` of `Quon_PlayerSelection`) are the last
three columns:

{scales}

After a change to `tools/courses/vehicles.txt`: run the course builder (GamePlay.json), then
`build/check/tools/vehicle_figures/vehicle_figures assets/scenes/GamePlay.json tools/courses/vehicle_figures.txt`,
then the course builder again (the stats and this page). The `vehicle_figures_up_to_date` test fails
while the figures file is stale, `course_builder_scene_up_to_date` while the stats or this page are.
"""
