"""The fourteen themed backgrounds, the main-menu backdrop and the pack pictures.

Every picture takes its dominant hue from the theme's tint colour for that picture number, so
the list rows tinted with the same colour sit well on it. A picture is a sky gradient, a light
source and a few layered silhouettes of the theme's scenery, drawn from a seeded generator.
"""
import math
import random

from canvas import Canvas, mix, shade

# Tint colours by theme and picture number (the colours the game tints the pack's rows with).
TINTS = {
    1: [(66, 118, 231), (76, 105, 229), (93, 87, 227)],
    2: [(229, 78, 136), (224, 74, 146), (218, 70, 156), (212, 67, 166), (205, 63, 175)],
    3: [(80, 173, 53), (81, 175, 68), (75, 166, 94), (77, 169, 125), (78, 173, 154)],
    4: [(57, 132, 247), (53, 124, 246), (48, 116, 246), (43, 106, 246), (39, 97, 246)],
    5: [(219, 56, 97), (209, 53, 74), (216, 54, 55), (217, 53, 39), (192, 41, 28)],
    6: [(70, 158, 234), (64, 145, 234), (61, 131, 231), (66, 118, 231), (76, 105, 229)],
    7: [(255, 99, 71), (255, 112, 86), (255, 125, 81), (255, 138, 117), (254, 151, 132)],
    8: [(90, 85, 221), (101, 75, 225), (111, 64, 225), (122, 52, 223), (132, 44, 221)],
    9: [(238, 129, 50), (239, 131, 58), (239, 132, 77), (239, 133, 102), (235, 134, 128)],
    10: [(122, 195, 213), (110, 186, 205), (101, 179, 198), (91, 171, 191), (82, 162, 182)],
    11: [(255, 74, 165), (254, 109, 181), (253, 127, 190), (234, 116, 175), (221, 79, 150)],
    12: [(229, 78, 136), (224, 74, 146), (218, 70, 156), (212, 67, 166), (205, 63, 175)],
    13: [(80, 173, 53), (81, 175, 68), (75, 166, 94), (77, 169, 125), (78, 173, 154)],
    14: [(57, 132, 247), (53, 124, 246), (48, 116, 246), (43, 106, 246), (39, 97, 246)],
}

# Folder and file stem of each theme under "Backgrounds/".
FOLDERS = {
    1: ("1.Gun dogumu", "Gundogumu"), 2: ("2.Gokyuzu", "Gokyuzu"), 3: ("3.Orman", "Orman"),
    4: ("4.Okyanus", "Okyanus"), 5: ("5.Bozkir", "Bozkir"), 6: ("6.Kutup", "Kutup"),
    7: ("7.Sahil", "Sahil"), 8: ("8.Dag", "Dag"), 9: ("9.Bogaz", "Bogaz"), 10: ("10.Gol", "Gol"),
    11: ("11.Col", "Col"), 12: ("12.Cayir", "Cayir"), 13: ("13.Tepe", "Tepe"),
    14: ("14.Tropikal", "Tropikal"),
}

WARM = (255, 196, 140)
WHITE = (255, 255, 255)


class Wave:
    """Smooth 1-D noise: a sum of sines with seeded phases and frequencies."""

    def __init__(self, rnd, base_freq, octaves=4, amplitude=1.0):
        self.terms = []
        f, a = base_freq, amplitude
        for _ in range(octaves):
            self.terms.append((f * rnd.uniform(0.8, 1.25), rnd.uniform(0, 2 * math.pi), a))
            f *= 2.1
            a *= 0.5

    def __call__(self, x):
        return sum(a * math.sin(x * f + p) for f, p, a in self.terms)


def sky(cv, tint, horizon, warmth=0.45, top_dark=-0.45):
    top = shade(tint, top_dark)
    low = shade(mix(tint, WARM, warmth), 0.25)
    cv.vgradient([(0, top), (0.55, tint), (1, low)], 0, int(horizon) + 1)


def stars(cv, rnd, count, ymax, a=0.8):
    for _ in range(count):
        x, y = rnd.uniform(0, cv.w), rnd.uniform(0, ymax)
        cv.disc(x, y, rnd.uniform(0.6, 1.6), WHITE, a * rnd.uniform(0.3, 1.0))


