"""The review window (牌局回顾) and the score board's button that opens it.

The window wears the table window's frame: the 20-pixel title band, the dark edge and the gold
inner line of skin.png. Inside, on the wood, a dark field for the deal's line and declarations,
a small felt table (the table's own felt, smaller) with dark plates where the seat names go, a
dark field for the trick's turns, and a well under the four step buttons. The places match
BuildReviewForm (src/client/ui/satelliteforms.cpp).
"""

from __future__ import annotations

from .buttons import button
from .canvas import BILINEAR, Canvas, scale
from .forms import felt, gold_line, inset_field, wood
from .titlebar import TITLE_BAND

W, H = 560, 470
GOLD = (236, 194, 96)
DARK_FIELD = (58, 32, 14)
FELT_BOX = (16, 72, 544, 372)
# Name plates on the felt: own seat, left, top, right (BuildReviewForm's name places).
PLATES = ((180, 341, 380, 361), (28, 175, 232, 195), (180, 75, 380, 95), (328, 175, 532, 195))
STEPS = (("review_previous_deal.png", "上一局"), ("review_previous_trick.png", "上一墩"),
         ("review_next_trick.png", "下一墩"), ("review_next_deal.png", "下一局"))


def frame(c, w, h):
    """The table window's frame, as skin.png draws it."""
    c.rrect((0, 0, w, 20), 0, c.vgrad(0, 20, TITLE_BAND))
    c.rrect((0, 0, w, 0.8), 0, (150, 100, 60))
    gold_line(c, 18.6, 0, w, 1.4)
    for box in ((0, 0, 1, h), (w - 1, 0, w, h), (0, h - 1, w, h)):
        c.rrect(box, 0, (20, 8, 2))
    for box in ((6.6, 20, 8, h - 8), (w - 8, 20, w - 6.6, h - 8), (6.6, h - 8, w - 6.6, h - 6.6)):
        c.rrect(box, 0, GOLD)


def review_panel():
    c = Canvas(W, H, ss=2)
    c.over(wood(W, H, 41).resize(c.img.size, BILINEAR))
    frame(c, W, H)
    inset_field(c, (14, 24, W - 14, 69), 5, DARK_FIELD)
    inset_field(c, (14, 375, W - 14, 418), 5, DARK_FIELD)
    c.rrect((108, 423, W - 108, 459), 8, (30, 14, 4, 150))
    c.rrect((FELT_BOX[0] - 2, FELT_BOX[1] - 2, FELT_BOX[2] + 2, FELT_BOX[3] + 2), 12, (30, 14, 4))
    panel = c.final()

    k = scale()
    x0, y0, x1, y1 = FELT_BOX
    table = felt(x1 - x0, y1 - y0, (30, 112, 64), 141)
    edge = Canvas(x1 - x0, y1 - y0)
    edge.rrect((0, 0, x1 - x0, y1 - y0), 10, (255, 255, 255))
    panel.paste(table, (round(x0 * k), round(y0 * k)), edge.final().getchannel("A"))

    top = Canvas(W, H, ss=2)
    top.rrect_outline((x0, y0, x1, y1), 10, 1.2, (*GOLD, 200))
    for box in PLATES:
        top.rrect(box, 6, (20, 10, 4, 120))
    panel.alpha_composite(top.final())
    return panel


def build_review_forms():
    forms = {"review_panel.png": review_panel(),
             "score_review.png": button(84, 22, "牌局回顾", "panel", px=12, tracking=0.08)}
    for name, label in STEPS:
        forms[name] = button(66, 26, label, "panel", px=12.5)
    return forms
