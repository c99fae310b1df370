#!/usr/bin/python3
"""Draws every picture of the Tarvel table: the GIF resources by id and the window backgrounds.

Run from anywhere with Debian's python3 and python3-pil:

    /usr/bin/python3 tools/assets/make_pictures.py [--preview DIR]

Writes assets/pictures/<id>.gif, assets/pictures/catalog.tsv, assets/pictures.qrc,
assets/forms/*.png and src/client/ui/picturecatalog_data.inc. The output is the same bytes
on every run: nothing reads a clock, and the only noise comes from fixed seeds.
With --preview, a contact sheet and a mock table are also written to DIR (not committed).
"""

from __future__ import annotations

import math
import random
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
PICTURES = ASSETS / "pictures"
FORMS = ASSETS / "forms"
CATALOG_INC = ROOT / "src" / "client" / "ui" / "picturecatalog_data.inc"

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

# Edge pixels that are only partly covered get blended with this before the GIF palette is
# made; it reads as a thin dark rim on both the green and the blue table.
MATTE = (26, 44, 36)

# Title-bar buttons have no id of their own in the game tables; these are ours.
CLOSE_IDS = (600, 601, 602)  # normal, hover, pressed
MINIMISE_IDS = (603, 604, 605)
TITLE_BUTTON_SIZE = (24, 16)


# ----------------------------------------------------------------------------- colour helpers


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


# ----------------------------------------------------------------------------- canvas


class Canvas:
    """RGBA surface drawn at SS times the final size. Coordinates are final pixels, optionally
    through an offset/scale view (see sub()), so a figure can be drawn in its own units."""

    def __init__(self, w, h, bg=(0, 0, 0, 0), ss=SS, img=None):
        self.w, self.h, self.ss = w, h, ss
        self.img = img if img is not None else Image.new("RGBA", (round(w * ss), round(h * ss)), rgba(bg))
        self.ox = self.oy = 0.0
        self.k = 1.0

    def sub(self, ox, oy, k):
        v = Canvas(self.w, self.h, ss=self.ss, img=self.img)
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
        return self.img.resize((round(self.w), round(self.h)), LANCZOS)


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


# ----------------------------------------------------------------------------- suit shapes

DIAMONDS, CLUBS, HEARTS, SPADES = 0, 1, 2, 3
RED = (206, 20, 40)
BLACK = (24, 26, 36)
SUIT_COLOUR = {DIAMONDS: RED, CLUBS: BLACK, HEARTS: RED, SPADES: BLACK}


def _heart_outline(cx, cy, w, h, flip=False, n=96):
    raw = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        raw.append((x, y))
    xs = [p[0] for p in raw]
    ys = [p[1] for p in raw]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    out = []
    for x, y in raw:
        u = (x - (x0 + x1) / 2) / (x1 - x0)
        v = (y - (y0 + y1) / 2) / (y1 - y0)
        out.append((cx + u * w, cy + (-v if flip else v) * h))
    return out


def _stem(cx, top, bottom, half_base, half_neck):
    left = qbez((cx - half_neck, top), (cx - half_neck * 0.6, bottom - (bottom - top) * 0.15),
                (cx - half_base, bottom))
    right = qbez((cx + half_base, bottom), (cx + half_neck * 0.6, bottom - (bottom - top) * 0.15),
                 (cx + half_neck, top))
    return left + right


def suit_mask(c, suit, cx, cy, size):
    """Mask of one suit sign whose ink is about `size` high, centred on (cx, cy)."""
    s = size
    if suit == HEARTS:
        return c.poly_mask(_heart_outline(cx, cy + 0.02 * s, 1.04 * s, 0.96 * s))
    if suit == DIAMONDS:
        top, right, bot, left = (cx, cy - 0.5 * s), (cx + 0.39 * s, cy), (cx, cy + 0.5 * s), (cx - 0.39 * s, cy)
        pts = []
        for a, b in ((top, right), (right, bot), (bot, left), (left, top)):
            mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
            ctl = (mid[0] + (cx - mid[0]) * 0.16, mid[1] + (cy - mid[1]) * 0.16)
            pts += qbez(a, ctl, b)[:-1]
        return c.poly_mask(pts)
    if suit == SPADES:
        m = c.poly_mask(_heart_outline(cx, cy - 0.1 * s, 1.0 * s, 0.78 * s, flip=True))
        return mask_or(m, c.poly_mask(_stem(cx, cy + 0.12 * s, cy + 0.5 * s, 0.22 * s, 0.05 * s)))
    # clubs
    r = 0.235 * s
    m = c.ellipse_mask((cx - r, cy - 0.27 * s - r, cx + r, cy - 0.27 * s + r))
    for dx in (-0.26 * s, 0.26 * s):
        m = mask_or(m, c.ellipse_mask((cx + dx - r, cy + 0.06 * s - r, cx + dx + r, cy + 0.06 * s + r)))
    m = mask_or(m, c.poly_mask([(cx, cy - 0.2 * s), (cx - 0.18 * s, cy + 0.1 * s), (cx + 0.18 * s, cy + 0.1 * s)]))
    return mask_or(m, c.poly_mask(_stem(cx, cy + 0.02 * s, cy + 0.5 * s, 0.22 * s, 0.05 * s)))


def suit_sign(c, suit, cx, cy, size, paint=None, shine=True):
    col = SUIT_COLOUR[suit] if paint is None else paint
    m = suit_mask(c, suit, cx, cy, size)
    if shine and isinstance(col, tuple):
        grad = c.vgrad(cy - size / 2, cy + size / 2, [(0, lighter(col, 0.22)), (0.55, col), (1, darker(col, 0.18))])
        c.fill(m, grad)
    else:
        c.fill(m, col)


# ----------------------------------------------------------------------------- cards

RANK_TEXT = {3: "3", 4: "4", 5: "5", 6: "6", 7: "7", 8: "8", 9: "9", 10: "10",
             11: "J", 12: "Q", 13: "K", 14: "A", 15: "2"}

# Court robes per suit: (robe, accent) so the twelve court cards don't look alike.
COURT_COLOURS = {
    DIAMONDS: ((206, 58, 40), (38, 92, 168)),
    CLUBS: ((36, 74, 140), (200, 44, 52)),
    HEARTS: ((178, 26, 60), (34, 124, 84)),
    SPADES: ((44, 44, 66), (126, 64, 160)),
}
GOLD = (232, 184, 64)
GOLD_DARK = (160, 112, 30)
SKIN = (250, 218, 186)
INK = (40, 30, 30)


def card_blank(c, r=None):
    w, h = c.w, c.h
    r = 0.085 * w if r is None else r
    c.rrect((0, 0, w, h), r, (84, 84, 92))
    c.rrect((1, 1, w - 1, h - 1), r - 1,
            c.vgrad(0, h, [(0, (255, 255, 253)), (0.6, (250, 249, 244)), (1, (240, 238, 230))]))


def corner_index(c, text, suit, col, k):
    for turned in (False, True):
        t = Canvas(c.w, c.h)
        if len(text) > 1:
            t.text(12.2 * k, 14.5 * k, text, "serifc", 20.5 * k, col, tracking=-0.09)
        else:
            t.text(12.2 * k, 14.5 * k, text, "serif", 22 * k, col)
        suit_sign(t, suit, 12.2 * k, 33 * k, 13.5 * k, col)
        c.over(t.img.transpose(ROT180) if turned else t.img)


