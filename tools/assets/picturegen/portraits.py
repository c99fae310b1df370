"""Player portraits: ten men and ten women built from a few parts."""

from __future__ import annotations

import math

from .canvas import Canvas, darker, lighter, mask_minus, mask_or, mix, qbez, rgba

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

SIZE = (85, 90)
HEAD = (42.5, 39, 15.5, 18.5)  # centre x, centre y, half width, half height
EYE_Y = HEAD[1] + 1.5


class Sitter:
    """The choices of one portrait, read from its spec."""

    def __init__(self, spec, female):
        self.bg, skin_i, hair_name, self.hair_style, self.cloth, self.cloth_style, self.extra = spec
        self.skin = SKINS[skin_i]
        self.hair = HAIRS[hair_name]
        self.shade = darker(self.skin, 0.12)
        self.female = female


def portrait(spec, female):
    s = Sitter(spec, female)
    w, h = SIZE
    c = Canvas(w, h)
    # back to front: each part paints over the ones before it
    for part in (_background, _hair_behind, _clothes, _head, _hair_on_top, _hair_ornaments, _face,
                 _facial_hair_and_glasses):
        part(c, s)
    c.rrect_outline((0, 0, w, h), 0, 1, darker(s.bg, 0.45))  # frame
    return c.final()


def _background(c, s):
    """A radial wash of the background colour with faint rays."""
    w, h = SIZE
    bg = s.bg
    c.rrect((0, 0, w, h), 0, c.radial(w / 2, h * 0.4, w * 0.75, h * 0.75,
                                          [(0, lighter(bg, 0.45)), (0.6, bg), (1.2, darker(bg, 0.3))]))
    # faint rays in the background
    rays = c.mask()
    for i in range(12):
        a0 = i * math.pi / 6
        rays = mask_or(rays, c.poly_mask([(w / 2, h * 0.42), (w / 2 + 90 * math.cos(a0), h * 0.42 + 90 * math.sin(a0)),
                                          (w / 2 + 90 * math.cos(a0 + 0.22), h * 0.42 + 90 * math.sin(a0 + 0.22))]))
    c.fill(rays, (255, 255, 255, 26))


def _hair_behind(c, s):
    """Hair that falls behind the head and shoulders."""
    cx, cy, hw, hh = HEAD
    hair, hair_style = s.hair, s.hair_style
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


def _clothes(c, s):
    """Neck, shoulders and clothes."""
    w, _ = SIZE
    cx, cy, _, _ = HEAD
    cloth, cloth_style, shade = s.cloth, s.cloth_style, s.shade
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


def _head(c, s):
    """Ears (with earrings) and the head."""
    cx, cy, hw, hh = HEAD
    skin, shade, extra = s.skin, s.shade, s.extra
    for sx in (-1, 1):
        c.ellipse((cx + sx * hw - 3.5, cy - 2, cx + sx * hw + 3.5, cy + 8), shade)
        if extra == "earrings":
            c.circle(cx + sx * hw, cy + 10, 1.8, (250, 210, 80))
    head = c.ellipse_mask((cx - hw, cy - hh, cx + hw, cy + hh))
    c.fill(head, c.radial(cx - 3, cy - 4, hw * 1.4, hh * 1.4, [(0, lighter(skin, 0.1)), (1, darker(skin, 0.06))]))


def _hair_on_top(c, s):
    """Hair over the head: the hairline and temples, then each style's shapes."""
    w, _ = SIZE
    cx, cy, hw, hh = HEAD
    skin, hair, hair_style, female = s.skin, s.hair, s.hair_style, s.female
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


def _hair_ornaments(c, s):
    """A hair band or bows."""
    cx, cy, hw, hh = HEAD
    extra = s.extra
    if extra == "band":
        c.arc((cx - hw - 1, cy - hh - 2, cx + hw + 1, cy + hh * 0.7), 195, 345, 2.6, (255, 230, 240))
    if extra == "bows":
        for sx in (-1, 1):
            bx, by = cx + sx * (hw + 4), cy - 2
            c.poly([(bx, by), (bx - 4, by - 3), (bx - 4, by + 3)], (255, 90, 130))
            c.poly([(bx, by), (bx + 4, by - 3), (bx + 4, by + 3)], (255, 90, 130))


def _face(c, s):
    """Eyes, brows, cheeks, nose and mouth."""
    cx, cy, _, _ = HEAD
    ey = EYE_Y
    skin, hair, hair_style, female = s.skin, s.hair, s.hair_style, s.female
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


def _facial_hair_and_glasses(c, s):
    """Beard, moustache or glasses."""
    w, h = SIZE
    cx, cy, hw, hh = HEAD
    ey = EYE_Y
    skin, hair, extra = s.skin, s.hair, s.extra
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