def cloud(cv, rnd, cx, cy, size, colour=WHITE, a=0.85):
    puffs = [(cx + rnd.uniform(-1.4, 1.4) * size, cy + rnd.uniform(-0.25, 0.15) * size,
              size * rnd.uniform(0.45, 0.8)) for _ in range(6)]
    base = shade(colour, -0.08)
    for x, y, r in puffs:
        cv.disc(x, y + r * 0.12, r, base, a)
    for x, y, r in puffs:
        cv.disc(x, y, r * 0.92, colour, a)
    cv.rounded_rect(cx - 1.6 * size, cy, 3.2 * size, size * 0.55, size * 0.27, colour, a)


def layers(cv, rnd, tint, y_first, y_last, count, freq, amp, haze, dark_last=-0.55, sharp=False):
    """Mountain-like ridges from far (light, hazy) to near (dark)."""
    for i in range(count):
        t = i / max(1, count - 1)
        y = y_first + (y_last - y_first) * t
        colour = mix(shade(mix(tint, haze, 0.55), 0.15), shade(tint, dark_last), t)
        w = Wave(rnd, freq * (1 + t), 4, amp * (1 - 0.4 * t))
        if sharp:
            cv.silhouette(lambda x, w=w, y=y: y - abs(w(x)) * 1.6 + amp * 0.4, colour)
        else:
            cv.silhouette(lambda x, w=w, y=y: y + w(x), colour)


def pine(cv, x, base, height, colour):
    width = height * 0.42
    cv.polygon([(x - width * 0.08, base), (x + width * 0.08, base),
                (x + width * 0.08, base - height * 0.2), (x - width * 0.08, base - height * 0.2)],
               shade(colour, -0.3))
    for k in range(3):
        yb = base - height * (0.15 + k * 0.25)
        wk = width * (1 - k * 0.25)
        cv.polygon([(x - wk / 2, yb), (x + wk / 2, yb), (x, yb - height * 0.45)], colour)


def palm(cv, x, base, height, colour, lean=1):
    top = (x + lean * height * 0.25, base - height)
    for i in range(12):
        t0, t1 = i / 12, (i + 1) / 12
        bend = lambda t: (x + lean * height * 0.25 * t * t, base - height * t)
        (ax, ay), (bx, by) = bend(t0), bend(t1)
        cv.line(ax, ay, bx, by, height * (0.07 - 0.03 * t0), colour)
    for ang in (-160, -125, -95, -60, -25, 10, 200):
        a = math.radians(ang)
        length = height * 0.5
        pts = []
        for s in range(9):
            t = s / 8
            px = top[0] + math.cos(a) * length * t
            py = top[1] + math.sin(a) * length * t + (length * 0.35) * t * t
            pts.append((px, py))
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            cv.line(ax, ay, bx, by, height * 0.05, colour)


def water(cv, rnd, tint, y0, deep=-0.45, glint=None):
    cv.vgradient([(0, shade(tint, 0.15)), (1, shade(tint, deep))], int(y0), cv.h)
    for i in range(70):
        y = y0 + (cv.h - y0) * (i / 70) ** 1.6 + rnd.uniform(0, 6)
        x = rnd.uniform(-40, cv.w)
        length = rnd.uniform(30, 140) * (0.4 + (y - y0) / (cv.h - y0))
        cv.span(int(y), x, x + length, WHITE, rnd.uniform(0.08, 0.2))
    if glint is not None:
        for i in range(26):
            y = y0 + 4 + i * 9 * (1 + i / 30)
            half = 60 * (1 - i / 30) + rnd.uniform(-12, 12)
            cv.span(int(y), glint - half, glint + half, (255, 236, 190), 0.35 * (1 - i / 28))


# ---- the themes ----------------------------------------------------------------------------