def court_figure(f, suit, rank):
    """Top half of a court card, drawn in 50 x 49 local units (mirrored by the caller)."""
    robe, accent = COURT_COLOURS[suit]
    red = SUIT_COLOUR[suit] == RED
    hair = (214, 160, 62) if red else (92, 58, 34)
    hx, hy, hr = 25, 22.5, 8.2

    # emblem in the outer corner
    suit_sign(f, suit, 7.5, 8.5, 9)

    # the prop behind the figure
    if rank == 13:  # sword
        f.poly([(40, 6), (42, 3), (44, 6), (44, 49), (40, 49)], (214, 220, 230))
        f.line([(42, 6), (42, 49)], 0.6, (150, 158, 170))
        f.rrect((36.5, 40, 47.5, 42.6), 1, GOLD)
    elif rank == 12:  # flower
        f.line([(42, 49), (42.5, 30), (41, 14)], 1.3, (46, 130, 60))
        f.poly([(42.5, 30), (47, 25), (48, 28)], (56, 150, 70))
        for i in range(6):
            a = i * math.pi / 3
            f.circle(41 + 3.1 * math.cos(a), 11 + 3.1 * math.sin(a), 2.6, accent if not red else (222, 60, 90))
        f.circle(41, 11, 2.2, GOLD)
    else:  # halberd
        f.line([(42, 49), (42, 5)], 1.6, (120, 78, 40))
        f.poly([(42, 7), (48.5, 3.5), (49, 13), (42, 11)], (200, 206, 216))
        f.poly([(42, 8), (38, 6), (38.5, 12), (42, 10.5)], (200, 206, 216))
        f.poly([(40.6, 5.5), (42, 0.5), (43.4, 5.5)], (200, 206, 216))

    # long hair sits behind the shoulders
    if rank == 12:
        f.rrect((15.2, 16, 34.8, 44), 7, hair)

    # shoulders and robe
    body = f.rrect_mask((3.5, 32.5, 46.5, 70), 10)
    f.fill(body, f.vgrad(33, 49, [(0, lighter(robe, 0.14)), (1, darker(robe, 0.06))]))
    for sx in (-1, 1):  # sleeves
        f.fill(f.rrect_mask((25 + sx * 21.5 - 4, 36, 25 + sx * 21.5 + 4, 70), 4), darker(robe, 0.18), clip=body)
        f.line([(25 + sx * 17.5, 37), (25 + sx * 17.5, 49)], 0.7, GOLD_DARK, clip=body)
    f.fill(f.poly_mask([(20.5, 33), (29.5, 33), (31, 49), (19, 49)]), accent, clip=body)
    f.line([(20.5, 33), (19, 49)], 0.7, GOLD)
    f.line([(29.5, 33), (31, 49)], 0.7, GOLD)
    for y in (38, 42.5, 47):
        f.circle(25, y, 1.0, GOLD)
    f.fill(f.rrect_mask((3.5, 32.5, 46.5, 70), 10, width=0.9), GOLD_DARK)

    # collar
    if rank == 13:
        f.ellipse((14, 30, 36, 38), (252, 252, 250))
        for x in (17, 21, 25, 29, 33):
            f.circle(x, 34.3, 0.7, (30, 30, 30))
    else:
        for i in range(7):
            x = 15.5 + i * 3.2
            f.circle(x, 33.5, 2.0, (252, 250, 244))
        f.ellipse((16, 31.6, 34, 35.6), (252, 250, 244))
    f.rrect((22, 27.5, 28, 33), 1.5, darker(SKIN, 0.08))

    # head
    f.ellipse((hx - hr, hy - hr - 0.6, hx + hr, hy + hr + 0.6), SKIN)
    if rank == 11:  # short hair and side curls
        f.fill(f.ellipse_mask((hx - hr - 0.6, hy - hr - 1.2, hx + hr + 0.6, hy + 2)),
               hair, clip=f.rect_mask((0, 0, 50, hy - 3.4)))
        for sx in (-1, 1):
            f.circle(hx + sx * (hr - 0.2), hy + 1.5, 2.3, hair)
            f.circle(hx + sx * (hr - 0.8), hy + 4.8, 2.0, hair)
    if rank == 12:  # parted fringe
        f.fill(f.ellipse_mask((hx - hr - 0.8, hy - hr - 1.5, hx + hr + 0.8, hy + 4)), hair,
               clip=f.rect_mask((0, 0, 50, hy - 3)))
        f.poly([(hx, hy - hr), (hx - 6.5, hy - 2), (hx - hr - 0.8, hy + 3), (hx - hr - 0.8, hy - 4)], hair)
        f.poly([(hx, hy - hr), (hx + 6.5, hy - 2), (hx + hr + 0.8, hy + 3), (hx + hr + 0.8, hy - 4)], hair)
    # face
    for sx in (-1, 1):
        f.ellipse((hx + sx * 2.9 - 0.95, hy - 0.7, hx + sx * 2.9 + 0.95, hy + 1.3), INK)
        f.line([(hx + sx * 1.6, hy - 2.6), (hx + sx * 4.4, hy - 2.9)], 0.6, darker(hair, 0.3))
    f.line([(hx, hy + 0.6), (hx - 0.8, hy + 3.2), (hx + 0.4, hy + 3.4)], 0.5, darker(SKIN, 0.3))
    if rank == 13:  # beard and moustache
        f.poly([(hx - hr + 0.4, hy + 1.5), (hx - 4, hy + 5), (hx, hy + 12.5), (hx + 4, hy + 5),
                (hx + hr - 0.4, hy + 1.5), (hx + hr - 1.5, hy + 7), (hx, hy + 10), (hx - hr + 1.5, hy + 7)],
               (236, 236, 236) if not red else (160, 90, 50))
        f.ellipse((hx - 4.3, hy + 4, hx + 4.3, hy + 12), (236, 236, 236) if not red else (160, 90, 50))
        f.poly([(hx, hy + 4.2), (hx - 4.5, hy + 6), (hx - 1, hy + 5.2)], (120, 120, 120) if not red else (110, 60, 30))
        f.poly([(hx, hy + 4.2), (hx + 4.5, hy + 6), (hx + 1, hy + 5.2)], (120, 120, 120) if not red else (110, 60, 30))
    else:
        f.arc((hx - 2.2, hy + 3.2, hx + 2.2, hy + 6.2), 20, 160, 0.8, (196, 50, 60))
        f.circle(hx - 4.6, hy + 3.4, 1.3, (255, 170, 170, 110))
        f.circle(hx + 4.6, hy + 3.4, 1.3, (255, 170, 170, 110))

    # headgear
    if rank == 13:
        crown = [(16.5, hy - 5.5), (16, hy - 15.5), (20.5, hy - 10.5), (25, hy - 18), (29.5, hy - 10.5),
                 (34, hy - 15.5), (33.5, hy - 5.5)]
        f.fill(f.poly_mask(crown), f.vgrad(hy - 18, hy - 5, [(0, (255, 226, 120)), (1, GOLD_DARK)]))
        f.rrect((16, hy - 8, 34, hy - 5), 0.8, GOLD_DARK)
        for x, col in ((16, (200, 30, 40)), (25, (40, 90, 200)), (34, (200, 30, 40))):
            f.circle(x, hy - 15.8 if x != 25 else hy - 18, 1.3, col)
        f.circle(25, hy - 6.5, 1.2, (40, 160, 90))
    elif rank == 12:
        f.fill(f.poly_mask([(18.5, hy - 6), (18, hy - 12), (21.5, hy - 9), (25, hy - 14), (28.5, hy - 9),
                            (32, hy - 12), (31.5, hy - 6)]),
               f.vgrad(hy - 14, hy - 6, [(0, (255, 230, 130)), (1, GOLD_DARK)]))
        for x, y in ((18, hy - 12), (25, hy - 14), (32, hy - 12)):
            f.circle(x, y, 1.2, (255, 240, 200))
        f.circle(25, hy - 8, 1.1, accent)
    else:
        f.fill(f.ellipse_mask((14.5, hy - 15, 35.5, hy - 5)), f.vgrad(hy - 15, hy - 5, [(0, lighter(accent, 0.2)), (1, accent)]))
        f.rrect((17, hy - 7.5, 33, hy - 4.5), 1.2, GOLD)
        feather = qbez((29, hy - 11), (38, hy - 20), (47, hy - 16)) + qbez((47, hy - 16), (37, hy - 15), (30, hy - 9))
        f.poly(feather, (250, 250, 246))
        f.line(qbez((30, hy - 10), (38, hy - 17), (46, hy - 16), 8), 0.4, (180, 180, 180))


def court_card(c, suit, rank, k):
    x0, y0 = 22 * k, 11.5 * k
    x1, y1 = c.w - x0, c.h - y0
    panel = c.rrect_mask((x0, y0, x1, y1), 3 * k)
    tint = (253, 240, 230) if SUIT_COLOUR[suit] == RED else (234, 239, 250)
    c.fill(panel, c.vgrad(y0, y1, [(0, tint), (0.5, lighter(tint, 0.5)), (1, tint)]))
    f = Canvas(c.w, c.h)
    pw = x1 - x0
    court_figure(f.sub(x0, y0, pw / 50), suit, rank)
    half = mask_and(panel, c.rect_mask((0, 0, c.w, c.h / 2)))
    f.img.putalpha(ImageChops.multiply(f.img.getchannel("A"), half))
    c.over(f.img)
    c.over(f.img.transpose(ROT180))
    c.line([(x0 + 2 * k, c.h / 2), (x1 - 2 * k, c.h / 2)], 0.6 * k, (*GOLD_DARK, 150))
    c.rrect_outline((x0, y0, x1, y1), 3 * k, 1.0 * k, GOLD_DARK)
    c.rrect_outline((x0 + 1.6 * k, y0 + 1.6 * k, x1 - 1.6 * k, y1 - 1.6 * k), 2 * k, 0.5 * k, (*GOLD, 170))


def joker_card(c, big, k):
    w, h = c.w, c.h
    if big:
        ink, horns, bell, ruff = (200, 24, 36), [(214, 30, 44), (246, 186, 30), (36, 86, 190)], (250, 200, 50), [(214, 30, 44), (36, 86, 190), (246, 186, 30), (40, 150, 80)]
    else:
        ink, horns, bell, ruff = (34, 34, 40), [(40, 40, 46), (150, 150, 156), (84, 84, 92)], (176, 176, 186), [(40, 40, 46), (236, 236, 240), (128, 128, 136), (84, 84, 92)]
    for turned in (False, True):
        t = Canvas(w, h)
        for i, ch in enumerate("JOKER"):
            t.text(9.5 * k, (12 + i * 11.2) * k, ch, "sans", 10.5 * k, ink)
        c.over(t.img.transpose(ROT180) if turned else t.img)

    cx, cy, r = w / 2, h * 0.44, 10.5 * k
    # a burst of rays behind the jester
    rays = c.mask()
    for i in range(16):
        a = i * math.pi / 8
        rays = mask_or(rays, c.poly_mask([(cx, cy), (cx + 40 * k * math.cos(a - 0.09), cy + 40 * k * math.sin(a - 0.09)),
                                          (cx + 40 * k * math.cos(a + 0.09), cy + 40 * k * math.sin(a + 0.09))]))
    halo = c.radial(cx, cy, 34 * k, 34 * k, [(0, (*bell, 150)), (1, (*bell, 0))])
    c.fill(rays, halo, clip=c.rrect_mask((19 * k, 6 * k, w - 19 * k, h - 6 * k), 3 * k))
    # harlequin gown
    gown = qbez((cx - 11 * k, cy + 10 * k), (cx - 19 * k, cy + 13 * k), (cx - 21 * k, h - 13 * k)) + \
        qbez((cx + 21 * k, h - 13 * k), (cx + 19 * k, cy + 13 * k), (cx + 11 * k, cy + 10 * k))
    body = c.poly_mask(gown)
    c.fill(body, ruff[1])
    a_, b_ = 4.6 * k, 6.8 * k
    for j in range(-1, 10):
        for i in range(-5, 6):
            x, y = cx + i * 2 * a_ + (j % 2) * a_, cy + 10 * k + j * b_
            u, v = i + (j + j % 2) // 2, i + (j % 2 - j) // 2
            col = ruff[(u % 2) + 2 * (v % 2)]
            c.poly([(x, y - b_), (x + a_, y), (x, y + b_), (x - a_, y)], col, clip=body)
    c.fill(mask_minus(dilate(body, c.L(0.9 * k)), body), ink)
    c.rrect((cx - 22 * k, h - 14 * k, cx + 22 * k, h - 12 * k), 1 * k, ink)
    # ruff collar
    pts = []
    for i in range(17):
        a = math.pi * i / 16
        rr = (16 if i % 2 == 0 else 10) * k
        pts.append((cx - math.cos(a) * rr * 1.05, cy + 9 * k + math.sin(a) * rr * 0.45))
    c.poly(pts, ink)
    c.poly([(cx + (x - cx) * 0.93, cy + 9 * k + (y - cy - 9 * k) * 0.85) for x, y in pts], (255, 255, 255))
    # face
    c.ellipse((cx - r, cy - r, cx + r, cy + r), (252, 226, 200) if big else (236, 236, 236))
    for sx in (-1, 1):
        c.ellipse((cx + sx * 3.8 * k - 1.4 * k, cy - 3 * k, cx + sx * 3.8 * k + 1.4 * k, cy + 0.5 * k), INK)
        c.poly([(cx + sx * 3.8 * k, cy - 7 * k), (cx + sx * 5 * k, cy - 4.6 * k), (cx + sx * 3.8 * k, cy - 3.8 * k),
                (cx + sx * 2.6 * k, cy - 4.6 * k)], ink)
    c.arc((cx - 6 * k, cy - 2 * k, cx + 6 * k, cy + 7 * k), 20, 160, 1.3 * k, ink)
    c.circle(cx, cy + 1.2 * k, 2.2 * k, (220, 40, 40) if big else (90, 90, 96))
    # three-pointed hat
    tips = [(cx - 22 * k, cy - 4 * k), (cx, cy - 30 * k), (cx + 22 * k, cy - 4 * k)]
    bases = [(cx - 10.5 * k, cx - 1 * k), (cx - 5 * k, cx + 5 * k), (cx + 1 * k, cx + 10.5 * k)]
    ctrls = [(cx - 16 * k, cy - 22 * k), (cx - 2 * k, cy - 20 * k), (cx + 16 * k, cy - 22 * k)]
    for (bx0, bx1), tip, ctl, col in zip(bases, tips, ctrls, horns):
        outline = qbez((bx0, cy - 7 * k), (ctl[0] - 3 * k, ctl[1]), tip) + qbez(tip, (ctl[0] + 3 * k, ctl[1] + 6 * k), (bx1, cy - 7 * k))
        c.poly(outline, c.vgrad(cy - 30 * k, cy - 4 * k, [(0, lighter(col, 0.25)), (1, darker(col, 0.1))]))
    for tip in tips:
        c.circle(tip[0], tip[1], 2.6 * k, darker(bell, 0.35))
        c.circle(tip[0], tip[1], 2.1 * k, bell)
    c.rrect((cx - 12 * k, cy - 9.5 * k, cx + 12 * k, cy - 5.5 * k), 2 * k, bell)
    for i in range(5):
        c.circle(cx - 8 * k + i * 4 * k, cy - 7.5 * k, 0.9 * k, ink)


