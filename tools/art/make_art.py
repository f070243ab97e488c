#!/usr/bin/env python3
"""Draws every picture of the game into content/ (run from anywhere; Python 3 standard library).

    python3 tools/art/make_art.py            # everything
    python3 tools/art/make_art.py Stars      # only the sets whose name starts with "Stars"

The output is deterministic (seeded generators), so running it again reproduces the committed
files. The praise ribbons get their words from tools/art/ribbon_words.sh afterwards.
"""
import os
import sys
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backgrounds as bg  # noqa: E402
import sprites as sp  # noqa: E402
from png_writer import write_png  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

BIRD_HEIGHTS = [226, 240, 192, 84, 125, 157, 144, 137, 163]  # indexed by frame number


def jobs():
    """(set name, resource path, drawing function, arguments, keep alpha)."""
    out = []
    for theme, (folder, stem) in bg.FOLDERS.items():
        for k in range(1, len(bg.TINTS[theme]) + 1):
            out.append(("Backgrounds", f"Backgrounds/{folder}/{stem}{k}", bg.background, (theme, k), False))
        out.append(("CategoryScene_", f"CategoryScene_/{theme}.category", bg.pack_picture, (theme,), True))
    out.append(("Backgrounds", "Backgrounds/Main", bg.main_backdrop, (), False))
    out.append(("Stars", "Stars/empty star", sp.star, ((0, 0, 0), 128, True), True))
    for n, colour in sp.STAR_COLOURS.items():
        out.append(("Stars", f"Stars/{n}", sp.star, (colour,), True))
    for frame in range(2, 12):
        out.append(("CoinAnimation", f"CoinAnimation/coin animation{frame}", sp.coin_frame, (frame,), True))
    for frame in range(1, 9):
        out.append(("Kuslar", f"Kuslar/blue{frame}", sp.bird, (frame, BIRD_HEIGHTS[frame]), True))
    for name, colour in sp.RIBBON_COLOURS.items():
        for style in (1, 2, 3):
            out.append(("Ribbons", f"Ribbons/base/{name}{style}", sp.ribbon, (colour, style), True))
    out += [
        ("Buttons", "daily puzzle countdown button", sp.countdown_button, (), True),
        ("Buttons", "letter button", sp.letter_button, (160, False), True),
        ("Buttons", "letter button white not transparent", sp.letter_button, (160, True), True),
        ("UI", "UI/coin", sp.coin, (), True),
        ("UI", "UI/hint", sp.round_icon, (128, (255, 170, 40), sp.draw_bulb), True),
        ("UI", "UI/multi hint", sp.round_icon, (128, (240, 110, 60), sp.draw_multi_bulb), True),
        ("UI", "UI/target hint", sp.round_icon, (128, (90, 150, 245), sp.draw_target), True),
        ("UI", "UI/shuffle", sp.round_icon, (128, (120, 200, 90), sp.draw_shuffle), True),
        ("UI", "UI/settings", sp.round_icon, (128, (130, 140, 190), sp.draw_gear), True),
        ("UI", "UI/back", sp.round_icon, (128, (110, 120, 180), sp.draw_back), True),
        ("UI", "UI/close", sp.round_icon, (128, (236, 88, 96), sp.draw_close), True),
        ("UI", "UI/play icon", sp.round_icon, (128, (90, 190, 80), sp.draw_play), True),
        ("UI", "UI/button green", sp.button, (360, 130, (90, 190, 80)), True),
        ("UI", "UI/button orange", sp.button, (360, 130, (248, 150, 50)), True),
        ("UI", "UI/button blue", sp.button, (360, 130, (70, 140, 240)), True),
        ("UI", "UI/button grey", sp.button, (360, 130, (150, 156, 176)), True),
        ("UI", "UI/lock", sp.lock, (), True),
        ("UI", "UI/medal", sp.medal, (), True),
        ("UI", "UI/chest", sp.chest, (192, False), True),
        ("UI", "UI/chest open", sp.chest, (192, True), True),
        ("UI", "UI/box red", sp.gift_box, ((232, 70, 80),), True),
        ("UI", "UI/box blue", sp.gift_box, ((70, 130, 236),), True),
        ("UI", "UI/box green", sp.gift_box, ((80, 180, 90),), True),
        ("UI", "UI/box open", sp.gift_box, ((232, 70, 80), 192, True), True),
        ("UI", "UI/loading bar back", sp.loading_bar, (420, 44, False), True),
        ("UI", "UI/loading bar fill", sp.loading_bar, (420, 44, True), True),
        ("UI", "UI/panel", sp.panel, (), True),
    ]
    return out


def run(job):
    _, path, draw, args, alpha = job
    cv = draw(*args)
    target = os.path.join(CONTENT, path + ".png")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    write_png(target, cv.w, cv.h, cv.px, keep_alpha=alpha)
    return path, os.path.getsize(target)


def main():
    wanted = sys.argv[1:]
    todo = [j for j in jobs() if not wanted or any(j[1].startswith(w) or j[0] == w for w in wanted)]
    with Pool() as pool:
        for path, size in pool.imap_unordered(run, todo):
            print(f"{size // 1024:4d} KB  {path}")


if __name__ == "__main__":
    main()
