"""The four suit signs as masks, drawn from curves."""

from __future__ import annotations

import math

from .canvas import darker, lighter, mask_or, qbez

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