def sunrise(cv, rnd, tint, k):
    horizon = cv.h * 0.62
    sky(cv, tint, horizon, warmth=0.8)
    stars(cv, rnd, 40, cv.h * 0.3, 0.5)
    sun_y = horizon - 40 - k * 55
    cv.glow(cv.w * 0.5, sun_y, 330, (255, 210, 150), 0.55)
    cv.disc(cv.w * 0.5, sun_y, 70, (255, 233, 170))
    cloud(cv, rnd, cv.w * 0.25, cv.h * 0.22, 38, (255, 220, 230), 0.55)
    cloud(cv, rnd, cv.w * 0.78, cv.h * 0.34, 30, (255, 215, 200), 0.5)
    layers(cv, rnd, tint, horizon - 30, cv.h * 0.8, 4, 0.008, 38, WARM)
    cv.vgradient([(0, shade(tint, -0.55)), (1, shade(tint, -0.7))], int(cv.h * 0.88), cv.h)


def gokyuzu(cv, rnd, tint, k):
    sky(cv, tint, cv.h, warmth=0.35, top_dark=-0.3)
    cv.glow(cv.w * (0.2 + 0.15 * k), cv.h * 0.18, 240, (255, 240, 220), 0.5)
    cv.disc(cv.w * (0.2 + 0.15 * k), cv.h * 0.18, 46, (255, 246, 230))
    for i in range(9):
        y = cv.h * (0.1 + i * 0.1) + rnd.uniform(-20, 20)
        x = rnd.uniform(0, cv.w)
        size = 30 + i * 7
        cloud(cv, rnd, x, y, size, mix(WHITE, tint, 0.12 - i * 0.01), 0.55 + i * 0.045)
    cv.silhouette(lambda x: cv.h * 0.9 + 12 * math.sin(x * 0.02 + k), shade(WHITE, -0.05), 0.95)


def orman(cv, rnd, tint, k):
    horizon = cv.h * 0.5
    sky(cv, tint, cv.h, warmth=0.25, top_dark=-0.25)
    cv.glow(cv.w * 0.7, cv.h * 0.2, 300, (255, 250, 210), 0.45)
    for i in range(5):
        t = i / 4
        base = horizon + 90 + t * cv.h * 0.35
        colour = mix(shade(mix(tint, WHITE, 0.5), 0.0), shade(tint, -0.65), t)
        cv.silhouette(lambda x, b=base: b + 8 * math.sin(x * 0.03 + i), colour)
        count = int(14 - i * 2)
        for j in range(count):
            x = (j + rnd.uniform(-0.3, 0.3)) * cv.w / (count - 1)
            pine(cv, x, base + 8, rnd.uniform(110, 170) * (1 + t * 1.4), colour)


def okyanus(cv, rnd, tint, k):
    horizon = cv.h * 0.52
    sky(cv, tint, horizon, warmth=0.5, top_dark=-0.35)
    sun_x = cv.w * (0.25 + 0.12 * k)
    cv.glow(sun_x, horizon - 80, 260, (255, 230, 180), 0.5)
    cv.disc(sun_x, horizon - 80, 48, (255, 240, 200))
    cloud(cv, rnd, cv.w * 0.7, cv.h * 0.18, 34, WHITE, 0.6)
    cloud(cv, rnd, cv.w * 0.2, cv.h * 0.3, 26, WHITE, 0.5)
    island = Wave(rnd, 0.02, 3, 8)
    ix = rnd.uniform(0.55, 0.85) * cv.w
    cv.silhouette(lambda x: horizon - max(0, 40 - abs(x - ix) * 0.35) + island(x) * 0.2
                  if abs(x - ix) < 120 else horizon + 2, shade(tint, -0.35))
    water(cv, rnd, tint, horizon, glint=sun_x)