def card_face(suit, rank, w, h):
    c = Canvas(w, h)
    card_blank(c)
    k = w / 92
    if rank in (16, 17):
        joker_card(c, rank == 17, k)
        return c.final()
    col = SUIT_COLOUR[suit]
    corner_index(c, RANK_TEXT[rank], suit, col, k)
    if rank in (11, 12, 13):
        court_card(c, suit, rank, k)
    elif rank != 14:
        x0, y0 = 22 * k, 11.5 * k
        box = (x0, y0, w - x0, h - y0)
        c.rrect(box, 3 * k, c.vgrad(y0, h - y0, [(0, lighter(col, 0.95)), (0.5, (255, 255, 255)), (1, lighter(col, 0.95))]))
        c.rrect_outline(box, 3 * k, 0.7 * k, lighter(col, 0.72))
    if rank == 14:
        c.ellipse((w / 2 - 27 * k, h / 2 - 27 * k, w / 2 + 27 * k, h / 2 + 27 * k), lighter(col, 0.9))
        c.fill(c.ellipse_mask((w / 2 - 27 * k, h / 2 - 27 * k, w / 2 + 27 * k, h / 2 + 27 * k), width=0.8 * k), (*col, 120))
        suit_sign(c, suit, w / 2, h / 2, 40 * k)
    elif rank not in (11, 12, 13):
        suit_sign(c, suit, w / 2, h / 2, 38 * k)
    return c.final()


def card_back(w, h):
    c = Canvas(w, h)
    k = w / 78
    r = 0.085 * w
    card_blank(c, r)
    inner = (4 * k, 4 * k, w - 4 * k, h - 4 * k)
    field = c.rrect_mask(inner, r * 0.6)
    c.fill(field, c.vgrad(inner[1], inner[3], [(0, (168, 28, 44)), (1, (118, 12, 28))]))
    lattice = c.mask()
    d = ImageDraw.Draw(lattice)
    step = 6 * k
    lw = max(1, round(c.L(0.7 * k)))
    n = int((w + h) / step) + 2
    for i in range(-n, n):
        x = i * step
        d.line([(c.X(x), c.Y(0)), (c.X(x + h), c.Y(h))], fill=255, width=lw)
        d.line([(c.X(x), c.Y(h)), (c.X(x + h), c.Y(0))], fill=255, width=lw)
    c.fill(lattice, (214, 86, 92, 150), clip=field)
    c.rrect_outline((6.5 * k, 6.5 * k, w - 6.5 * k, h - 6.5 * k), r * 0.4, 0.8 * k, (236, 194, 96))
    cx, cy = w / 2, h / 2
    c.circle(cx, cy, 15 * k, (236, 194, 96))
    c.circle(cx, cy, 13.6 * k, c.radial(cx, cy, 14 * k, 14 * k, [(0, (176, 36, 52)), (1, (110, 10, 26))]))
    star = []
    for i in range(16):
        a = -math.pi / 2 + i * math.pi / 8
        rr = (11.5 if i % 2 == 0 else 4.6) * k
        star.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    c.poly(star, c.vgrad(cy - 12 * k, cy + 12 * k, [(0, (255, 232, 150)), (1, (214, 156, 50))]))
    c.circle(cx, cy, 2.4 * k, (140, 16, 34))
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        c.circle(cx + sx * (w / 2 - 11 * k), cy + sy * (h / 2 - 11 * k), 2 * k, (236, 194, 96))
    return c.final()


def _fan_extent(n, step, radius, cw=78, ch=103):
    pts = []
    for i in range(n):
        t = math.radians((i - (n - 1) / 2) * step)
        ccx, ccy = radius * math.sin(t), -radius * math.cos(t)
        for dx, dy in ((-cw / 2, -ch / 2), (cw / 2, -ch / 2), (cw / 2, ch / 2), (-cw / 2, ch / 2)):
            pts.append((ccx + dx * math.cos(t) - dy * math.sin(t), ccy + dx * math.sin(t) + dy * math.cos(t)))
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def card_fan(n, tw, th):
    """n full-size card backs fanned about a pivot below them. The pivot distance and the angle
    between cards are chosen so the fan fills exactly tw x th."""
    if n == 1:
        return card_back(tw, th)
    best = None
    for r in range(55, 301):  # a pivot much closer than this twists the outer cards too far
        radius = float(r)
        lo, hi = 0.0, 150.0 / (n - 1)
        for _ in range(40):  # width grows with the angle over this range
            mid = (lo + hi) / 2
            x0, y0, x1, y1 = _fan_extent(n, mid, radius)
            if x1 - x0 < tw:
                lo = mid
            else:
                hi = mid
        x0, y0, x1, y1 = _fan_extent(n, lo, radius)
        err = abs((y1 - y0) - th) + abs((x1 - x0) - tw)
        if best is None or err < best[0] - 1e-9:
            best = (err, lo, radius, (x0, y0, x1, y1))
    _, step, radius, (x0, y0, x1, y1) = best
    # centre what is left over when the fan comes out a little smaller than the picture
    x0 -= (tw - (x1 - x0)) / 2
    y0 -= (th - (y1 - y0)) / 2
    scale = 3
    big = card_back(78 * scale, 103 * scale)
    margin = 200
    canvas = Image.new("RGBA", (tw * scale + 2 * margin, th * scale + 2 * margin), (0, 0, 0, 0))
    for i in range(n):
        deg = (i - (n - 1) / 2) * step
        t = math.radians(deg)
        ccx = (radius * math.sin(t) - x0) * scale + margin
        ccy = (-radius * math.cos(t) - y0) * scale + margin
        rot = big.rotate(-deg, resample=BICUBIC, expand=True)
        canvas.alpha_composite(rot, (round(ccx - rot.width / 2), round(ccy - rot.height / 2)))
    canvas = canvas.crop((margin, margin, margin + tw * scale, margin + th * scale))
    return canvas.resize((tw, th), LANCZOS)


# ----------------------------------------------------------------------------- buttons

BUTTON_STYLES = {
    # table panel on the wooden bar: dark lacquer with gold lettering
    "panel": dict(top=(140, 78, 42), bottom=(74, 36, 18), edge=(38, 18, 8), rim=(222, 176, 96),
                  text=(255, 226, 150), shadow=(30, 10, 0, 200)),
    "panel_hover": dict(top=(196, 120, 58), bottom=(118, 58, 24), edge=(52, 24, 6), rim=(255, 226, 140),
                        text=(255, 252, 232), shadow=(60, 20, 0, 220), glow=(255, 214, 110)),
    # action bar on the felt: polished gold, brown lettering
    "gold": dict(top=(255, 226, 140), bottom=(208, 136, 36), edge=(106, 58, 12), rim=(255, 246, 208),
                 text=(84, 38, 6), shadow=(255, 244, 210, 150)),
    "gold_hover": dict(top=(255, 244, 196), bottom=(246, 172, 52), edge=(132, 74, 10), rim=(255, 255, 236),
                       text=(104, 40, 0), shadow=(255, 255, 230, 170), glow=(255, 255, 214)),
    "grey": dict(top=(206, 206, 202), bottom=(146, 146, 142), edge=(92, 92, 92), rim=(232, 232, 230),
                 text=(112, 112, 110), shadow=(236, 236, 236, 140)),
    # declarations: crimson with gold lettering
    "crimson": dict(top=(222, 60, 52), bottom=(134, 14, 22), edge=(64, 6, 8), rim=(255, 204, 120),
                    text=(255, 228, 140), shadow=(70, 0, 0, 220)),
    "crimson_hover": dict(top=(255, 104, 80), bottom=(180, 30, 30), edge=(90, 10, 8), rim=(255, 238, 170),
                          text=(255, 255, 228), shadow=(90, 0, 0, 230), glow=(255, 220, 130)),
    "steel": dict(top=(222, 228, 236), bottom=(132, 142, 160), edge=(60, 66, 82), rim=(250, 252, 255),
                  text=(38, 44, 60), shadow=(255, 255, 255, 140)),
    "steel_hover": dict(top=(240, 246, 255), bottom=(160, 172, 192), edge=(70, 78, 98), rim=(255, 255, 255),
                        text=(24, 30, 46), shadow=(255, 255, 255, 160), glow=(255, 255, 255)),
    "green": dict(top=(118, 206, 110), bottom=(28, 122, 50), edge=(10, 60, 20), rim=(200, 255, 190),
                  text=(255, 255, 255), shadow=(0, 60, 10, 220)),
    "red": dict(top=(236, 108, 96), bottom=(158, 36, 32), edge=(80, 12, 10), rim=(255, 200, 190),
                text=(255, 255, 255), shadow=(80, 0, 0, 220)),
    "blue": dict(top=(108, 158, 236), bottom=(30, 70, 162), edge=(12, 30, 80), rim=(200, 224, 255),
                 text=(255, 255, 255), shadow=(0, 20, 80, 220)),
}


def button(w, h, label, style, px=None, radius=None, tracking=None, face="cjk", bold=None):
    st = BUTTON_STYLES[style]
    c = Canvas(w, h)
    r = radius if radius is not None else min(h * 0.32, 9)
    c.rrect((0, 0, w, h), r, st["edge"])
    body = (1, 1, w - 1, h - 1)
    c.rrect(body, r - 1, c.vgrad(1, h - 1, [(0, st["top"]), (0.5, mix(st["top"], st["bottom"], 0.55)), (1, st["bottom"])]))
    # gloss on the upper half
    c.rrect((2, 1.5, w - 2, h * 0.52), max(1, r - 1.5),
            c.vgrad(1.5, h * 0.52, [(0, (255, 255, 255, 110)), (1, (255, 255, 255, 18))]))
    c.rrect_outline(body, r - 1, 0.8, (*st["rim"][:3], 150))
    if "glow" in st:
        ring = c.rrect_mask((1.5, 1.5, w - 1.5, h - 1.5), r - 1.5, width=1.3)
        soft = ring.filter(ImageFilter.GaussianBlur(c.L(1.6)))
        c.fill(soft, (*st["glow"][:3], 200), clip=c.rrect_mask(body, r - 1))
        c.fill(ring, (*st["glow"][:3], 235))
    if px is None:
        px = {13: 10.5, 24: 12, 26: 13, 28: 13, 29: 14, 30: 14.5, 31: 15}.get(h, h * 0.45)
    if tracking is None:
        tracking = 0.2 if len(label) == 2 else 0.04
    if bold is None:
        bold = 0.4 if px >= 13 else 0.25
    c.text(w / 2, h / 2 + 0.3, label, face, px, st["text"], tracking=tracking, bold=bold,
           shadow=st["shadow"], shadow_offset=(0, 1))
    return c.final()


