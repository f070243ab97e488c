"""A small anti-aliased rasteriser: gradients, circles, polygons, silhouettes and glows.

Coordinates are pixels with y down; colours are (r, g, b) tuples of 0..255 and an alpha 0..1.
Everything is drawn by coverage, so edges are smooth without supersampling the whole picture.
"""
import math


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(c, f):
    """f < 0 darkens toward black, f > 0 lightens toward white."""
    return mix(c, (0, 0, 0), -f) if f < 0 else mix(c, (255, 255, 255), f)


class Canvas:
    def __init__(self, width, height, fill=(0, 0, 0), alpha=1.0):
        self.w, self.h = width, height
        a = int(round(alpha * 255))
        self.px = bytearray(bytes((fill[0], fill[1], fill[2], a)) * (width * height))

    # ---- single pixels -------------------------------------------------------------------
    def blend(self, x, y, c, a):
        if a <= 0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        i = (y * self.w + x) * 4
        p = self.px
        if a >= 1:
            p[i], p[i + 1], p[i + 2], p[i + 3] = c[0], c[1], c[2], 255
            return
        da = p[i + 3] / 255.0
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        for k in range(3):
            p[i + k] = int((c[k] * a + p[i + k] * da * (1 - a)) / oa + 0.5)
        p[i + 3] = int(oa * 255 + 0.5)

    def span(self, y, x0, x1, c, a=1.0):
        """Fills row y between fractional x0 and x1 with partial coverage at both ends."""
        if y < 0 or y >= self.h or x1 <= x0:
            return
        x0 = max(0.0, x0)
        x1 = min(float(self.w), x1)
        if x1 <= x0:
            return
        ix0, ix1 = int(x0), int(math.ceil(x1)) - 1
        if ix0 == ix1:
            self.blend(ix0, y, c, a * (x1 - x0))
            return
        self.blend(ix0, y, c, a * (ix0 + 1 - x0))
        self.blend(ix1, y, c, a * (x1 - ix1))
        if ix1 - ix0 > 1:
            if a >= 1:
                i0 = (y * self.w + ix0 + 1) * 4
                n = ix1 - ix0 - 1
                self.px[i0:i0 + n * 4] = bytes((c[0], c[1], c[2], 255)) * n
            else:
                for x in range(ix0 + 1, ix1):
                    self.blend(x, y, c, a)

    # ---- fills ---------------------------------------------------------------------------
    def vgradient(self, stops, y0=0, y1=None):
        """stops: list of (t, colour) with t in 0..1 from y0 to y1."""
        y1 = self.h if y1 is None else y1
        for y in range(max(0, y0), min(self.h, y1)):
            t = (y - y0) / max(1, (y1 - y0 - 1))
            self.span(y, 0, self.w, gradient_at(stops, t))

    def disc(self, cx, cy, r, c, a=1.0):
        """A solid disc with per-pixel coverage (exact alpha, no overdraw)."""
        for y in range(max(0, int(cy - r - 1)), min(self.h, int(cy + r + 2))):
            dy = y + 0.5 - cy
            if abs(dy) > r + 1:
                continue
            hw = math.sqrt(max(0.0, r * r - dy * dy))
            for x in range(max(0, int(cx - hw - 2)), min(self.w, int(cx + hw + 2))):
                d = math.hypot(x + 0.5 - cx, dy)
                cov = r - d + 0.5
                if cov > 0:
                    self.blend(x, y, c, a * min(1.0, cov))

    def glow(self, cx, cy, r, c, a=1.0, power=2.0):
        for y in range(max(0, int(cy - r)), min(self.h, int(cy + r + 1))):
            dy = y + 0.5 - cy
            hw = math.sqrt(max(0.0, r * r - dy * dy))
            for x in range(max(0, int(cx - hw)), min(self.w, int(cx + hw + 1))):
                d = math.hypot(x + 0.5 - cx, dy) / r
                if d < 1:
                    self.blend(x, y, c, a * (1 - d) ** power)

    def polygon(self, pts, c, a=1.0):
        """Even-odd fill with four sub-scanlines per row and exact horizontal coverage."""
        ys = [p[1] for p in pts]
        ymin, ymax = max(0, int(min(ys))), min(self.h - 1, int(math.ceil(max(ys))))
        edges = [(pts[i], pts[(i + 1) % len(pts)]) for i in range(len(pts))]
        for y in range(ymin, ymax + 1):
            cover = {}
            for sub in range(4):
                sy = y + 0.125 + sub * 0.25
                xs = []
                for (x0, y0), (x1, y1) in edges:
                    if (y0 <= sy < y1) or (y1 <= sy < y0):
                        xs.append(x0 + (sy - y0) * (x1 - x0) / (y1 - y0))
                xs.sort()
                for k in range(0, len(xs) - 1, 2):
                    _accumulate(cover, xs[k], xs[k + 1], 0.25)
            for x, v in cover.items():
                if 0 <= x < self.w:
                    self.blend(x, y, c, a * min(1.0, v))

    def silhouette(self, top, c, a=1.0, bottom=None):
        """Fills below the curve y = top(x) (evaluated at pixel centres) down to bottom."""
        bottom = self.h if bottom is None else bottom
        tops = [top(x + 0.5) for x in range(self.w)]
        solid = bytes((c[0], c[1], c[2], 255))
        for x, t in enumerate(tops):
            iy = int(math.floor(t))
            if 0 <= iy < bottom:
                self.blend(x, iy, c, a * (iy + 1 - t))
        for y in range(max(0, int(min(tops))), min(self.h, bottom)):
            x = 0
            row = y * self.w
            while x < self.w:
                if tops[x] >= y:
                    x += 1
                    continue
                x0 = x
                while x < self.w and tops[x] < y:
                    x += 1
                if a >= 1:
                    self.px[(row + x0) * 4:(row + x) * 4] = solid * (x - x0)
                else:
                    for xx in range(x0, x):
                        self.blend(xx, y, c, a)

    def rounded_rect(self, x, y, w, h, r, c, a=1.0):
        r = min(r, w / 2, h / 2)
        for py in range(max(0, int(y)), min(self.h, int(math.ceil(y + h)))):
            cy = py + 0.5
            if cy < y + r:
                dy = y + r - cy
            elif cy > y + h - r:
                dy = cy - (y + h - r)
            else:
                dy = 0
            inset = r - math.sqrt(max(0.0, r * r - dy * dy)) if dy > 0 else 0
            cov_v = min(1.0, y + h - py, py + 1 - y) if (py < y or py + 1 > y + h) else 1.0
            self.span(py, x + inset, x + w - inset, c, a * max(0.0, cov_v))

    def vgradient_rect(self, x, y, w, h, r, stops, a=1.0):
        for py in range(max(0, int(y)), min(self.h, int(math.ceil(y + h)))):
            t = (py - y) / max(1.0, h - 1)
            cy = py + 0.5
            dy = (y + r - cy) if cy < y + r else (cy - (y + h - r)) if cy > y + h - r else 0
            inset = r - math.sqrt(max(0.0, r * r - dy * dy)) if dy > 0 else 0
            self.span(py, x + inset, x + w - inset, gradient_at(stops, t), a)

    def ring(self, cx, cy, r0, r1, c, a=1.0):
        for y in range(max(0, int(cy - r1 - 1)), min(self.h, int(cy + r1 + 2))):
            for x in range(max(0, int(cx - r1 - 1)), min(self.w, int(cx + r1 + 2))):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                cov = min(r1 - d + 0.5, d - r0 + 0.5)
                if cov > 0:
                    self.blend(x, y, c, a * min(1.0, cov))

    def line(self, x0, y0, x1, y1, width, c, a=1.0):
        """A thick segment with round caps."""
        hw = width / 2
        minx, maxx = int(min(x0, x1) - hw - 1), int(max(x0, x1) + hw + 2)
        miny, maxy = int(min(y0, y1) - hw - 1), int(max(y0, y1) + hw + 2)
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy or 1e-9
        for y in range(max(0, miny), min(self.h, maxy)):
            for x in range(max(0, minx), min(self.w, maxx)):
                px, py = x + 0.5 - x0, y + 0.5 - y0
                t = max(0.0, min(1.0, (px * dx + py * dy) / ll))
                d = math.hypot(px - t * dx, py - t * dy)
                cov = hw - d + 0.5
                if cov > 0:
                    self.blend(x, y, c, a * min(1.0, cov))

    # ---- composition ---------------------------------------------------------------------
    def paste(self, other, ox, oy, alpha=1.0):
        for y in range(other.h):
            ty = y + oy
            if ty < 0 or ty >= self.h:
                continue
            for x in range(other.w):
                i = (y * other.w + x) * 4
                a = other.px[i + 3] / 255.0 * alpha
                if a > 0:
                    self.blend(x + ox, ty, (other.px[i], other.px[i + 1], other.px[i + 2]), a)

    def mask_rounded(self, r):
        """Makes the corners outside a rounded rectangle of the whole canvas transparent."""
        for y in range(self.h):
            for x in range(self.w):
                cx = min(max(x + 0.5, r), self.w - r)
                cy = min(max(y + 0.5, r), self.h - r)
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                cov = max(0.0, min(1.0, r - d + 0.5))
                if cov < 1:
                    i = (y * self.w + x) * 4 + 3
                    self.px[i] = int(self.px[i] * cov + 0.5)

    def downsample(self, factor):
        """Box-filters the canvas down by an integer factor (used for small, crisp icons)."""
        out = Canvas(self.w // factor, self.h // factor, alpha=0)
        n = factor * factor
        for y in range(out.h):
            for x in range(out.w):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(factor):
                    for sx in range(factor):
                        i = ((y * factor + sy) * self.w + x * factor + sx) * 4
                        a = self.px[i + 3]
                        acc[0] += self.px[i] * a
                        acc[1] += self.px[i + 1] * a
                        acc[2] += self.px[i + 2] * a
                        acc[3] += a
                j = (y * out.w + x) * 4
                if acc[3] > 0:
                    out.px[j] = int(acc[0] / acc[3] + 0.5)
                    out.px[j + 1] = int(acc[1] / acc[3] + 0.5)
                    out.px[j + 2] = int(acc[2] / acc[3] + 0.5)
                out.px[j + 3] = int(acc[3] / n + 0.5)
        return out


def _accumulate(cover, x0, x1, weight):
    if x1 <= x0:
        return
    ix0, ix1 = int(math.floor(x0)), int(math.floor(x1))
    if ix0 == ix1:
        cover[ix0] = cover.get(ix0, 0) + weight * (x1 - x0)
        return
    cover[ix0] = cover.get(ix0, 0) + weight * (ix0 + 1 - x0)
    for x in range(ix0 + 1, ix1):
        cover[x] = cover.get(x, 0) + weight
    cover[ix1] = cover.get(ix1, 0) + weight * (x1 - ix1)


def gradient_at(stops, t):
    t = max(0.0, min(1.0, t))
    for i in range(len(stops) - 1):
        t0, c0 = stops[i]
        t1, c1 = stops[i + 1]
        if t <= t1:
            return mix(c0, c1, 0 if t1 == t0 else (t - t0) / (t1 - t0))
    return stops[-1][1]