def bozkir(cv, rnd, tint, k):
    horizon = cv.h * 0.6
    sky(cv, tint, horizon, warmth=0.7, top_dark=-0.4)
    cv.glow(cv.w * 0.3, horizon - 160, 260, (255, 214, 150), 0.5)
    cv.disc(cv.w * 0.3, horizon - 160, 52, (255, 228, 170))
    for i in range(4):
        t = i / 3
        colour = mix(shade(mix(tint, WARM, 0.5), 0.1), shade(tint, -0.5), t)
        top = horizon - 150 + t * 220
        mesas = [(rnd.uniform(0, cv.w), rnd.uniform(50, 110) * (1 + t)) for _ in range(3)]
        rough = Wave(rnd, 0.05, 3, 3)

        def ground(x, mesas=mesas, top=top, rough=rough):
            y = top + 130
            for c, half in mesas:
                d = abs(x - c)
                if d < half:
                    y = min(y, top + rough(x))
                elif d < half + 90:
                    y = min(y, top + (d - half) * 1.45 + rough(x))
            return y
        cv.silhouette(ground, colour)
        cv.silhouette(lambda x, g=ground: g(x) + 26, shade(colour, -0.1), 0.45,
                      bottom=int(top + 150))
    cv.vgradient([(0, shade(tint, -0.5)), (1, shade(tint, -0.7))], int(cv.h * 0.9), cv.h)


def kutup(cv, rnd, tint, k):
    horizon = cv.h * 0.6
    sky(cv, tint, horizon, warmth=0.1, top_dark=-0.55)
    stars(cv, rnd, 70, cv.h * 0.45)
    for b in range(3):
        y = cv.h * (0.15 + b * 0.07)
        for x in range(0, cv.w, 6):
            cv.glow(x, y + 40 * math.sin(x * 0.012 + b + k), 46, (140, 255, 200), 0.05)
    peaks = Wave(rnd, 0.01, 4, 60)
    for i in range(3):
        t = i / 2
        base = horizon - 80 + t * 140
        colour = mix(shade(tint, 0.55), shade(tint, 0.2), t)
        w = Wave(rnd, 0.012 * (1 + t), 4, 70)
        cv.silhouette(lambda x, w=w, b=base: b - abs(w(x)) * 1.3, colour)
        cv.silhouette(lambda x, w=w, b=base: b - abs(w(x)) * 1.3 + 30 + peaks(x) * 0.1,
                      shade(colour, -0.12))
    cv.vgradient([(0, shade(tint, 0.75)), (1, shade(tint, 0.5))], int(cv.h * 0.82), cv.h)
    for _ in range(90):
        cv.disc(rnd.uniform(0, cv.w), rnd.uniform(0, cv.h), rnd.uniform(1, 3), WHITE, 0.7)


def sahil(cv, rnd, tint, k):
    horizon = cv.h * 0.5
    sky(cv, tint, horizon, warmth=0.6, top_dark=-0.35)
    sun_x = cv.w * 0.62
    cv.glow(sun_x, horizon - 30 - 20 * k, 280, (255, 226, 170), 0.55)
    cv.disc(sun_x, horizon - 30 - 20 * k, 64, (255, 236, 190))
    cloud(cv, rnd, cv.w * 0.2, cv.h * 0.2, 30, (255, 230, 220), 0.5)
    water(cv, rnd, shade(mix(tint, (40, 120, 200), 0.6), 0.0), horizon, glint=sun_x)
    sand = (246, 214, 170)
    cv.silhouette(lambda x: cv.h * 0.74 + 30 * math.sin(x * 0.006 + k) - x * 0.06,
                  shade(mix(sand, tint, 0.2), -0.05))
    cv.silhouette(lambda x: cv.h * 0.8 + 20 * math.sin(x * 0.01 + k * 2), mix(sand, tint, 0.12))
    palm(cv, cv.w * 0.14, cv.h * 0.86, 330, shade(tint, -0.7), lean=1)
    palm(cv, cv.w * 0.9, cv.h * 0.9, 260, shade(tint, -0.7), lean=-1)


def dag(cv, rnd, tint, k):
    horizon = cv.h * 0.62
    sky(cv, tint, horizon, warmth=0.35, top_dark=-0.55)
    stars(cv, rnd, 80, cv.h * 0.4)
    mx = cv.w * (0.2 + 0.12 * k)
    cv.glow(mx, cv.h * 0.16, 160, (255, 245, 230), 0.4)
    cv.disc(mx, cv.h * 0.16, 40, (255, 250, 235))
    cv.disc(mx + 14, cv.h * 0.16 - 8, 36, shade(tint, -0.45), 0.85)
    layers(cv, rnd, tint, horizon - 120, cv.h * 0.86, 5, 0.006, 70, WHITE, sharp=True)


