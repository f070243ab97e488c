#!/usr/bin/env python3
"""Draws the game's desktop icon at the sizes desktops look up in the hicolor theme.

    python3 tools/art/app_icon.py     # writes packaging/icons/<N>x<N>/lexilink.png

The icon is the letter wheel on a sky tile: a ring of letter buttons joined by the selection
line. Each size is drawn on its own canvas at four times its size and box-filtered down, so the
small sizes stay sharp instead of being shrunk from the largest one.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from canvas import Canvas, shade  # noqa: E402
from png_writer import write_png  # noqa: E402

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "icons")

SKY_TOP = (96, 170, 255)
SKY_BOTTOM = (48, 92, 214)
BUTTON = (255, 255, 255)
LINE = (255, 176, 40)


def icon(size):
    scale = 4
    s = size * scale
    cv = Canvas(s, s, alpha=0)
    margin = s * 0.04
    tile = s - 2 * margin
    cv.rounded_rect(margin, margin + s * 0.02, tile, tile, tile * 0.22, shade(SKY_BOTTOM, -0.4), 0.5)
    cv.vgradient_rect(margin, margin, tile, tile, tile * 0.22, [(0, SKY_TOP), (1, SKY_BOTTOM)])
    cx = cy = s / 2
    wheel = s * 0.3
    cv.disc(cx, cy, wheel + s * 0.1, (255, 255, 255), 0.18)
    # Five buttons around the wheel; the selection line runs through four of them.
    centres = []
    for i in range(5):
        a = -math.pi / 2 + 2 * math.pi * i / 5
        centres.append((cx + wheel * math.cos(a), cy + wheel * math.sin(a)))
    path = [centres[0], centres[2], centres[4], centres[1]]
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        cv.line(x0, y0, x1, y1, s * 0.06, LINE)
    r = s * 0.095
    for i, (x, y) in enumerate(centres):
        cv.disc(x, y + s * 0.012, r, shade(SKY_BOTTOM, -0.45), 0.45)
        cv.disc(x, y, r, LINE if centres[i] in path else BUTTON)
        cv.disc(x, y - r * 0.25, r * 0.55, (255, 255, 255), 0.35)
    return cv.downsample(scale)


def main():
    for size in SIZES:
        cv = icon(size)
        target = os.path.join(OUT, f"{size}x{size}", "lexilink.png")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        write_png(target, cv.w, cv.h, cv.px, keep_alpha=True)
        print(f"{size:4d}  {os.path.relpath(target)}")


if __name__ == "__main__":
    main()
