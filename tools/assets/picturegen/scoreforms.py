"""Backgrounds of the score board (战绩板), the rankings (英雄榜) and the player information pop-up.

Each is a wooden panel like the table's bars: a dark title band with the caption in gold, gold
sockets where the portraits go, dark plates under the light-yellow names, and cream paper under
the lists, whose text is dark. The places match the controls the client puts on these windows.
"""

from __future__ import annotations

from .canvas import BILINEAR, Canvas
from .forms import frame_box, gold_line, inset_field, wood
from .titlebar import TITLE_BAND

PAPER = (250, 244, 226)
RESULT_PAPER = (244, 232, 200)
PLATE = [(0, (52, 26, 10, 235)), (1, (30, 14, 4, 240))]
GOLD = (236, 194, 96)
# Left edges of the rankings' four result columns (the third is 8 wider than the others).
HERO_COLUMNS = (136, 264, 392, 528)


def panel(w, h, seed, band=28):
    c = Canvas(w, h, ss=2)
    c.over(wood(w, h, seed).resize(c.img.size, BILINEAR))
    c.rrect((0, 0, w, band), 0, c.vgrad(0, band, TITLE_BAND))
    gold_line(c, band - 1.4, 0, w, 1.4)
    c.rrect_outline((0, 0, w, h), 0, 1, (20, 8, 2))
    c.rrect_outline((3, band + 2, w - 3, h - 3), 4, 1, (*GOLD, 150))
    return c


def caption(c, x, y, text, px=15):
    c.text(x, y, text, "cjk", px, (255, 226, 140), align="l", bold=0.4, shadow=(20, 8, 0, 230),
           shadow_offset=(0.8, 0.8), tracking=0.15)


def close_area(c, box, kind):
    """A small picture button drawn into the background; the client lays a click area over it."""
    x0, y0, x1, y1 = box
    inner = (x0 + 2, y0 + 2, x1 - 2, y1 - 2)
    face = [(0, (206, 70, 58)), (1, (140, 26, 22))] if kind == "close" else [(0, (150, 100, 60)), (1, (90, 52, 26))]
    c.rrect(inner, 3.5, c.vgrad(inner[1], inner[3], face))
    c.rrect_outline(inner, 3.5, 0.8, (255, 220, 160, 170))
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    d = min(x1 - x0, y1 - y0) / 2 - 5.5
    glyph = (255, 240, 210)
    if kind == "close":
        c.line([(cx - d, cy - d), (cx + d, cy + d)], 1.6, glyph)
        c.line([(cx - d, cy + d), (cx + d, cy - d)], 1.6, glyph)
    else:
        c.line([(cx - d - 1, cy + d - 0.5), (cx + d + 1, cy + d - 0.5)], 1.8, glyph)


def socket(c, box):
    """Gold-rimmed frame of a portrait (the picture is stretched into box)."""
    x0, y0, x1, y1 = box
    c.rrect((x0 - 2, y0 - 2, x1 + 2, y1 + 2), 4, GOLD)
    c.rrect((x0 - 1, y0 - 1, x1 + 1, y1 + 1), 3, (28, 14, 6))


def name_plate(c, box):
    frame_box(c, box, 4, PLATE, rim=(190, 150, 80))


def score_board():
    """640 x 480: four columns of portrait, name, score sheet (145 x 326) and result line (145 x 50)."""
    w, h = 640, 480
    c = panel(w, h, 21, band=30)
    caption(c, 12, 15, "战绩板")
    close_area(c, (592, 8, 617, 33), "min")
    close_area(c, (616, 8, 641, 33), "close")
    for p in range(4):
        x = 8 + 160 * p
        socket(c, (x, 32, x + 45, 73))
        name_plate(c, (x + 50, 37, x + 150, 63))
        inset_field(c, (x - 1, 85, x + 146, 416), 5, PAPER)
        inset_field(c, (x - 1, 421, x + 146, 476), 5, RESULT_PAPER)
    for p in range(1, 4):
        x = 8 + 160 * p - 7.5
        c.line([(x, 40), (x, 470)], 0.8, (*GOLD, 90))
    return c.final()


def hero_board():
    """656 x 448: the deal column (121 x 310 at 8, 72), four result columns and the totals row."""
    w, h = 656, 448
    c = panel(w, h, 22, band=22)
    caption(c, 12, 11, "英雄榜", px=13)
    close_area(c, (600, 8, 625, 25), "min")
    close_area(c, (624, 8, 649, 25), "close")
    name_plate(c, (14, 29, 124, 58))
    inset_field(c, (7, 69, 130, 385), 5, PAPER)
    for p, x in enumerate(HERO_COLUMNS):
        wide = 129 if p == 2 else 121
        socket(c, (x, 24, x + 41, 65))
        name_plate(c, (x + 44, 29, x + wide, 56))
        inset_field(c, (x - 1, 69, x + wide + 1, 385), 5, PAPER)
    gold_line(c, 395, 10, w - 10, 1)
    inset_field(c, (28, 404, 132, 436), 5, RESULT_PAPER)
    for x in HERO_COLUMNS:
        inset_field(c, (x + 4, 404, x + 125, 436), 5, RESULT_PAPER)
    return c.final()


def information_panel():
    """220 x 330: nine rows, captions on the wood at the left, values on light fields from x 128."""
    w, h = 220, 330
    c = panel(w, h, 23, band=26)
    caption(c, 12, 13, "玩家信息", px=14)
    for k in range(9):
        top = 40 + 32 * k
        inset_field(c, (124, top - 3, w - 7, top + 25), 4)
        if k:
            c.line([(12, top - 6), (w - 12, top - 6)], 0.6, (*GOLD, 70))
    return c.final()


def build_score_forms():
    return {
        "score_board.png": score_board(),
        "hero_board.png": hero_board(),
        "information_panel.png": information_panel(),
    }