# ----------------------------------------------------------------------------- bubbles


def bubble(w, h, tail, label, ink):
    c = Canvas(w, h)
    t = 24  # room taken by the tail
    if tail == "down":
        body = (1.5, 1.5, w - 1.5, h - t)
        tip = (w * 0.16, h - 2)
        a, b = (w * 0.24, h - t - 3), (w * 0.46, h - t - 3)
        tail_pts = qbez(a, (w * 0.26, h - t * 0.4), tip) + qbez(tip, (w * 0.32, h - t * 0.55), b)
    elif tail in ("left", "right"):
        body = (t, 1.5, w - 1.5, h - 1.5)
        tip = (2, h * 0.30)
        a, b = (t + 3, h * 0.36), (t + 3, h * 0.62)
        tail_pts = qbez(a, (t * 0.5, h * 0.33), tip) + qbez(tip, (t * 0.55, h * 0.45), b)
    else:  # "upleft" / "upright"
        body = (1.5, t, w - 1.5, h - 1.5)
        tip = (w * 0.1, 2)
        a, b = (w * 0.2, t + 3), (w * 0.42, t + 3)
        tail_pts = qbez(a, (w * 0.14, t * 0.55), tip) + qbez(tip, (w * 0.28, t * 0.5), b)
    bw, bh = body[2] - body[0], body[3] - body[1]
    shape = mask_or(c.rrect_mask(body, min(bw, bh) * 0.42), c.poly_mask(tail_pts))
    c.fill(shape, (92, 52, 22))
    inner = erode(shape, c.L(2.2))
    c.fill(inner, c.vgrad(body[1], body[3], [(0, (255, 255, 246)), (0.7, (255, 246, 222)), (1, (250, 232, 196))]))
    # a soft highlight arc on the upper part of the body
    c.fill(c.ellipse_mask((body[0] + bw * 0.12, body[1] + 4, body[2] - bw * 0.12, body[1] + bh * 0.45)),
           (255, 255, 255, 120), clip=inner)
    cx, cy = (body[0] + body[2]) / 2, (body[1] + body[3]) / 2
    if tail in ("right", "upright"):  # the same shape, mirrored; the lettering is not
        c.img = c.img.transpose(FLIP_LR)
        cx = w - cx
    n = len(label)
    px = {1: 50, 2: 44, 3: 40}[n] * min(1.0, (bw - 18) / (n * {1: 50, 2: 44, 3: 40}[n] * 1.08))
    c.text(cx, cy + 1, label, "cjk", px, ink, tracking=0.06, bold=1.2,
           outline=(255, 255, 255), outline_width=2.2, shadow=(*darker(ink, 0.5)[:3], 140), shadow_offset=(1.2, 1.6))
    return c.final()


# ----------------------------------------------------------------------------- markers


def ready_marker(w, h):
    c = Canvas(w, h)
    r = h / 2
    c.rrect((0, 0, w, h), r, (14, 70, 26))
    c.rrect((1, 1, w - 1, h - 1), r - 1, c.vgrad(1, h - 1, [(0, (130, 226, 120)), (0.5, (52, 170, 70)), (1, (24, 110, 44))]))
    c.rrect((3, 1.6, w - 3, h * 0.5), r - 2, c.vgrad(1.6, h * 0.5, [(0, (255, 255, 255, 120)), (1, (255, 255, 255, 20))]))
    # tick in a white disc
    c.circle(h / 2 + 1, h / 2, h / 2 - 3.5, (255, 255, 255))
    c.line([(h / 2 - 4, h / 2 + 0.2), (h / 2, h / 2 + 4), (h / 2 + 6, h / 2 - 4.5)], 2.2, (30, 140, 56))
    c.text(w / 2 + 9, h / 2 + 0.5, "OK", "sans", 17, (255, 255, 255), tracking=0.05, shadow=(0, 70, 20, 220))
    return c.final()


def place_marker(w, h, place):
    metal = {1: ((255, 236, 150), (226, 170, 40), (120, 76, 0)),
             2: ((248, 250, 255), (176, 184, 198), (80, 86, 100)),
             3: ((244, 196, 150), (184, 110, 56), (92, 48, 16))}[place]
    c = Canvas(w, h)
    r = 6
    c.rrect((0, 0, w, h), r, metal[2])
    c.rrect((1, 1, w - 1, h - 1), r - 1, c.vgrad(1, h - 1, [(0, metal[0]), (0.55, metal[1]), (1, darker(metal[1], 0.15))]))
    c.rrect((2.5, 1.6, w - 2.5, h * 0.48), r - 2, c.vgrad(1.6, h * 0.48, [(0, (255, 255, 255, 140)), (1, (255, 255, 255, 20))]))
    # a little medal on the left
    mx, my = 12, h / 2
    c.circle(mx, my, 9, metal[2])
    c.circle(mx, my, 8, c.vgrad(my - 8, my + 8, [(0, lighter(metal[0], 0.3)), (1, metal[1])]))
    star = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = 5.6 if i % 2 == 0 else 2.4
        star.append((mx + math.cos(a) * rr, my + 0.4 + math.sin(a) * rr))
    c.poly(star, (255, 255, 255) if place != 2 else (120, 126, 140))
    label = {1: "第一名", 2: "第二名", 3: "第三名"}[place]
    c.text(44, h / 2 + 0.5, label, "cjk", 14, darker(metal[2], 0.35), tracking=0.04, bold=0.4,
           shadow=(255, 255, 255, 150))
    return c.final()


# ----------------------------------------------------------------------------- portraits

SKINS = [(255, 226, 198), (244, 204, 168), (226, 178, 134), (192, 138, 96), (150, 100, 66), (255, 216, 190)]
HAIRS = {"black": (38, 32, 32), "dark": (84, 52, 32), "brown": (140, 88, 48), "blond": (228, 188, 100),
         "auburn": (160, 68, 36), "grey": (176, 176, 182), "red": (196, 84, 40), "plum": (92, 40, 70)}

# (background, skin, hair colour, hair style, clothes colour, clothes style, extra)
MALES = [
    ((86, 160, 214), 0, "black", "short", (214, 72, 52), "tshirt", None),
    ((242, 184, 76), 1, "brown", "sidepart", (44, 62, 110), "suit", None),
    ((120, 196, 150), 3, "black", "afro", (250, 210, 70), "hoodie", None),
    ((232, 120, 110), 2, "dark", "spiky", (40, 110, 170), "tshirt", "glasses"),
    ((168, 140, 214), 0, "blond", "quiff", (60, 60, 70), "suit", None),
    ((244, 210, 150), 4, "black", "buzz", (190, 40, 60), "sweater", "beard"),
    ((110, 186, 206), 1, "grey", "bald", (100, 130, 80), "sweater", "moustache"),
    ((250, 160, 96), 2, "auburn", "curly", (30, 120, 130), "hoodie", None),
    ((140, 200, 120), 5, "dark", "cap", (232, 232, 236), "tshirt", "capred"),
    ((196, 170, 230), 3, "black", "longm", (140, 60, 40), "shirt", "glasses"),
]
FEMALES = [
    ((246, 170, 190), 0, "black", "long", (210, 50, 90), "dress", "earrings"),
    ((140, 200, 230), 5, "blond", "bob", (60, 100, 190), "blouse", None),
    ((250, 206, 120), 2, "auburn", "ponytail", (40, 140, 110), "tshirt", None),
    ((190, 160, 230), 1, "dark", "bun", (150, 40, 60), "dress", "earrings"),
    ((130, 210, 180), 3, "black", "pigtails", (250, 180, 60), "blouse", "bows"),
    ((250, 150, 130), 0, "red", "wavy", (36, 80, 150), "sweater", None),
    ((160, 190, 240), 4, "black", "curlylong", (240, 120, 60), "dress", "earrings"),
    ((236, 220, 140), 2, "brown", "pixie", (120, 50, 140), "tshirt", "earrings"),
    ((200, 230, 150), 5, "plum", "headband", (220, 90, 120), "blouse", "band"),
    ((240, 180, 220), 1, "blond", "long", (80, 80, 96), "sweater", "glasses"),
]


