"""Card faces (pips, court figures, jokers), the card back and fans of backs."""

from __future__ import annotations

import math

from PIL import Image, ImageChops, ImageDraw

from .canvas import BICUBIC, Canvas, LANCZOS, ROT180, darker, dilate, lighter, mask_and, mask_minus, mask_or, qbez, scale
from .suits import CLUBS, DIAMONDS, HEARTS, RED, SPADES, SUIT_COLOUR, suit_sign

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
    # the backs are drawn three times larger, turned, laid out and reduced
    magnify = 3
    big = card_back(78 * magnify, 103 * magnify)
    px = magnify * scale()  # working pixels per design pixel
    margin = 200 * scale()
    canvas = Image.new("RGBA", (tw * px + 2 * margin, th * px + 2 * margin), (0, 0, 0, 0))
    for i in range(n):
        deg = (i - (n - 1) / 2) * step
        t = math.radians(deg)
        ccx = (radius * math.sin(t) - x0) * px + margin
        ccy = (-radius * math.cos(t) - y0) * px + margin
        rot = big.rotate(-deg, resample=BICUBIC, expand=True)
        canvas.alpha_composite(rot, (round(ccx - rot.width / 2), round(ccy - rot.height / 2)))
    canvas = canvas.crop((margin, margin, margin + tw * px, margin + th * px))
    return canvas.resize((tw * scale(), th * scale()), LANCZOS)
