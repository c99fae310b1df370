"""The drawing surface: colour helpers, fonts, a supersampled RGBA canvas with masks,
gradients and text, and mask arithmetic."""

from __future__ import annotations

import contextlib
import contextvars
import copy
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4  # everything is drawn this many times larger, then reduced, for clean edges

LANCZOS = Image.Resampling.LANCZOS
BICUBIC = Image.Resampling.BICUBIC
NEAREST = Image.Resampling.NEAREST
BILINEAR = Image.Resampling.BILINEAR
ROT180 = Image.Transpose.ROTATE_180
FLIP_LR = Image.Transpose.FLIP_LEFT_RIGHT

DEJAVU = "/usr/share/fonts/truetype/dejavu/"
FONT_FILES = {
    "cjk": "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "serif": DEJAVU + "DejaVuSerif-Bold.ttf",
    "serifc": DEJAVU + "DejaVuSerifCondensed-Bold.ttf",
    "sans": DEJAVU + "DejaVuSans-Bold.ttf",
    "sansc": DEJAVU + "DejaVuSansCondensed-Bold.ttf",
}


# Pixels per design pixel of what is drawn now: 1 for the pictures the client's catalog lists,
# 2 for their @2x variants. Drawing code keeps to design pixels either way.
_output_scale = contextvars.ContextVar("output_scale", default=1)


@contextlib.contextmanager
def output_scale(k):
    """Everything drawn inside comes out k times as many pixels wide and high."""
    token = _output_scale.set(k)
    try:
        yield
    finally:
        _output_scale.reset(token)


def scale():
    return _output_scale.get()


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


def rgba(c, a=None):
    if len(c) == 4 and a is None:
        return tuple(c)
    return tuple(c[:3]) + (255 if a is None else a,)


def lighter(c, t):
    return mix(rgba(c), (255, 255, 255, rgba(c)[3]), t)


def darker(c, t):
    return mix(rgba(c), (0, 0, 0, rgba(c)[3]), t)


def stop_colour(stops, t):
    t = max(0.0, min(1.0, t))
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            u = 0.0 if t1 == t0 else (t - t0) / (t1 - t0)
            return mix(rgba(c0), rgba(c1), u)
    return rgba(stops[-1][1])


_fonts: dict = {}


def font(face, px):
    key = (face, px)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(FONT_FILES[face], px)
    return _fonts[key]


def qbez(p0, c, p1, n=18):
    pts = []
    for i in range(n + 1):
        t = i / n
        a, b, d = (1 - t) ** 2, 2 * (1 - t) * t, t * t
        pts.append((a * p0[0] + b * c[0] + d * p1[0], a * p0[1] + b * c[1] + d * p1[1]))
    return pts


