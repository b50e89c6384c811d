#!/usr/bin/env python3
"""Scales a screenshot for the docs: scale_png.py IN.png OUT.png [WIDTH HEIGHT] (default 640 360)."""
import sys

from PIL import Image  # Debian's python3-pil

if __name__ == "__main__":
    src, out = sys.argv[1], sys.argv[2]
    size = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) > 4 else (640, 360)
    Image.open(src).resize(size, Image.LANCZOS).save(out, optimize=True)
