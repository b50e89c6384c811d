#!/usr/bin/env python3
"""The course tool refuses a course it can tell is unfair or incomplete (no theme, a clock shorter than
the drive, a hard part after a finish point with no checkpoint before it), naming what is wrong; the
same course made fair is taken. Runs the tool's own parser and checks on small course texts."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "course_builder"))
import course as co  # noqa: E402
import fairness  # noqa: E402

BASE = "level 9\nwidth 10\nspeed 20\nroad 400\nfinish \"Go\"\nroad 20\n"

# (what, course text, the error's words; None: taken)
CASES = [
    ("a course with its theme", "theme alpine\n" + BASE, None),
    ("no theme", BASE, "no 'theme' line"),
    ("a theme the world has no look for", "theme moon\n" + BASE, "'theme' expects one of desert, alpine, coast"),
    ("a fair clock", "theme coast\nclock 0:40\n" + BASE, None),
    ("a clock shorter than the drive", "theme coast\nclock 0:25\n" + BASE, "the clock 0:25 is too tight"),
    ("a narrow bridge after a gate, no checkpoint", "theme desert\n" + BASE + "bridge 30 width 4\nfinish \"B\"\n",
     "line 8: this bridge is a hard part after a finish point"),
    ("the same bridge after a checkpoint", "theme desert\n" + BASE + "checkpoint\nbridge 30 width 4\nfinish \"B\"\n",
     None),
    ("a long gap after a gate, no checkpoint",
     "theme desert\n" + BASE + "road 40\nramp 12 rise 3\ngap 12 drop 3\nroad 30\nfinish \"C\"\n",
     "line 10: this gap is a hard part"),
]


def main():
    failed = 0
    for what, text, error in CASES:
        try:
            course = co.parse(text, 9)
            fairness.check_clock(course)
            fairness.check_checkpoints(course)
            got = None
        except co.CourseError as e:
            got = str(e)
        ok = (got is None) if error is None else (got is not None and error in got)
        print(f"{'ok  ' if ok else 'FAIL'} {what}: {got or 'taken'}")
        failed += not ok
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
