"""The ready marker and the first, second and third place markers."""

from __future__ import annotations

import math

from .canvas import Canvas, darker, lighter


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