def portrait(spec, female):
    bg, skin_i, hair_name, hair_style, cloth, cloth_style, extra = spec
    skin = SKINS[skin_i]
    hair = HAIRS[hair_name]
    w, h = 85, 90
    c = Canvas(w, h)
    c.rrect((0, 0, w, h), 0, c.radial(w / 2, h * 0.4, w * 0.75, h * 0.75,
                                          [(0, lighter(bg, 0.45)), (0.6, bg), (1.2, darker(bg, 0.3))]))
    # faint rays in the background
    rays = c.mask()
    for i in range(12):
        a0 = i * math.pi / 6
        rays = mask_or(rays, c.poly_mask([(w / 2, h * 0.42), (w / 2 + 90 * math.cos(a0), h * 0.42 + 90 * math.sin(a0)),
                                          (w / 2 + 90 * math.cos(a0 + 0.22), h * 0.42 + 90 * math.sin(a0 + 0.22))]))
    c.fill(rays, (255, 255, 255, 26))

    cx, cy, hw, hh = 42.5, 39, 15.5, 18.5
    shade = darker(skin, 0.12)

    # hair that falls behind the head and shoulders
    if hair_style in ("long", "headband"):
        c.rrect((cx - hw - 6, cy - hh - 3, cx + hw + 6, cy + hh + 18), 12, darker(hair, 0.08))
    elif hair_style == "wavy":
        for i in range(7):
            y = cy - 8 + i * 5.5
            c.circle(cx - hw - 2, y, 6.5, darker(hair, 0.06))
            c.circle(cx + hw + 2, y, 6.5, darker(hair, 0.06))
        c.ellipse((cx - hw - 5, cy - hh - 4, cx + hw + 5, cy + 6), darker(hair, 0.06))
    elif hair_style == "curlylong":
        for i in range(16):
            a = math.pi * (0.95 + i / 15 * 1.1)
            c.circle(cx + math.cos(a) * (hw + 4), cy + 2 + math.sin(a) * (hh + 4), 6.5, darker(hair, 0.05))
        for i in range(5):
            c.circle(cx - hw - 4, cy + 6 + i * 5, 6, darker(hair, 0.05))
            c.circle(cx + hw + 4, cy + 6 + i * 5, 6, darker(hair, 0.05))
    elif hair_style == "bob":
        c.rrect((cx - hw - 4.5, cy - hh - 3, cx + hw + 4.5, cy + hh - 1), 11, darker(hair, 0.06))
    elif hair_style == "afro":
        for i in range(14):
            a = 2 * math.pi * i / 14
            c.circle(cx + math.cos(a) * (hw + 2), cy - 6 + math.sin(a) * (hh - 2), 7, darker(hair, 0.05))
        c.ellipse((cx - hw - 4, cy - hh - 8, cx + hw + 4, cy + 4), darker(hair, 0.05))
    elif hair_style == "ponytail":
        c.fill(c.poly_mask(qbez((cx + hw - 2, cy - hh + 2), (cx + hw + 18, cy - 10), (cx + hw + 8, cy + 22))
                           + qbez((cx + hw + 8, cy + 22), (cx + hw + 6, cy - 4), (cx + hw - 4, cy - 8))), hair)
        c.circle(cx + hw + 1, cy - hh + 5, 3, (250, 120, 160))
    elif hair_style == "pigtails":
        for sx in (-1, 1):
            c.ellipse((cx + sx * (hw + 7) - 6.5, cy - 2, cx + sx * (hw + 7) + 6.5, cy + 20), hair)
    elif hair_style == "longm":
        c.rrect((cx - hw - 3.5, cy - hh - 3, cx + hw + 3.5, cy + 8), 9, darker(hair, 0.08))

    # shoulders and clothes
    body_box = (5, 64, 80, 124)
    c.rrect((cx - 6, cy + 10, cx + 6, 70), 3, shade)  # neck
    body = c.ellipse_mask(body_box)
    c.fill(body, c.vgrad(64, 90, [(0, lighter(cloth, 0.12)), (1, darker(cloth, 0.15))]))
    if cloth_style == "tshirt":
        c.fill(c.ellipse_mask((cx - 8.5, 58, cx + 8.5, 71)), shade, clip=body)
        c.fill(c.ellipse_mask((cx - 8.5, 58, cx + 8.5, 71), width=1.6), darker(cloth, 0.2), clip=body)
    elif cloth_style == "suit":
        c.fill(c.poly_mask([(cx - 10, 64), (cx, 90), (cx + 10, 64)]), (250, 250, 250), clip=body)
        c.poly([(cx - 2.2, 67), (cx + 2.2, 67), (cx + 3.4, 82), (cx, 88), (cx - 3.4, 82)], (190, 40, 50))
        c.poly([(cx - 2.6, 64.5), (cx + 2.6, 64.5), (cx + 1.8, 68), (cx - 1.8, 68)], (160, 30, 40))
        for sx in (-1, 1):
            c.fill(c.poly_mask([(cx + sx * 10, 63.5), (cx + sx * 3, 86), (cx + sx * 13, 74), (cx + sx * 9, 70)]),
                   darker(cloth, 0.25), clip=body)
    elif cloth_style == "hoodie":
        c.fill(c.ellipse_mask((cx - 20, 58, cx + 20, 76)), darker(cloth, 0.18), clip=mask_or(body, c.rect_mask((0, 58, w, 70))))
        c.ellipse((cx - 9, 61, cx + 9, 71), shade)
        for sx in (-1, 1):
            c.line([(cx + sx * 5, 71), (cx + sx * 6, 84)], 1.1, (250, 250, 250))
    elif cloth_style == "sweater":
        c.fill(c.poly_mask([(cx - 9, 64), (cx, 78), (cx + 9, 64)]), (246, 246, 240), clip=body)
        c.fill(c.poly_mask([(cx - 9, 64), (cx, 78), (cx + 9, 64)]), shade, clip=c.rect_mask((0, 0, w, 66)))
        c.line([(cx - 9, 64), (cx, 78), (cx + 9, 64)], 2.2, darker(cloth, 0.25), round_caps=False)
        for i in range(5):
            c.line([(12 + i * 15, 80), (12 + i * 15 + 3, 90)], 0.8, darker(cloth, 0.12), clip=body)
    elif cloth_style == "shirt":
        c.fill(c.poly_mask([(cx - 7, 64), (cx, 75), (cx + 7, 64)]), shade, clip=body)
        for sx in (-1, 1):
            c.poly([(cx + sx * 1, 70), (cx + sx * 9, 62.5), (cx + sx * 12, 70)], lighter(cloth, 0.55))
        for y in (78, 84):
            c.circle(cx, y, 1.0, lighter(cloth, 0.5))
    elif cloth_style == "dress":
        c.fill(c.ellipse_mask((cx - 13, 54, cx + 13, 76)), shade, clip=body)
        c.arc((cx - 9, 60, cx + 9, 74), 20, 160, 0.9, (255, 240, 200))
        for i in range(5):
            a = math.radians(30 + i * 30)
            c.circle(cx + 9 * math.cos(a), 67 + 7 * math.sin(a), 1.1, (255, 250, 230))
    elif cloth_style == "blouse":
        c.fill(c.poly_mask([(cx - 7, 64), (cx, 74), (cx + 7, 64)]), shade, clip=body)
        for sx in (-1, 1):
            c.ellipse((cx + sx * 6 - 6, 62, cx + sx * 6 + 6, 71), (252, 252, 250))
        c.circle(cx, 76, 1.2, lighter(cloth, 0.6))

    # ears, head
    for sx in (-1, 1):
        c.ellipse((cx + sx * hw - 3.5, cy - 2, cx + sx * hw + 3.5, cy + 8), shade)
        if extra == "earrings":
            c.circle(cx + sx * hw, cy + 10, 1.8, (250, 210, 80))
    head = c.ellipse_mask((cx - hw, cy - hh, cx + hw, cy + hh))
    c.fill(head, c.radial(cx - 3, cy - 4, hw * 1.4, hh * 1.4, [(0, lighter(skin, 0.1)), (1, darker(skin, 0.06))]))

    # hair on top of the head
    top = c.ellipse_mask((cx - hw - 1.6, cy - hh - 2.5, cx + hw + 1.6, cy + hh))
    above = lambda y: c.rect_mask((0, 0, w, y))  # noqa: E731
    if hair_style in ("short", "spiky", "sidepart", "quiff", "longm", "curly", "pixie", "long", "headband",
                      "bob", "ponytail", "bun", "pigtails", "wavy", "curlylong", "afro"):
        line = {"short": cy - 9, "spiky": cy - 9, "quiff": cy - 10, "sidepart": cy - 8, "longm": cy - 7,
                "curly": cy - 9, "afro": cy - 10}.get(hair_style, cy - 7.5)
        c.fill(top, hair, clip=above(line))
        for sx in (-1, 1):  # temples
            if hair_style not in ("afro",):
                c.poly([(cx + sx * (hw + 1.2), line - 2), (cx + sx * (hw - 3.5), line - 2),
                        (cx + sx * (hw - 0.2), cy + (2 if not female else 8))], hair)
    if hair_style == "spiky":
        for i in range(6):
            x = cx - hw + 3 + i * (2 * hw - 6) / 5
            c.poly([(x - 4, cy - hh + 4), (x + 0.5, cy - hh - 6 + (i % 2) * 2), (x + 4, cy - hh + 4)], hair)
    elif hair_style == "quiff":
        c.poly(qbez((cx - hw, cy - hh + 6), (cx - 8, cy - hh - 12), (cx + hw + 4, cy - hh - 4))
               + [(cx + hw, cy - hh + 8)], hair)
    elif hair_style == "sidepart":
        c.poly(qbez((cx - hw - 1, cy - 6), (cx - 6, cy - hh - 6), (cx + hw + 1.5, cy - 6)) + [(cx + 6, cy - 12)], hair)
        c.line([(cx - 5, cy - hh), (cx - 7, cy - 11)], 0.7, darker(hair, 0.35))
    elif hair_style == "curly":
        for i in range(9):
            a = math.pi * (1.0 + i / 8)
            c.circle(cx + math.cos(a) * (hw - 1), cy - 8 + math.sin(a) * (hh - 5), 4.6, hair)
    elif hair_style == "buzz":
        c.fill(top, mix(rgba(hair), rgba(skin), 0.45), clip=above(cy - 10))
    elif hair_style == "bald":
        for sx in (-1, 1):
            c.ellipse((cx + sx * hw - 3.5, cy - 9, cx + sx * hw + 3, cy + 2), hair)
        c.arc((cx - 8, cy - hh + 2, cx + 4, cy - hh + 10), 200, 260, 1.2, (255, 255, 255, 120))
    elif hair_style == "cap":
        capc = (210, 40, 44)
        c.fill(top, capc, clip=above(cy - 8.5))
        c.poly([(cx - hw - 1, cy - 10), (cx + hw + 12, cy - 8), (cx + hw + 12, cy - 5.5), (cx - hw, cy - 7)],
               darker(capc, 0.2))
        c.circle(cx, cy - hh - 1, 1.8, darker(capc, 0.2))
        c.fill(c.ellipse_mask((cx - 6, cy - hh + 1, cx + 6, cy - hh + 8)), (255, 255, 255), clip=above(cy - 10))
        c.text(cx, cy - hh + 5, "T", "sans", 6, capc)
    elif hair_style in ("long", "headband", "bob", "wavy", "curlylong", "pigtails", "ponytail", "bun", "pixie"):
        # fringe
        if hair_style == "bob":
            c.fill(top, hair, clip=above(cy - 5))
        elif hair_style == "pixie":
            c.poly(qbez((cx - hw - 1, cy - 4), (cx - 4, cy - hh - 6), (cx + hw + 1, cy - 8)) + [(cx + 2, cy - 10)], hair)
        else:
            c.poly(qbez((cx - hw - 1, cy + 2), (cx - hw + 3, cy - hh), (cx + 4, cy - 9)), hair)
            c.poly(qbez((cx + 2, cy - hh + 1), (cx + hw + 1, cy - hh + 4), (cx + hw + 1, cy + 2)) + [(cx + hw - 5, cy - 8)], hair)
        if hair_style == "bun":
            c.circle(cx, cy - hh - 4, 7, hair)
            c.rrect((cx - 6, cy - hh - 1, cx + 6, cy - hh + 1.5), 1, (220, 70, 90))
        if hair_style == "pigtails":
            for sx in (-1, 1):
                c.circle(cx + sx * (hw + 4), cy - 2, 2.4, (255, 90, 130))
    if extra == "band":
        c.arc((cx - hw - 1, cy - hh - 2, cx + hw + 1, cy + hh * 0.7), 195, 345, 2.6, (255, 230, 240))
    if extra == "bows":
        for sx in (-1, 1):
            bx, by = cx + sx * (hw + 4), cy - 2
            c.poly([(bx, by), (bx - 4, by - 3), (bx - 4, by + 3)], (255, 90, 130))
            c.poly([(bx, by), (bx + 4, by - 3), (bx + 4, by + 3)], (255, 90, 130))

    # face
    ey = cy + 1.5
    for sx in (-1, 1):
        ex = cx + sx * 6.2
        c.ellipse((ex - 2.1, ey - 2.6, ex + 2.1, ey + 2.6), (255, 255, 255))
        c.ellipse((ex - 1.6, ey - 2.0, ex + 1.6, ey + 2.2), (50, 36, 30))
        c.circle(ex + 0.6, ey - 0.9, 0.65, (255, 255, 255))
        brow = darker(hair if hair_style not in ("bald",) else (120, 120, 120), 0.25)
        c.line([(ex - sx * 2.4, ey - (5.9 if female else 5.6)), (ex + sx * 2.8, ey - (5.2 if female else 5.4))],
               1.0 if female else 1.4, brow)
        if female:
            c.line([(ex + sx * 1.9, ey - 1.8), (ex + sx * 3.4, ey - 3.0)], 0.7, (50, 36, 30))
        c.circle(cx + sx * 10, cy + 7.5, 2.8, (255, 140, 140, 70 if not female else 110))
    c.line([(cx + 0.2, cy + 3), (cx - 1.2, cy + 7), (cx + 0.8, cy + 7.4)], 0.8, darker(skin, 0.28))
    if female:
        c.poly(qbez((cx - 4, cy + 10.5), (cx, cy + 15), (cx + 4, cy + 10.5)) + [(cx, cy + 11)], (214, 60, 80))
    else:
        c.arc((cx - 4.5, cy + 6.5, cx + 4.5, cy + 13), 25, 155, 1.2, (150, 60, 50))
    if extra == "beard":
        beard = mask_minus(c.ellipse_mask((cx - hw + 0.5, cy - 2, cx + hw - 0.5, cy + hh + 1.5)),
                           c.ellipse_mask((cx - hw + 3, cy - 12, cx + hw - 3, cy + 9.5)))
        c.fill(beard, hair, clip=c.rect_mask((0, cy + 2, w, h)))
        c.fill(c.ellipse_mask((cx - 4.2, cy + 9.5, cx + 4.2, cy + 13.5)), darker(skin, 0.25))
    if extra in ("moustache", "beard"):
        c.poly([(cx, cy + 8.2), (cx - 6, cy + 10.5), (cx - 4, cy + 8), (cx, cy + 7.3), (cx + 4, cy + 8), (cx + 6, cy + 10.5)],
               hair if extra == "beard" else (150, 150, 156))
    if extra == "glasses":
        for sx in (-1, 1):
            c.fill(c.rrect_mask((cx + sx * 6.2 - 4.6, ey - 3.6, cx + sx * 6.2 + 4.6, ey + 3.4), 2.2, width=1.1), (40, 40, 50))
        c.line([(cx - 1.6, ey - 1), (cx + 1.6, ey - 1)], 1.0, (40, 40, 50))
    # frame
    c.rrect_outline((0, 0, w, h), 0, 1, darker(bg, 0.45))
    return c.final()