class Canvas:
    """RGBA surface drawn at SS times the final size. Coordinates are design pixels (the final
    pixels at output scale 1), optionally through an offset/scale view (see sub()), so a figure
    can be drawn in its own units."""

    def __init__(self, w, h, bg=(0, 0, 0, 0), ss=SS):
        # w and h are design pixels; the output has scale() times as many
        self.w, self.h, self.out = w, h, scale()
        self.ss = ss * self.out
        self.img = Image.new("RGBA", (round(w * self.ss), round(h * self.ss)), rgba(bg))
        self.ox = self.oy = 0.0
        self.k = 1.0

    def sub(self, ox, oy, k):
        """A view of the same surface with its own origin and units."""
        v = copy.copy(self)
        v.ox, v.oy, v.k = self.ox + ox * self.k, self.oy + oy * self.k, self.k * k
        return v

    # coordinate mapping -------------------------------------------------------------------
    def X(self, x):
        return (self.ox + x * self.k) * self.ss

    def Y(self, y):
        return (self.oy + y * self.k) * self.ss

    def L(self, v):
        return v * self.k * self.ss

    def B(self, box):
        x0, y0, x1, y1 = box
        return (round(self.X(x0)), round(self.Y(y0)), round(self.X(x1)) - 1, round(self.Y(y1)) - 1)

    def P(self, pts):
        return [(self.X(x), self.Y(y)) for x, y in pts]

    # masks ---------------------------------------------------------------------------------
    def mask(self, value=0):
        return Image.new("L", self.img.size, value)

    def rrect_mask(self, box, r, width=None):
        m = self.mask()
        d = ImageDraw.Draw(m)
        if width is None:
            d.rounded_rectangle(self.B(box), radius=max(0, round(self.L(r))), fill=255)
        else:
            d.rounded_rectangle(self.B(box), radius=max(0, round(self.L(r))), outline=255,
                                width=max(1, round(self.L(width))))
        return m

    def ellipse_mask(self, box, width=None):
        m = self.mask()
        d = ImageDraw.Draw(m)
        if width is None:
            d.ellipse(self.B(box), fill=255)
        else:
            d.ellipse(self.B(box), outline=255, width=max(1, round(self.L(width))))
        return m

    def poly_mask(self, pts):
        m = self.mask()
        ImageDraw.Draw(m).polygon(self.P(pts), fill=255)
        return m

    def line_mask(self, pts, width, round_caps=True):
        m = self.mask()
        d = ImageDraw.Draw(m)
        w = max(1, round(self.L(width)))
        pp = self.P(pts)
        d.line(pp, fill=255, width=w, joint="curve")
        if round_caps:
            r = w / 2
            for x, y in (pp[0], pp[-1]):
                d.ellipse((x - r, y - r, x + r, y + r), fill=255)
        return m

    def arc_mask(self, box, start, end, width):
        m = self.mask()
        ImageDraw.Draw(m).arc(self.B(box), start, end, fill=255, width=max(1, round(self.L(width))))
        return m

    def chord_mask(self, box, start, end):
        m = self.mask()
        ImageDraw.Draw(m).chord(self.B(box), start, end, fill=255)
        return m

    def rect_mask(self, box):
        m = self.mask()
        ImageDraw.Draw(m).rectangle(self.B(box), fill=255)
        return m

    # painting --------------------------------------------------------------------------------
    def fill(self, mask, paint, clip=None):
        if clip is not None:
            mask = ImageChops.multiply(mask, clip)
        if isinstance(paint, tuple):
            paint = Image.new("RGBA", self.img.size, rgba(paint))
        layer = paint.copy()
        layer.putalpha(ImageChops.multiply(paint.getchannel("A"), mask))
        self.img.alpha_composite(layer)

    def over(self, img):
        self.img.alpha_composite(img)

    def rrect(self, box, r, paint, clip=None):
        self.fill(self.rrect_mask(box, r), paint, clip)

    def rrect_outline(self, box, r, width, paint, clip=None):
        self.fill(self.rrect_mask(box, r, width), paint, clip)

    def ellipse(self, box, paint, clip=None):
        self.fill(self.ellipse_mask(box), paint, clip)

    def circle(self, cx, cy, r, paint, clip=None):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), paint, clip)

    def poly(self, pts, paint, clip=None):
        self.fill(self.poly_mask(pts), paint, clip)

    def line(self, pts, width, paint, clip=None, round_caps=True):
        self.fill(self.line_mask(pts, width, round_caps), paint, clip)

    def arc(self, box, start, end, width, paint, clip=None):
        self.fill(self.arc_mask(box, start, end, width), paint, clip)

    # gradients (full-size paint images) ---------------------------------------------------------
    def vgrad(self, y0, y1, stops):
        a, b = self.Y(y0), self.Y(y1)
        h = self.img.size[1]
        col = Image.new("RGBA", (1, h))
        px = col.load()
        for y in range(h):
            px[0, y] = stop_colour(stops, (y + 0.5 - a) / max(1e-6, b - a))
        return col.resize(self.img.size, NEAREST)

    def hgrad(self, x0, x1, stops):
        a, b = self.X(x0), self.X(x1)
        w = self.img.size[0]
        row = Image.new("RGBA", (w, 1))
        px = row.load()
        for x in range(w):
            px[x, 0] = stop_colour(stops, (x + 0.5 - a) / max(1e-6, b - a))
        return row.resize(self.img.size, NEAREST)

    def radial(self, cx, cy, rx, ry, stops):
        """Elliptic gradient: stops run from the centre (0) to the given radii (1) and beyond."""
        W, H = self.img.size
        sw, sh = max(8, W // 8), max(8, H // 8)
        dist = Image.new("L", (sw, sh))
        px = dist.load()
        fx, fy = W / sw, H / sh
        for j in range(sh):
            for i in range(sw):
                dx = ((i + 0.5) * fx - self.X(cx)) / max(1e-6, self.L(rx))
                dy = ((j + 0.5) * fy - self.Y(cy)) / max(1e-6, self.L(ry))
                px[i, j] = min(255, round(math.hypot(dx, dy) * 170))
        dist = dist.resize((W, H), BILINEAR)
        lut = [stop_colour(stops, v / 170) for v in range(256)]
        chans = [dist.point([lut[v][c] for v in range(256)]) for c in range(4)]
        return Image.merge("RGBA", chans)

    # text --------------------------------------------------------------------------------------
    def text_mask(self, x, y, s, face, px, align="c", tracking=0.0, bold=0.0):
        f = font(face, max(1, round(self.L(px))))
        sw = max(0, round(self.L(bold)))
        m = self.mask()
        d = ImageDraw.Draw(m)
        pos, cur = [], 0.0
        box = None
        for ch in s:
            bb = d.textbbox((cur, 0), ch, font=f, stroke_width=sw)
            if ch.strip():
                box = bb if box is None else (min(box[0], bb[0]), min(box[1], bb[1]),
                                              max(box[2], bb[2]), max(box[3], bb[3]))
            pos.append(cur)
            cur += f.getlength(ch) + self.L(tracking * px)
        if box is None:
            return m
        cy = self.Y(y) - (box[1] + box[3]) / 2
        if align == "c":
            cx = self.X(x) - (box[0] + box[2]) / 2
        elif align == "l":
            cx = self.X(x) - box[0]
        else:
            cx = self.X(x) - box[2]
        for ch, p in zip(s, pos):
            d.text((cx + p, cy), ch, font=f, fill=255, stroke_width=sw, stroke_fill=255)
        return m

    def text(self, x, y, s, face, px, paint, align="c", tracking=0.0, bold=0.0, shadow=None,
             shadow_offset=(0.0, 1.0), outline=None, outline_width=1.0, glow=None, glow_radius=2.0):
        m = self.text_mask(x, y, s, face, px, align, tracking, bold)
        if glow is not None:
            g = m.filter(ImageFilter.MaxFilter(2 * max(1, round(self.L(glow_radius) / 2)) + 1))
            g = g.filter(ImageFilter.GaussianBlur(self.L(glow_radius)))
            self.fill(g, glow)
        if outline is not None:
            r = max(1, round(self.L(outline_width)))
            self.fill(m.filter(ImageFilter.MaxFilter(2 * r + 1)), outline)
        if shadow is not None:
            dx, dy = round(self.L(shadow_offset[0])), round(self.L(shadow_offset[1]))
            sm = ImageChops.offset(m, dx, dy)
            self.fill(sm, shadow)
        self.fill(m, paint)

    def final(self):
        return self.img.resize((round(self.w * self.out), round(self.h * self.out)), LANCZOS)


def erode(mask, px):
    r = max(1, round(px))
    return mask.filter(ImageFilter.MinFilter(2 * r + 1))


def dilate(mask, px):
    r = max(1, round(px))
    return mask.filter(ImageFilter.MaxFilter(2 * r + 1))


def mask_and(a, b):
    return ImageChops.multiply(a, b)


def mask_or(a, b):
    return ImageChops.lighter(a, b)


def mask_minus(a, b):
    return ImageChops.subtract(a, b)
