"""The game's small pictures: coin frames, stars, birds, letter buttons, icons and ribbons.

Icons are drawn at twice their size and box-filtered down, which keeps thin strokes crisp.
"""
import math

from canvas import Canvas, mix, shade

GOLD = (255, 196, 48)
GOLD_DARK = (214, 140, 20)
GOLD_LIGHT = (255, 236, 150)
WHITE = (255, 255, 255)
INK = (52, 58, 92)


def star_points(cx, cy, r_out, r_in, n=5, rotation=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def coin_face(cv, cx, cy, r, squash=1.0):
    """A gold coin; squash < 1 narrows it horizontally as it turns."""
    def ellipse(rx, ry, colour, a=1.0):
        for y in range(max(0, int(cy - ry - 1)), min(cv.h, int(cy + ry + 2))):
            dy = (y + 0.5 - cy) / ry
            if abs(dy) >= 1:
                continue
            hw = rx * math.sqrt(1 - dy * dy)
            cv.span(y, cx - hw, cx + hw, colour, a)
    rx = max(2.0, r * abs(squash))
    thickness = r * 0.12 * (1 - abs(squash))
    if thickness > 0.5:
        for i in range(int(thickness) + 1):
            cxs = cx + i
            for y in range(max(0, int(cy - r - 1)), min(cv.h, int(cy + r + 2))):
                dy = (y + 0.5 - cy) / r
                if abs(dy) < 1:
                    hw = rx * math.sqrt(1 - dy * dy)
                    cv.span(y, cxs - hw, cxs + hw, GOLD_DARK)
    ellipse(rx, r, GOLD_DARK)
    ellipse(rx * 0.9, r * 0.9, GOLD)
    ellipse(rx * 0.74, r * 0.74, shade(GOLD, -0.08))
    if abs(squash) > 0.25:
        pts = [(cx + (px - cx) * abs(squash), py) for px, py in star_points(cx, cy, r * 0.5, r * 0.22)]
        cv.polygon(pts, GOLD_LIGHT)
    # A highlight arc on the upper left.
    for y in range(int(cy - r * 0.8), int(cy - r * 0.3)):
        dy = (y + 0.5 - cy) / (r * 0.86)
        hw = rx * 0.86 * math.sqrt(max(0, 1 - dy * dy))
        cv.span(y, cx - hw, cx - hw + rx * 0.22, WHITE, 0.35)


def coin(size=128):
    cv = Canvas(size * 2, size * 2, alpha=0)
    coin_face(cv, size, size, size * 0.92)
    return cv.downsample(2)


def coin_frame(frame, size=128):
    """Frames 2..11 turn the coin through half a revolution."""
    angle = (frame - 2) / 10 * math.pi
    cv = Canvas(size * 2, size * 2, alpha=0)
    coin_face(cv, size, size, size * 0.92, math.cos(angle))
    return cv.downsample(2)


def star(filled_colour, size=128, empty=False):
    cv = Canvas(size * 2, size * 2, alpha=0)
    c = size
    outer = star_points(c, c * 1.06, size * 0.95, size * 0.42)
    if empty:
        cv.polygon(outer, (170, 176, 200))
        cv.polygon(star_points(c, c * 1.06, size * 0.72, size * 0.3), (226, 230, 242))
    else:
        cv.polygon(outer, shade(filled_colour, -0.3))
        cv.polygon(star_points(c, c * 1.06, size * 0.8, size * 0.35), filled_colour)
        cv.polygon(star_points(c - size * 0.12, c * 0.92, size * 0.3, size * 0.12), WHITE, 0.4)
    return cv.downsample(2)


STAR_COLOURS = {1: (240, 96, 80), 2: (250, 140, 60), 3: (252, 186, 50), 4: (250, 208, 40),
                5: (255, 220, 30)}


def bird(frame, height, colour=(70, 150, 240)):
    """One wing frame (1..8) of the flying bird, 256 wide and the frame's height."""
    w = 256
    cv = Canvas(w * 2, height * 2, alpha=0)
    s = 2
    cy = height * s * 0.55
    phase = math.sin((frame - 1) / 8 * 2 * math.pi)  # wing up (+1) to down (-1)
    wing_tip_y = cy - phase * height * s * 0.45
    body = shade(colour, -0.05)
    dark = shade(colour, -0.35)
    for side in (-1, 1):
        root = (w * s / 2 + side * 20, cy)
        elbow = (w * s / 2 + side * 120, cy - phase * height * s * 0.25 - 6)
        tip = (w * s / 2 + side * 240, wing_tip_y)
        cv.polygon([root, elbow, tip, (elbow[0] + side * 10, elbow[1] + 30), (root[0], cy + 26)], dark)
        cv.polygon([root, elbow, (elbow[0] - side * 10, elbow[1] + 22), (root[0], cy + 18)], colour)
    cv.disc(w * s / 2, cy + 10, 34, body)
    cv.disc(w * s / 2 + 36, cy - 8, 24, body)
    cv.polygon([(w * s / 2 + 56, cy - 14), (w * s / 2 + 80, cy - 4), (w * s / 2 + 56, cy + 2)],
               (255, 180, 60))
    cv.disc(w * s / 2 + 44, cy - 14, 5, (20, 24, 40))
    cv.polygon([(w * s / 2 - 30, cy + 10), (w * s / 2 - 80, cy - 6), (w * s / 2 - 76, cy + 34)], dark)
    return cv.downsample(2)


def letter_button(size=160, opaque=False):
    cv = Canvas(size * 2, size * 2, alpha=0)
    s = size * 2
    cv.rounded_rect(s * 0.04, s * 0.08, s * 0.92, s * 0.9, s * 0.2, (0, 0, 0), 0.18)
    cv.rounded_rect(s * 0.04, s * 0.03, s * 0.92, s * 0.9, s * 0.2, WHITE, 1.0 if opaque else 0.82)
    if not opaque:
        cv.rounded_rect(s * 0.1, s * 0.07, s * 0.8, s * 0.3, s * 0.14, WHITE, 0.25)
    return cv.downsample(2)


def button(width, height, colour, icon=None):
    """A raised rounded button; icon(cv, cx, cy, r) draws on top."""
    cv = Canvas(width * 2, height * 2, alpha=0)
    w, h = width * 2, height * 2
    r = min(w, h) * 0.3
    cv.rounded_rect(0, h * 0.06, w, h * 0.94, r, shade(colour, -0.35))
    cv.vgradient_rect(0, 0, w, h * 0.88, r, [(0, shade(colour, 0.25)), (1, colour)])
    cv.rounded_rect(w * 0.06, h * 0.06, w * 0.88, h * 0.3, r * 0.7, WHITE, 0.18)
    if icon:
        icon(cv, w / 2, h * 0.44, min(w, h) * 0.32)
    return cv.downsample(2)


def round_icon(size, colour, draw):
    cv = Canvas(size * 2, size * 2, alpha=0)
    s = size * 2
    cv.disc(s / 2, s / 2 + s * 0.03, s * 0.47, shade(colour, -0.35))
    cv.disc(s / 2, s / 2, s * 0.46, colour)
    cv.disc(s / 2, s / 2 - s * 0.05, s * 0.38, shade(colour, 0.12), 0.6)
    draw(cv, s / 2, s / 2, s * 0.3)
    return cv.downsample(2)


# ---- pictograms drawn inside icons ----------------------------------------------------------

def draw_bulb(cv, cx, cy, r, colour=(255, 236, 120)):
    cv.disc(cx, cy - r * 0.25, r * 0.62, colour)
    cv.polygon([(cx - r * 0.36, cy + r * 0.1), (cx + r * 0.36, cy + r * 0.1),
                (cx + r * 0.26, cy + r * 0.55), (cx - r * 0.26, cy + r * 0.55)], colour)
    for i in range(3):
        y = cy + r * (0.6 + i * 0.16)
        cv.rounded_rect(cx - r * 0.28, y, r * 0.56, r * 0.1, r * 0.05, (230, 232, 240))
    cv.disc(cx - r * 0.2, cy - r * 0.45, r * 0.16, WHITE, 0.7)


def draw_sparkle(cv, cx, cy, r, colour=WHITE):
    cv.polygon(star_points(cx, cy, r, r * 0.25, 4, -90), colour)


def draw_multi_bulb(cv, cx, cy, r):
    draw_bulb(cv, cx - r * 0.1, cy + r * 0.05, r * 0.9)
    draw_sparkle(cv, cx + r * 0.68, cy - r * 0.62, r * 0.32)
    draw_sparkle(cv, cx + r * 0.8, cy + r * 0.05, r * 0.2)
    draw_sparkle(cv, cx - r * 0.82, cy - r * 0.6, r * 0.22)


def draw_target(cv, cx, cy, r):
    cv.ring(cx, cy, r * 0.78, r * 0.98, WHITE)
    cv.ring(cx, cy, r * 0.42, r * 0.6, WHITE)
    cv.disc(cx, cy, r * 0.2, (255, 90, 90))
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        cv.line(cx + dx * r * 0.9, cy + dy * r * 0.9, cx + dx * r * 1.2, cy + dy * r * 1.2, r * 0.16, WHITE)


def draw_shuffle(cv, cx, cy, r):
    def arrow(y0, y1, head_up):
        prev = None
        for i in range(21):
            t = i / 20
            x = cx - r + 2 * r * t * 0.82
            y = y0 + (y1 - y0) * (3 * t * t - 2 * t * t * t)
            if prev:
                cv.line(prev[0], prev[1], x, y, r * 0.2, WHITE)
            prev = (x, y)
        hx, hy = prev
        cv.polygon([(hx - r * 0.1, hy - r * 0.3), (hx + r * 0.36, hy), (hx - r * 0.1, hy + r * 0.3)], WHITE)
    arrow(cy - r * 0.55, cy + r * 0.55, False)
    arrow(cy + r * 0.55, cy - r * 0.55, True)


def draw_gear(cv, cx, cy, r):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r if (i % 4) in (0, 1) else r * 0.76
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    cv.polygon(pts, WHITE)
    cv.disc(cx, cy, r * 0.34, (120, 130, 170))


def draw_back(cv, cx, cy, r):
    cv.line(cx + r * 0.6, cy, cx - r * 0.45, cy, r * 0.26, WHITE)
    cv.line(cx - r * 0.55, cy, cx - r * 0.05, cy - r * 0.5, r * 0.26, WHITE)
    cv.line(cx - r * 0.55, cy, cx - r * 0.05, cy + r * 0.5, r * 0.26, WHITE)


def draw_close(cv, cx, cy, r):
    for dx in (-1, 1):
        cv.line(cx - r * 0.5, cy - dx * r * 0.5, cx + r * 0.5, cy + dx * r * 0.5, r * 0.28, WHITE)


def draw_play(cv, cx, cy, r):
    cv.polygon([(cx - r * 0.45, cy - r * 0.65), (cx + r * 0.7, cy), (cx - r * 0.45, cy + r * 0.65)], WHITE)


def draw_lock(cv, cx, cy, r, body=(255, 200, 60)):
    cv.ring(cx, cy - r * 0.3, r * 0.36, r * 0.56, (200, 206, 220))
    cv.rounded_rect(cx - r * 0.75, cy - r * 0.2, r * 1.5, r * 1.1, r * 0.2, shade(body, -0.2))
    cv.rounded_rect(cx - r * 0.75, cy - r * 0.25, r * 1.5, r * 1.0, r * 0.2, body)
    cv.disc(cx, cy + r * 0.2, r * 0.16, shade(body, -0.5))
    cv.rounded_rect(cx - r * 0.06, cy + r * 0.2, r * 0.12, r * 0.34, r * 0.05, shade(body, -0.5))


def lock(size=128):
    cv = Canvas(size * 2, size * 2, alpha=0)
    draw_lock(cv, size, size * 1.05, size * 0.8)
    return cv.downsample(2)


def medal(size=128):
    cv = Canvas(size * 2, size * 2, alpha=0)
    s = size * 2
    for side, colour in ((-1, (230, 70, 90)), (1, (60, 120, 230))):
        x0 = s / 2 + side * s * 0.05
        cv.polygon([(x0, s * 0.45), (x0 + side * s * 0.2, s * 0.02), (x0 + side * s * 0.36, s * 0.02),
                    (x0 + side * s * 0.16, s * 0.5)], colour)
    cv.disc(s / 2, s * 0.64, s * 0.33, GOLD_DARK)
    cv.disc(s / 2, s * 0.64, s * 0.28, GOLD)
    cv.polygon(star_points(s / 2, s * 0.65, s * 0.17, s * 0.075), GOLD_LIGHT)
    return cv.downsample(2)


def chest(size=192, open_lid=False):
    cv = Canvas(size * 2, size * 2, alpha=0)
    s = size * 2
    wood, dark, band = (176, 100, 50), (120, 62, 30), GOLD
    x0, x1 = s * 0.1, s * 0.9
    if open_lid:
        cv.glow(s / 2, s * 0.42, s * 0.5, (255, 236, 150), 0.8)
        cv.polygon([(x0, s * 0.42), (x1, s * 0.42), (x1 - s * 0.04, s * 0.12), (x0 + s * 0.04, s * 0.12)], dark)
        for i in range(6):
            cv.disc(s * (0.3 + i * 0.08), s * 0.44 - (i % 2) * s * 0.03, s * 0.06, GOLD)
    else:
        cv.rounded_rect(x0, s * 0.22, x1 - x0, s * 0.3, s * 0.12, wood)
        cv.rounded_rect(x0, s * 0.42, x1 - x0, s * 0.06, 2, dark)
    cv.rounded_rect(x0, s * 0.46, x1 - x0, s * 0.4, s * 0.04, wood)
    for x in (x0 + s * 0.1, x1 - s * 0.16):
        cv.rounded_rect(x, s * (0.46 if open_lid else 0.22), s * 0.06, s * (0.4 if open_lid else 0.64), 3, band)
    cv.rounded_rect(x0, s * 0.8, x1 - x0, s * 0.06, 3, dark)
    cv.rounded_rect(s * 0.44, s * 0.44, s * 0.12, s * 0.14, s * 0.03, band)
    cv.disc(s / 2, s * 0.5, s * 0.02, dark)
    return cv.downsample(2)


def gift_box(colour, size=192, open_lid=False):
    cv = Canvas(size * 2, size * 2, alpha=0)
    s = size * 2
    ribbon = (255, 226, 90)
    cv.rounded_rect(s * 0.14, s * 0.42, s * 0.72, s * 0.5, s * 0.04, colour)
    cv.rounded_rect(s * 0.14, s * 0.42, s * 0.72, s * 0.06, 2, shade(colour, -0.25))
    cv.rounded_rect(s * 0.45, s * 0.42, s * 0.1, s * 0.5, 2, ribbon)
    lid_y = s * 0.16 if open_lid else s * 0.3
    if open_lid:
        cv.glow(s / 2, s * 0.4, s * 0.42, (255, 246, 190), 0.8)
    cv.rounded_rect(s * 0.08, lid_y, s * 0.84, s * 0.14, s * 0.03, shade(colour, 0.12))
    cv.rounded_rect(s * 0.45, lid_y, s * 0.1, s * 0.14, 2, ribbon)
    for side in (-1, 1):
        cv.polygon([(s / 2, lid_y), (s / 2 + side * s * 0.22, lid_y - s * 0.14),
                    (s / 2 + side * s * 0.2, lid_y + s * 0.02)], ribbon)
    cv.disc(s / 2, lid_y, s * 0.05, shade(ribbon, -0.15))
    return cv.downsample(2)


def countdown_button(width=360, height=120):
    def clock(cv, cx, cy, r):
        x = cx - cv.w * 0.3
        cv.ring(x, cy, r * 0.62, r * 0.8, WHITE)
        cv.line(x, cy, x, cy - r * 0.5, r * 0.12, WHITE)
        cv.line(x, cy, x + r * 0.35, cy + r * 0.1, r * 0.12, WHITE)
    return button(width, height, (140, 150, 178), clock)


def ribbon(colour, style, width=512, height=160):
    """The praise banner: an arched band with folded tails; style 1..3 varies arch and tails."""
    cv = Canvas(width * 2, height * 2, alpha=0)
    w, h = width * 2, height * 2
    dark, light = shade(colour, -0.35), shade(colour, 0.22)
    band_top, band_bottom = h * 0.2, h * 0.72
    tail = w * 0.15
    notch = {1: 0.5, 2: 0.0, 3: 0.3}[style]
    arch = {1: 0.0, 2: 0.08, 3: 0.14}[style] * h
    drop = h * 0.14
    for side in (-1, 1):
        x_in = w / 2 + side * (w / 2 - tail * 1.3)
        x_out = w / 2 + side * w / 2
        cv.polygon([(x_in, band_top + drop), (x_out, band_top + drop),
                    (x_out - side * tail * notch, (band_top + band_bottom) / 2 + drop),
                    (x_out, band_bottom + drop), (x_in, band_bottom + drop)], dark)
    x0, x1 = tail * 0.75, w - tail * 0.75
    for x in range(int(x0), int(x1)):
        t = (x + 0.5 - w / 2) / (w / 2)
        bump = arch * (1 - t * t)
        yt, yb = band_top - bump, band_bottom - bump
        for y in range(int(yt), int(yb) + 1):
            cov = min(1.0, y + 1 - yt, yb - y)
            if cov > 0:
                cv.blend(x, y, colour, cov)
        for y in range(int(yt + h * 0.05), int(yt + h * 0.09)):
            cv.blend(x, y, light, 0.6)
        for y in range(int(yb - h * 0.07), int(yb - h * 0.04)):
            cv.blend(x, y, dark, 0.35)
    return cv.downsample(2)


RIBBON_COLOURS = {"blue": (64, 128, 236), "turquois": (32, 190, 190), "green": (76, 180, 70),
                  "orange": (246, 142, 40), "pink": (236, 86, 150)}


def loading_bar(width=420, height=44, fill=False):
    cv = Canvas(width * 2, height * 2, alpha=0)
    w, h = width * 2, height * 2
    if fill:
        cv.vgradient_rect(0, 0, w, h, h / 2, [(0, (255, 214, 90)), (1, (248, 150, 40))])
        cv.rounded_rect(h * 0.3, h * 0.12, w - h * 0.6, h * 0.28, h * 0.14, WHITE, 0.35)
    else:
        cv.rounded_rect(0, 0, w, h, h / 2, (20, 24, 60), 0.55)
    return cv.downsample(2)


def panel(width=480, height=560, colour=(255, 255, 255)):
    cv = Canvas(width * 2, height * 2, alpha=0)
    w, h = width * 2, height * 2
    cv.rounded_rect(0, 12, w, h - 12, 56, (0, 0, 0), 0.22)
    cv.vgradient_rect(0, 0, w, h - 12, 56, [(0, colour), (1, shade(colour, -0.06))])
    return cv.downsample(2)