def bogaz(cv, rnd, tint, k):
    horizon = cv.h * 0.6
    sky(cv, tint, horizon, warmth=0.7, top_dark=-0.35)
    cv.glow(cv.w * 0.5, horizon - 20, 320, (255, 220, 160), 0.6)
    cv.disc(cv.w * 0.5, horizon - 20, 60, (255, 236, 190))
    hills = Wave(rnd, 0.01, 3, 25)
    cv.silhouette(lambda x: horizon - 40 + hills(x), shade(tint, -0.3))
    city = [rnd.uniform(20, 90) for _ in range(cv.w // 18 + 2)]
    cv.silhouette(lambda x: horizon - city[int(x) // 18] if (x < cv.w * 0.3 or x > cv.w * 0.72)
                  else horizon, shade(tint, -0.45))
    water(cv, rnd, shade(tint, -0.1), horizon, glint=cv.w * 0.5)
    deck = horizon + 90
    dark = shade(tint, -0.72)
    towers = (cv.w * 0.22, cv.w * 0.78)
    for tx in towers:
        cv.polygon([(tx - 10, deck + 30), (tx + 10, deck + 30), (tx + 7, deck - 260),
                    (tx - 7, deck - 260)], dark)
        cv.polygon([(tx - 12, deck - 190), (tx + 12, deck - 190), (tx + 12, deck - 180),
                    (tx - 12, deck - 180)], dark)
    cv.polygon([(-10, deck), (cv.w + 10, deck), (cv.w + 10, deck + 14), (-10, deck + 14)], dark)

    def cable(x):
        a, b = towers
        if x < a:
            t = (a - x) / a
            return deck - 255 + 230 * t * (2 - t) if False else deck - 255 + (255 - 10) * (t ** 0.7)
        if x > b:
            t = (x - b) / (cv.w - b)
            return deck - 255 + (255 - 10) * (t ** 0.7)
        m = (x - (a + b) / 2) / ((b - a) / 2)
        return deck - 20 - 235 * m * m
    prev = None
    for x in range(0, cv.w + 6, 6):
        y = cable(x)
        if prev:
            cv.line(prev[0], prev[1], x, y, 3, dark)
        if x % 24 == 0 and y < deck - 6:
            cv.line(x, y, x, deck, 1.2, dark, 0.8)
        prev = (x, y)


def gol(cv, rnd, tint, k):
    horizon = cv.h * 0.55
    sky(cv, tint, horizon, warmth=0.3, top_dark=-0.3)
    cloud(cv, rnd, cv.w * 0.3, cv.h * 0.17, 36, WHITE, 0.6)
    cloud(cv, rnd, cv.w * 0.8, cv.h * 0.27, 28, WHITE, 0.5)
    ridges = []
    for i in range(3):
        t = i / 2
        w = Wave(rnd, 0.008 * (1 + t), 4, 40 - t * 10)
        colour = mix(shade(mix(tint, WHITE, 0.35), 0.0), shade(mix(tint, (60, 140, 70), 0.5), -0.35), t)
        base = horizon - 70 + t * 40
        ridges.append((w, base, colour))
        cv.silhouette(lambda x, w=w, b=base: b - abs(w(x)) * 1.2, colour, bottom=int(horizon))
    water(cv, rnd, shade(tint, -0.05), horizon)
    for w, base, colour in ridges:
        reflected = lambda x, w=w, b=base: 2 * horizon - (b - abs(w(x)) * 1.2)
        for x in range(cv.w):
            bottom = int(min(cv.h, reflected(x + 0.5)))
            for y in range(int(horizon), bottom):
                cv.blend(x, y, colour, 0.18)
    reed = shade(tint, -0.7)
    for i in range(40):
        x = rnd.uniform(0, cv.w * 0.35) if i % 2 else rnd.uniform(cv.w * 0.7, cv.w)
        h = rnd.uniform(60, 160)
        cv.line(x, cv.h + 5, x + rnd.uniform(-14, 14), cv.h - h, 3, reed)


def col(cv, rnd, tint, k):
    horizon = cv.h * 0.55
    sky(cv, tint, horizon, warmth=0.6, top_dark=-0.35)
    sx = cv.w * (0.7 - 0.08 * k)
    cv.glow(sx, horizon - 120, 300, (255, 224, 170), 0.55)
    cv.disc(sx, horizon - 120, 80, (255, 232, 180))
    sand = (250, 200, 150)
    for i in range(5):
        t = i / 4
        colour = mix(shade(mix(sand, tint, 0.45), 0.1), shade(mix(sand, tint, 0.55), -0.35), t)
        phase, freq = rnd.uniform(0, 6), 0.006 + 0.003 * t
        base = horizon - 20 + t * cv.h * 0.38
        cv.silhouette(lambda x, p=phase, f=freq, b=base: b - 45 * math.sin(x * f + p) ** 2, colour)
    dark = shade(tint, -0.7)
    for cx, h in ((cv.w * 0.2, 200), (cv.w * 0.84, 150)):
        base = cv.h * 0.94
        cv.rounded_rect(cx - 14, base - h, 28, h, 14, dark)
        cv.rounded_rect(cx - 58, base - h * 0.62, 20, h * 0.32, 10, dark)
        cv.rounded_rect(cx - 58, base - h * 0.38, 56, 18, 9, dark)
        cv.rounded_rect(cx + 38, base - h * 0.78, 20, h * 0.3, 10, dark)
        cv.rounded_rect(cx + 2, base - h * 0.56, 56, 18, 9, dark)


def cayir(cv, rnd, tint, k):
    horizon = cv.h * 0.56
    sky(cv, tint, horizon, warmth=0.4, top_dark=-0.3)
    cv.glow(cv.w * 0.25, cv.h * 0.2, 240, (255, 240, 210), 0.45)
    cv.disc(cv.w * 0.25, cv.h * 0.2, 44, (255, 246, 222))
    cloud(cv, rnd, cv.w * 0.72, cv.h * 0.16, 32, WHITE, 0.55)
    grass = (120, 196, 84)
    for i in range(4):
        t = i / 3
        colour = mix(shade(mix(grass, tint, 0.25), 0.2), shade(mix(grass, tint, 0.15), -0.35), t)
        w = Wave(rnd, 0.005, 3, 26)
        base = horizon + t * cv.h * 0.3
        cv.silhouette(lambda x, w=w, b=base: b + w(x), colour)
    petals = [WHITE, (255, 230, 120), shade(tint, 0.35), (255, 170, 200)]
    for _ in range(260):
        y = rnd.uniform(horizon + 40, cv.h)
        size = 1.5 + 6 * (y - horizon) / (cv.h - horizon)
        cv.disc(rnd.uniform(0, cv.w), y, size, rnd.choice(petals), 0.9)
    for _ in range(120):
        x, y = rnd.uniform(0, cv.w), rnd.uniform(cv.h * 0.85, cv.h + 10)
        cv.line(x, y, x + rnd.uniform(-8, 8), y - rnd.uniform(20, 50), 2.5, shade(grass, -0.45), 0.8)


def tepe(cv, rnd, tint, k):
    horizon = cv.h * 0.58
    sky(cv, tint, cv.h, warmth=0.3, top_dark=-0.25)
    cv.glow(cv.w * 0.8, cv.h * 0.15, 240, (255, 250, 220), 0.5)
    cloud(cv, rnd, cv.w * 0.3, cv.h * 0.2, 40, WHITE, 0.7)
    cloud(cv, rnd, cv.w * 0.85, cv.h * 0.32, 28, WHITE, 0.6)
    for i in range(4):
        t = i / 3
        colour = mix(shade(tint, 0.35), shade(tint, -0.45), t)
        phase = rnd.uniform(0, 6)
        base = horizon - 60 + t * cv.h * 0.3
        top = lambda x, p=phase, b=base, t=t: b - 70 * math.sin(x * (0.005 + 0.002 * t) + p)
        cv.silhouette(top, colour)
        for _ in range(3 - i // 2):
            x = rnd.uniform(0.1, 0.9) * cv.w
            y = top(x) + 6
            cv.line(x, y, x, y - 34 - 10 * t, 6, shade(colour, -0.45))
            cv.disc(x, y - 44 - 12 * t, 18 + 6 * t, shade(colour, -0.2))


def tropikal(cv, rnd, tint, k):
    horizon = cv.h * 0.55
    sky(cv, tint, horizon, warmth=0.4, top_dark=-0.3)
    cv.glow(cv.w * 0.72, cv.h * 0.2, 260, (255, 246, 210), 0.55)
    cv.disc(cv.w * 0.72, cv.h * 0.2, 50, (255, 248, 220))
    cloud(cv, rnd, cv.w * 0.25, cv.h * 0.16, 34, WHITE, 0.6)
    water(cv, rnd, shade(mix(tint, (40, 200, 200), 0.5), 0.05), horizon, glint=cv.w * 0.72)
    cx = cv.w * (0.35 + 0.06 * k)
    cv.silhouette(lambda x: horizon + 34 - 58 * math.exp(-((x - cx) / 110) ** 2),
                  (240, 214, 160), bottom=int(horizon + 40))
    green = shade(mix(tint, (30, 150, 80), 0.7), -0.45)
    palm(cv, cx - 30, horizon + 30, 220, green, lean=-1)
    palm(cv, cx + 40, horizon + 30, 260, green, lean=1)
    leaf = shade(mix(tint, (30, 150, 80), 0.7), -0.6)
    for side in (-1, 1):
        bx = 0 if side < 0 else cv.w
        for i in range(7):
            a = math.radians(-70 + i * 22)
            length = 260
            ex = bx - side * math.cos(a) * length * 0.8
            ey = cv.h - 40 + math.sin(a) * length * 0.8
            cv.line(bx, cv.h + 10, ex, ey, 26, leaf)


THEMES = {1: sunrise, 2: gokyuzu, 3: orman, 4: okyanus, 5: bozkir, 6: kutup, 7: sahil, 8: dag,
          9: bogaz, 10: gol, 11: col, 12: cayir, 13: tepe, 14: tropikal}


def background(theme, k, width=540, height=960):
    tint = TINTS[theme][k - 1]
    cv = Canvas(width, height, tint)
    THEMES[theme](cv, random.Random(theme * 100 + k), tint, k)
    return cv


def main_backdrop(width=540, height=960):
    """The main menu's picture: a calm night-blue sky with soft lights and a rising moon."""
    tint = (70, 96, 210)
    cv = Canvas(width, height, tint)
    rnd = random.Random(7)
    cv.vgradient([(0, (22, 26, 74)), (0.5, (58, 70, 170)), (1, (150, 110, 200))])
    stars(cv, rnd, 140, height * 0.7)
    for _ in range(16):
        cv.glow(rnd.uniform(0, width), rnd.uniform(0, height), rnd.uniform(40, 110),
                rnd.choice([(255, 190, 240), (160, 200, 255), (255, 230, 180)]), 0.18)
    cv.glow(width * 0.5, height * 0.3, 220, (255, 240, 220), 0.35)
    cv.disc(width * 0.5, height * 0.3, 60, (255, 246, 230))
    layers(cv, rnd, (80, 70, 180), height * 0.72, height * 0.92, 3, 0.007, 30, (200, 170, 255))
    return cv


def pack_picture(theme, size=256):
    """The pack row's picture: the theme's first scene, cropped square with rounded corners."""
    full = background(theme, 1, 540, 960)
    cv = Canvas(size, size, alpha=0)
    # Crop the lower middle square (horizon and scenery) and scale it by box filtering.
    crop = 540
    oy = 960 - crop - 140
    step = crop / size
    for y in range(size):
        for x in range(size):
            acc = [0, 0, 0]
            n = 0
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    px = int((x + sx) * step)
                    py = int(oy + (y + sy) * step)
                    i = (py * 540 + px) * 4
                    acc[0] += full.px[i]
                    acc[1] += full.px[i + 1]
                    acc[2] += full.px[i + 2]
                    n += 1
            j = (y * size + x) * 4
            cv.px[j:j + 4] = bytes((acc[0] // n, acc[1] // n, acc[2] // n, 255))
    cv.mask_rounded(size * 0.16)
    return cv