# ----------------------------------------------------------------------------- title-bar buttons

TITLE_BAND = [(0, (92, 56, 34)), (0.08, (74, 42, 24)), (1, (34, 18, 10))]


def title_button(kind, state):
    w, h = TITLE_BUTTON_SIZE
    c = Canvas(w, h)
    # the button sits 1.67 px down a 20 px band; paint the band behind it so the edges blend
    c.rrect((0, 0, w, h), 0, c.vgrad(-1.67, 20 - 1.67, TITLE_BAND))
    if kind == "close":
        face = {"normal": None, "hover": ((236, 84, 70), (176, 30, 26)), "pressed": ((150, 24, 20), (196, 50, 40))}[state]
    else:
        face = {"normal": None, "hover": ((164, 112, 70), (106, 62, 32)), "pressed": ((70, 40, 20), (104, 62, 34))}[state]
    if face:
        c.rrect((0.5, 0.5, w - 0.5, h - 0.5), 3.5, c.vgrad(0.5, h, [(0, face[0]), (1, face[1])]))
        c.rrect_outline((0.5, 0.5, w - 0.5, h - 0.5), 3.5, 0.8, (255, 220, 160, 160))
    else:
        c.rrect_outline((0.5, 0.5, w - 0.5, h - 0.5), 3.5, 0.8, (214, 170, 96, 120))
    glyph = (255, 236, 190) if state == "normal" else (255, 255, 255)
    cx, cy = w / 2, h / 2 + (0.5 if state == "pressed" else 0)
    if kind == "close":
        c.line([(cx - 3.6, cy - 3.6), (cx + 3.6, cy + 3.6)], 1.7, glyph)
        c.line([(cx - 3.6, cy + 3.6), (cx + 3.6, cy - 3.6)], 1.7, glyph)
    else:
        c.line([(cx - 4.2, cy + 3), (cx + 4.2, cy + 3)], 1.9, glyph)
    return c.final()


# ----------------------------------------------------------------------------- picture set


def declaration_bubble_size(n_chars, form):
    if form == 0:
        return {1: (93, 116), 2: (150, 130), 3: (189, 141)}[n_chars]
    return {1: (117, 116), 2: (176, 120), 3: (215, 130)}[n_chars]


DECLARATIONS = ["宣", "不说话", "跟", "独宣", "天宣", "投降", "天跟", "天独"]
DECLARATION_INK = {"宣": (200, 20, 30), "独宣": (200, 20, 30), "天宣": (200, 20, 30), "天独": (200, 20, 30),
                   "跟": (28, 84, 172), "天跟": (28, 84, 172), "不说话": (104, 84, 64), "投降": (96, 96, 108)}

TABLE_BUTTONS = ["发送", "聊天", "开始", "继续", "设置", "隐藏", "战绩", "历史", "规则", "退出"]


def build_pictures():
    pics = {}
    # full-size faces: ids base + 0..12 are ranks 3..K, A, 2
    for suit, base in ((DIAMONDS, 3), (CLUBS, 19), (HEARTS, 35), (SPADES, 51)):
        for i, rank in enumerate(range(3, 16)):
            pics[base + i] = card_face(suit, rank, 92, 122)
    pics[16] = card_face(None, 16, 92, 122)
    pics[17] = card_face(None, 17, 92, 122)
    pics[18] = card_back(78, 103)
    # small faces: per suit A, 2, 3 .. K
    for s, suit in enumerate((DIAMONDS, CLUBS, HEARTS, SPADES)):
        for i, rank in enumerate([14, 15] + list(range(3, 14))):
            pics[301 + 13 * s + i] = card_face(suit, rank, 72, 95)
    pics[353] = card_face(None, 16, 72, 95)
    pics[354] = card_face(None, 17, 72, 95)

    # table buttons, normal then hover
    for i, label in enumerate(TABLE_BUTTONS):
        size = (48, 30) if i == 0 else (55, 31)
        pics[150 + 2 * i] = button(*size, label, "panel")
        pics[151 + 2 * i] = button(*size, label, "panel_hover")
        if i >= 1:
            pics[283 + 2 * (i - 1)] = button(43, 24, label, "panel")
            pics[284 + 2 * (i - 1)] = button(43, 24, label, "panel_hover")

    # dialog buttons
    pics[170] = button(70, 29, "确定", "gold")
    pics[171] = button(70, 29, "确定", "gold_hover")
    pics[172] = button(70, 29, "取消", "steel")
    pics[173] = button(70, 29, "取消", "steel_hover")
    pics[174] = button(64, 26, "关闭", "red")
    pics[175] = button(64, 26, "开启", "green")
    pics[176] = button(64, 26, "蓝底", "blue")
    pics[177] = button(64, 26, "绿底", "green")

    # action bar
    ids = 178
    for label in ("出牌", "提示", "过"):
        for style in ("gold", "gold_hover", "grey"):
            pics[ids] = button(66, 38, label, style, px=17, tracking=0.25 if len(label) == 2 else 0)
            ids += 1
    for label in ("排序", "上一轮", "恢复"):
        for style in ("gold", "grey"):
            pics[ids] = button(66, 38, label, style, px=16)
            ids += 1

    # pass bubbles
    pics[235] = bubble(131, 102, "upleft", "过", (60, 84, 120))
    pics[238] = bubble(129, 100, "upright", "过", (60, 84, 120))

    # portraits
    for i, spec in enumerate(MALES):
        pics[240 + i] = portrait(spec, False)
    for i, spec in enumerate(FEMALES):
        pics[250 + i] = portrait(spec, True)

    # fans of 1..10 backs
    for n in range(1, 11):
        pics[259 + n] = card_fan(n, round(78 + 131 * (n - 1) / 9), round(103 + 41 * (n - 1) / 9))

    for i in range(3):
        pics[280 + i] = ready_marker(70, 29)
    for place in (1, 2, 3):
        pics[359 + place] = place_marker(70, 29, place)

    # declaration buttons and bubbles
    for d, label in enumerate(DECLARATIONS):
        pics[430 + 2 * d] = button(66, 38, label, "crimson", px=17 if len(label) < 3 else 16)
        pics[431 + 2 * d] = button(66, 38, label, "crimson_hover", px=17 if len(label) < 3 else 16)
        for form, tail in enumerate(("down", "left", "right")):
            pics[470 + 3 * d + form] = bubble(*declaration_bubble_size(len(label), form), tail, label,
                                              DECLARATION_INK[label])

    # quick phrases
    pics[516] = button(57, 13, "短语1", "gold", px=10.5, radius=4, tracking=0.02, bold=0.2)
    pics[517] = button(57, 13, "短语2", "gold", px=10.5, radius=4, tracking=0.02, bold=0.2)
    pics[518] = button(57, 13, "短语1", "gold_hover", px=10.5, radius=4, tracking=0.02, bold=0.2)
    pics[519] = button(57, 13, "短语2", "gold_hover", px=10.5, radius=4, tracking=0.02, bold=0.2)

    for kind, ids_ in (("close", CLOSE_IDS), ("minimise", MINIMISE_IDS)):
        for pid, state in zip(ids_, ("normal", "hover", "pressed")):
            pics[pid] = title_button(kind, state)
    return pics


# ----------------------------------------------------------------------------- GIF output


def to_gif_image(img):
    """Palette image for a GIF: pixels less than half covered become the transparent index,
    the rest are blended with MATTE so edges stay smooth on the dark table."""
    img = img.convert("RGBA")
    alpha = img.getchannel("A")
    solid = Image.new("RGBA", img.size, rgba(MATTE))
    solid.alpha_composite(img)
    rgb = solid.convert("RGB")
    hole = alpha.point(lambda v: 255 if v < 110 else 0)
    if hole.getbbox() is None:
        return rgb.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE), None
    # keep the transparent area out of the palette: give it a colour that is already present
    opaque = ImageChops.invert(hole)
    bbox = opaque.getbbox()
    fill_colour = rgb.crop(bbox).resize((1, 1), BILINEAR).getpixel((0, 0)) if bbox else MATTE
    rgb.paste(fill_colour, mask=hole)
    q = rgb.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[: 255 * 3]
    pal += [0, 0, 0] * (255 - len(pal) // 3)
    q.putpalette(pal + list(MATTE))
    q.paste(255, mask=hole)
    return q, 255


def save_gif(img, path):
    q, transparent = to_gif_image(img)
    if transparent is None:
        q.save(path, format="GIF")
    else:
        q.save(path, format="GIF", transparency=transparent)


# ----------------------------------------------------------------------------- window backgrounds


def seeded_noise(w, h, seed, blur=0.0):
    rng = random.Random(seed)
    n = Image.frombytes("L", (w, h), rng.randbytes(w * h))
    if blur:
        n = n.filter(ImageFilter.GaussianBlur(blur))
        # stretch the contrast back after blurring
        lo, hi = n.getextrema()
        n = n.point(lambda v: round((v - lo) * 255 / max(1, hi - lo)))
    return n


def felt(w, h, base, seed):
    c = Canvas(w, h, ss=1)
    k = w / 1024
    mid_y = (90 + 651) / 2 * k
    c.over(c.radial(w / 2, mid_y, w * 0.62, h * 0.62,
                    [(0, lighter(base, 0.16)), (0.55, base), (1.0, darker(base, 0.35)), (1.5, darker(base, 0.55))]))
    img = c.img.convert("RGB")
    # fibres: fine noise plus a faint diagonal weave
    fine = seeded_noise(w, h, seed, blur=0.6)
    coarse = seeded_noise(w // 8, h // 8, seed + 1, blur=1.2).resize((w, h), BICUBIC)
    tex = ImageChops.add(fine.point(lambda v: v // 2), coarse.point(lambda v: v // 2))
    weave = Image.new("L", (w, h))
    wd = ImageDraw.Draw(weave)
    for x in range(-h, w, 3):
        wd.line([(x, 0), (x + h, h)], fill=22)
    tex = ImageChops.add(tex, weave)
    lo, hi = tex.getextrema()
    delta = tex.point(lambda v: round((v - (lo + hi) / 2) / max(1, hi - lo) * 22) + 128)
    bright = Image.merge("RGB", [delta] * 3)
    img = ImageChops.add(img, bright, 1.0, -128)
    # a printed table line: double oval in faint gold
    layer = Canvas(w, h, ss=2)
    box = (w * 0.14, mid_y - h * 0.29, w * 0.86, mid_y + h * 0.29)
    layer.fill(layer.ellipse_mask(box, width=2.2 * k), (240, 210, 130, 46))
    inner = (box[0] + 9 * k, box[1] + 9 * k, box[2] - 9 * k, box[3] - 9 * k)
    layer.fill(layer.ellipse_mask(inner, width=1 * k), (240, 210, 130, 34))
    layer.text(w / 2, mid_y + h * 0.29 - 26 * k, "TARVEL", "serif", 20 * k, (240, 220, 150, 34), tracking=0.6)
    for sx in (-1, 1):
        suit_sign(layer, HEARTS if sx < 0 else SPADES, w / 2 + sx * 92 * k, mid_y + h * 0.29 - 26 * k, 14 * k,
                  (240, 220, 150, 34), shine=False)
    out = img.convert("RGBA")
    out.alpha_composite(layer.final())
    return out.convert("RGB")


WOOD = [(0, (112, 66, 38)), (0.5, (84, 46, 24)), (1, (58, 30, 14))]


def wood(w, h, seed, stops=WOOD):
    c = Canvas(w, h, ss=1)
    c.over(c.vgrad(0, h, stops))
    img = c.img.convert("RGB")
    rng = random.Random(seed)
    grain = Image.new("L", (w, h), 128)
    gd = ImageDraw.Draw(grain)
    y = 0.0
    while y < h:
        amp = rng.uniform(0.5, 2.5)
        ph = rng.uniform(0, 6.28)
        per = rng.uniform(120, 420)
        shade = rng.choice((112, 118, 138, 142, 124, 134))
        pts = [(x, y + amp * math.sin(x / per * 6.28 + ph)) for x in range(0, w + 8, 8)]
        gd.line(pts, fill=shade, width=1)
        y += rng.uniform(1.5, 4.0)
    grain = grain.filter(ImageFilter.GaussianBlur(0.5))
    img = ImageChops.add(img, Image.merge("RGB", [grain] * 3), 1.0, -128)
    return img.convert("RGBA")


def gold_line(c, y, x0, x1, width=1.0):
    c.fill(c.rect_mask((x0, y, x1, y + width)), c.hgrad(x0, x1, [(0, (170, 120, 50)), (0.5, (255, 220, 130)), (1, (170, 120, 50))]))


def inset_field(c, box, r=3, paint=(246, 236, 210)):
    c.rrect(box, r, (40, 20, 8, 220))
    inner = (box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1)
    c.rrect(inner, r - 0.5, c.vgrad(inner[1], inner[3], [(0, darker(paint, 0.1)), (0.3, paint), (1, lighter(paint, 0.3))]))


def frame_box(c, box, r, fill_stops, rim=(214, 170, 90)):
    c.rrect(box, r, (30, 14, 4))
    inner = (box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1)
    c.rrect(inner, r - 1, c.vgrad(inner[1], inner[3], fill_stops))
    c.rrect_outline(inner, r - 1, 1, (*rim, 200))


def label_text(c, x, y, s, px=13, paint=(255, 222, 150), align="l"):
    c.text(x, y, s, "cjk", px, paint, align=align, bold=0.2, shadow=(20, 8, 0, 220), shadow_offset=(0.8, 0.8))


def top_bar():
    w, h = 1024, 90
    c = Canvas(w, h, ss=2, img=None)
    c.over(wood(w, h, 11).resize(c.img.size, BILINEAR))
    gold_line(c, h - 3, 0, w, 1.5)
    c.rrect((0, h - 1.5, w, h), 0, (20, 8, 2))
    for i, px in enumerate((7, 350, 693)):
        x0 = px - 5
        x1 = x0 + 336
        frame_box(c, (x0, 4, x1, 84), 7, [(0, (70, 38, 20, 200)), (1, (40, 20, 8, 220))])
        # portrait socket
        c.rrect((px - 3, 12, px + 73, 80), 4, (236, 194, 96))
        c.rrect((px - 2, 13, px + 72, 79), 3, (28, 14, 6))
        for j, (lab, top) in enumerate((("个人信息", 15), ("当前现金", 40), ("当前级别", 64))):
            label_text(c, px + 80, top + 8, lab, 13)
            inset_field(c, (px + 152, top - 2, x1 - 7, top + 18))
    return c.final()


def bottom_bar():
    w, h = 1024, 117
    c = Canvas(w, h, ss=2)
    c.over(wood(w, h, 12, [(0, (104, 60, 34)), (0.5, (80, 44, 22)), (1, (52, 26, 12))]).resize(c.img.size, BILINEAR))
    c.rrect((0, 0, w, 1.2), 0, (20, 8, 2))
    gold_line(c, 1.2, 0, w, 1.5)
    # own portrait (85x90 at y 17)
    c.rrect((5, 12, 100, 112), 6, (236, 194, 96))
    c.rrect((7, 14, 98, 110), 5, (28, 14, 6))
    # own fields: labels at tops 49, 73, 93 (surface 700, 724, 744), values from x 181
    frame_box(c, (104, 10, 303, 113), 6, [(0, (70, 38, 20, 200)), (1, (40, 20, 8, 220))])
    label_text(c, 203.5, 26, "个人信息", 14, align="c")
    gold_line(c, 37, 116, 292, 1)
    for lab, top in (("昵称", 49), ("现金", 73), ("级别", 93)):
        label_text(c, 114, top + 8, lab, 13)
        inset_field(c, (176, top - 2, 297, top + 17))
    # messages: two list lines at 45..71, the history toggle at 594..619, the chat box at 81..114
    frame_box(c, (306, 10, 628, 115), 6, [(0, (70, 38, 20, 200)), (1, (40, 20, 8, 220))])
    label_text(c, 314, 27, "系统消息", 13)
    gold_line(c, 37, 312, 622, 1)
    inset_field(c, (309, 42, 594, 75), 3, (252, 248, 236))
    c.rrect((595, 43, 622, 76), 4, (30, 14, 4, 200))
    c.rrect_outline((595, 43, 622, 76), 4, 0.8, (214, 170, 90, 180))
    c.rrect((601.5, 52, 615.5, 62), 3, (236, 194, 96))
    c.poly([(604, 61), (603, 66), (608, 61)], (236, 194, 96))
    inset_field(c, (309, 79, 566, 116), 3, (252, 248, 236))
    # button panel
    frame_box(c, (641, 44, 928, 114), 7, [(0, (60, 30, 14, 230)), (1, (34, 16, 6, 240))])
    # logo corner
    c.rrect((931, 26, 1022, 112), 7, (236, 194, 96))
    c.rrect((933, 28, 1020, 110), 6, (28, 14, 6))
    return c.final()


def skin():
    w, h = 46, 220
    c = Canvas(w, h, ss=4)
    c.over(wood(w * 4, h * 4, 13, [(0, (92, 54, 30)), (1, (64, 34, 16))]))
    # title band
    c.rrect((0, 0, w, 20), 0, c.vgrad(0, 20, TITLE_BAND))
    c.rrect((0, 0, w, 0.8), 0, (150, 100, 60))
    gold_line(c, 18.6, 0, w, 1.4)
    # sides and bottom: dark outer edge, gold inner line
    c.rrect((0, 0, 1, h), 0, (20, 8, 2))
    c.rrect((w - 1, 0, w, h), 0, (20, 8, 2))
    c.rrect((0, h - 1, w, h), 0, (20, 8, 2))
    c.rrect((6.6, 20, 8, h - 8), 0, (236, 194, 96))
    c.rrect((w - 8, 20, w - 6.6, h - 8), 0, (236, 194, 96))
    c.rrect((6.6, h - 8, w - 6.6, h - 6.6), 0, (236, 194, 96))
    return c.final()


def location_strip():
    w, h = 394, 39
    c = Canvas(w, h)
    frame_box(c, (0, 0, w, h), 8, [(0, (120, 70, 38)), (0.5, (86, 46, 22)), (1, (56, 28, 12))], rim=(236, 194, 96))
    c.rrect((3, 3, 69, 36), 5, (30, 14, 4, 160))  # phrase buttons sit here
    # The room name label sits at x 128 of the strip, so the field starts just before it.
    label_text(c, 74, h / 2, "当前位置", 12)
    inset_field(c, (124, 6, w - 7, h - 6), 4)
    return c.final()


def declare_frame():
    w, h = 153, 121
    c = Canvas(w, h)
    frame_box(c, (0, 0, w, h), 9, [(0, (150, 30, 36)), (1, (100, 14, 22))], rim=(236, 194, 96))
    c.text(w / 2, 15, "叫  牌", "cjk", 15, (255, 226, 140), bold=0.5, shadow=(60, 0, 0, 220))
    for sx in (-1, 1):
        suit_sign(c, HEARTS if sx < 0 else DIAMONDS, w / 2 + sx * 34, 15, 10, (255, 226, 140), shine=False)
    inset_field(c, (7, 29, w - 7, h - 7), 5)
    c.line([(20, 73), (w - 20, 73)], 0.8, (180, 140, 80, 160))
    return c.final()


def turn_clock():
    w, h = 81, 38
    c = Canvas(w, h)
    frame_box(c, (0, 0, w, h), 9, [(0, (92, 54, 30)), (1, (48, 24, 10))], rim=(236, 194, 96))
    c.rrect((45, 4, 76, 34), 5, (10, 10, 10, 230))
    c.rrect_outline((45, 4, 76, 34), 5, 0.8, (120, 90, 50))
    cx, cy = 22, 20.5
    for sx in (-1, 1):  # bells
        c.fill(c.ellipse_mask((cx + sx * 9 - 5, cy - 17, cx + sx * 9 + 5, cy - 7)), (236, 194, 96),
               clip=c.rect_mask((0, 0, w, cy - 10.5)))
        c.line([(cx + sx * 8, cy + 10), (cx + sx * 10.5, cy + 14)], 1.6, (236, 194, 96))
    c.circle(cx, cy, 12.5, (236, 194, 96))
    c.circle(cx, cy, 11, c.radial(cx - 3, cy - 3, 14, 14, [(0, (255, 255, 255)), (1, (226, 222, 210))]))
    for i in range(12):
        a = i * math.pi / 6
        r0 = 8.2 if i % 3 else 7.2
        c.line([(cx + r0 * math.cos(a), cy + r0 * math.sin(a)), (cx + 9.5 * math.cos(a), cy + 9.5 * math.sin(a))],
               0.7 if i % 3 else 1.1, (60, 50, 40))
    c.line([(cx, cy), (cx, cy - 7)], 1.3, (40, 30, 24))
    c.line([(cx, cy), (cx + 4.6, cy + 2.4)], 1.3, (40, 30, 24))
    c.circle(cx, cy, 1.3, (200, 30, 30))
    return c.final()


def bird():
    w, h = 82, 80
    c = Canvas(w, h)
    cx, cy, r = 41, 35, 32
    c.circle(cx, cy, r + 1.2, (90, 50, 10))
    c.circle(cx, cy, r, c.vgrad(cy - r, cy + r, [(0, (255, 232, 140)), (1, (196, 128, 34))]))
    c.circle(cx, cy, r - 3.5, c.radial(cx, cy - 6, r, r, [(0, (190, 40, 46)), (1, (110, 12, 24))]))
    # a swallow in flight
    body = qbez((cx - 16, cy + 4), (cx - 2, cy - 8), (cx + 14, cy - 6)) + [(cx + 19, cy - 8.5), (cx + 15, cy - 3)] + \
        qbez((cx + 15, cy - 3), (cx + 2, cy + 7), (cx - 16, cy + 4))
    wing = qbez((cx - 2, cy - 2), (cx - 8, cy - 22), (cx + 10, cy - 24)) + qbez((cx + 10, cy - 24), (cx - 1, cy - 14), (cx + 5, cy - 4))
    wing2 = qbez((cx - 1, cy + 1), (cx + 4, cy + 16), (cx + 20, cy + 18)) + qbez((cx + 20, cy + 18), (cx + 6, cy + 8), (cx + 6, cy - 1))
    tail = [(cx - 14, cy + 2.5), (cx - 27, cy - 5), (cx - 19, cy + 3.5), (cx - 26, cy + 11), (cx - 12, cy + 5)]
    gold = c.vgrad(cy - 24, cy + 18, [(0, (255, 240, 180)), (1, (236, 180, 70))])
    for shape in (tail, wing2, body, wing):
        c.poly(shape, gold)
    c.circle(cx + 12, cy - 6, 1.0, (110, 12, 24))
    c.rrect((8, 66, 74, 80), 5, (60, 30, 10, 220))
    c.text(41, 73, "TARVEL", "serif", 10.5, (255, 222, 140), tracking=0.25)
    return c.final()


def dialog_panel():
    w, h = 400, 300
    c = Canvas(w, h, ss=2)
    c.over(wood(w, h, 14).resize(c.img.size, BILINEAR))
    c.rrect((0, 0, w, 28), 0, c.vgrad(0, 28, TITLE_BAND))
    gold_line(c, 27, 0, w, 1.2)
    c.rrect_outline((0, 0, w, h), 0, 1, (20, 8, 2))
    inset_field(c, (10, 38, w - 10, h - 10), 6, (248, 238, 214))
    c.rrect_outline((14, 42, w - 14, h - 14), 4, 0.8, (200, 160, 90, 160))
    return c.final()


def action_details():
    return button(80, 28, "本局明细", "gold", px=13, tracking=0.05)


def build_forms():
    return {
        "table_green.png": felt(1024, 768, (30, 112, 64), 101),
        "table_blue.png": felt(1024, 768, (26, 78, 140), 102),
        "table_small.png": felt(800, 600, (30, 112, 64), 103),
        "top_bar.png": top_bar(),
        "bottom_bar.png": bottom_bar(),
        "skin.png": skin(),
        "location_strip.png": location_strip(),
        "declare_frame.png": declare_frame(),
        "turn_clock.png": turn_clock(),
        "bird.png": bird(),
        "dialog_panel.png": dialog_panel(),
        "action_details.png": action_details(),
    }


def save_png(img, path):
    if img.mode == "RGB" or img.getchannel("A").getextrema() == (255, 255):
        q = img.convert("RGB").quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
        q.save(path, format="PNG", optimize=True)
    else:
        img.save(path, format="PNG", optimize=True)


# ----------------------------------------------------------------------------- catalog, qrc


def write_text(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8", newline="\n")


def write_catalog(pics):
    ids = sorted(pics)
    write_text(PICTURES / "catalog.tsv", "".join(f"{i}\t{pics[i].width}\t{pics[i].height}\n" for i in ids))
    write_text(CATALOG_INC,
               "// Generated by tools/assets/make_pictures.py: picture id, width, height. Do not edit.\n"
               + "".join(f"{{{i}, {pics[i].width}, {pics[i].height}}},\n" for i in ids))


def write_qrc(pic_ids, form_names):
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/pictures">']
    lines += [f'    <file alias="{i}.gif">pictures/{i}.gif</file>' for i in sorted(pic_ids)]
    lines += ['</qresource>', '<qresource prefix="/forms">']
    lines += [f'    <file alias="{n}">forms/{n}</file>' for n in sorted(form_names)]
    lines += ['</qresource>', '</RCC>']
    write_text(ASSETS / "pictures.qrc", "\n".join(lines) + "\n")


# ----------------------------------------------------------------------------- preview


def preview(pics, forms, out_dir):
    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    loaded = {i: Image.open(PICTURES / f"{i}.gif").convert("RGBA") for i in pics}
    # contact sheet: every picture on felt, labelled with its id
    cols_w, x, y, row_h = 1400, 8, 8, 0
    placed = []
    for i in sorted(loaded):
        im = loaded[i]
        if x + im.width + 8 > cols_w:
            x, y, row_h = 8, y + row_h + 22, 0
        placed.append((i, x, y))
        x += im.width + 10
        row_h = max(row_h, im.height)
    sheet = Image.new("RGBA", (cols_w, y + row_h + 30), (30, 96, 56, 255))
    d = ImageDraw.Draw(sheet)
    for i, px, py in placed:
        sheet.alpha_composite(loaded[i], (px, py))
        d.text((px, py + loaded[i].height + 2), str(i), fill=(255, 255, 200), font=font("sans", 11))
    sheet.convert("RGB").save(out_dir / "contact.png")

    # mock table: backgrounds, bars, a hand, opponents, the action bar and a bubble
    t = forms["table_green.png"].convert("RGBA")
    t.alpha_composite(forms["top_bar.png"], (0, 0))
    t.alpha_composite(forms["bottom_bar.png"], (0, 651))
    t.alpha_composite(forms["location_strip.png"], (632, 654))
    t.alpha_composite(forms["declare_frame.png"], (864, 95))
    t.alpha_composite(forms["bird.png"], (936, 680))
    t.alpha_composite(forms["turn_clock.png"], (800, 550))
    t.alpha_composite(loaded[516], (640, 659))
    t.alpha_composite(loaded[517], (640, 675))
    t.alpha_composite(loaded[240], (10, 668))
    for p, im in zip((7, 350, 693), (loaded[253], loaded[244], loaded[257])):
        t.alpha_composite(im.resize((70, 62), LANCZOS), (p, 15))
    t.alpha_composite(loaded[269], (0, 240))
    t.alpha_composite(loaded[267], (400, 85))
    t.alpha_composite(loaded[268], (860, 240))
    hand = [14, 46, 63, 28, 45, 60, 13, 17, 16]
    for j, pid in enumerate(hand):
        t.alpha_composite(loaded[pid], (260 + j * 40, 530))
    for j, pid in enumerate((27, 43, 59)):
        t.alpha_composite(loaded[pid], (420 + j * 28, 300))
    for j, pid in enumerate((178, 181, 184)):
        t.alpha_composite(loaded[pid], (400 + j * 78, 470 - 60))
    for j, pid in enumerate((187, 189, 191)):
        t.alpha_composite(loaded[pid], (952, 629 - 25 * j - 13))
    t.alpha_composite(loaded[471], (8, 380))
    t.alpha_composite(loaded[235], (120, 150))
    t.alpha_composite(loaded[280], (460, 88 + 100))
    t.alpha_composite(loaded[360], (900, 280))
    t.alpha_composite(loaded[150], (573, 730))
    panel = [(152, 648, 699), (154, 718, 699), (158, 788, 699), (160, 858, 699),
             (162, 648, 731), (164, 718, 731), (167, 788, 731), (168, 858, 731)]
    for pid, px_, py_ in panel:
        t.alpha_composite(loaded[pid], (px_, py_))
    t.convert("RGB").save(out_dir / "mock_table.png")
    # the frame around a larger screen
    sk = forms["skin.png"]
    framed = Image.new("RGBA", (1040, 796))
    pieces = [((0, 0, 8, 20), (0, 0), (8, 20)), ((8, 0, 38, 20), (8, 0), (1024, 20)), ((38, 0, 46, 20), (1032, 0), (8, 20)),
              ((0, 20, 8, 212), (0, 20), (8, 768)), ((38, 20, 46, 212), (1032, 20), (8, 768)),
              ((0, 212, 8, 220), (0, 788), (8, 8)), ((8, 212, 38, 220), (8, 788), (1024, 8)), ((38, 212, 46, 220), (1032, 788), (8, 8))]
    for src, dst, size in pieces:
        framed.alpha_composite(sk.crop(src).resize(size, NEAREST), dst)
    framed.alpha_composite(t, (8, 20))
    cl = loaded[CLOSE_IDS[1]]
    mi = loaded[MINIMISE_IDS[0]]
    framed.alpha_composite(cl, (1040 - cl.width - 5, 2))
    framed.alpha_composite(mi, (1040 - cl.width - 5 - mi.width - 2, 2))
    ImageDraw.Draw(framed).text((20, 3), "Tarvel", fill=(255, 255, 255), font=font("sans", 12))
    framed.convert("RGB").save(out_dir / "mock_framed.png")


# ----------------------------------------------------------------------------- main


def main(argv):
    pics = build_pictures()
    PICTURES.mkdir(parents=True, exist_ok=True)
    FORMS.mkdir(parents=True, exist_ok=True)
    for old in PICTURES.glob("*.gif"):
        if old.stem.isdigit() and int(old.stem) not in pics:
            old.unlink()
    for i, img in sorted(pics.items()):
        save_gif(img, PICTURES / f"{i}.gif")
    forms = build_forms()
    for name, img in forms.items():
        save_png(img, FORMS / name)
    # the catalog records what was written, read back from the files themselves
    written = {i: Image.open(PICTURES / f"{i}.gif") for i in pics}
    write_catalog(written)
    # every window picture in the folder, those of other generators (make_vosset.py) included
    write_qrc(pics, sorted(p.name for p in FORMS.glob("*.png")))
    if len(argv) >= 2 and argv[0] == "--preview":
        preview(pics, forms, argv[1])
    print(f"{len(pics)} pictures, {len(forms)} window backgrounds")


if __name__ == "__main__":
    main(sys.argv[1:])
