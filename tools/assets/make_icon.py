#!/usr/bin/env python3
"""Draws the program icon: a red ace of hearts on the green felt, framed in gold.

Writes packaging/icons/hicolor/<n>x<n>/apps/tarvel.png for the hicolor sizes 16 to 256. Every
size is drawn at a large scale and reduced, so the small ones stay clean; the same shapes are
in packaging/icons/hicolor/scalable/apps/tarvel.svg, kept by hand.
"""

import math
import os
import sys

from PIL import Image, ImageDraw

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
BIG = 1024
FELT = (22, 110, 62, 255)
FELT_EDGE = (12, 70, 38, 255)
GOLD = (214, 176, 84, 255)
CARD = (252, 250, 244, 255)
RED = (200, 28, 36, 255)


def heart(cx, cy, w, n=240):
    """The heart's outline centred at (cx, cy), w wide."""
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * w / 34, cy - y * w / 34))
    return pts


def draw():
    img = Image.new("RGBA", (BIG, BIG), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((32, 32, BIG - 32, BIG - 32), 180, fill=FELT_EDGE)
    d.rounded_rectangle((72, 72, BIG - 72, BIG - 72), 150, fill=FELT, outline=GOLD, width=28)
    # The card, tilted a little as if just played.
    card = Image.new("RGBA", (BIG, BIG), (0, 0, 0, 0))
    c = ImageDraw.Draw(card)
    c.rounded_rectangle((282, 190, 742, 834), 56, fill=CARD, outline=(160, 150, 130, 255), width=10)
    c.polygon(heart(512, 530, 330), fill=RED)
    c.polygon(heart(350, 282, 70), fill=RED)
    card = card.rotate(-8, resample=Image.BICUBIC, center=(512, 512))
    img.alpha_composite(card)
    return img


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    out = os.path.join(root, "packaging", "icons", "hicolor")
    big = draw()
    for n in SIZES:
        folder = os.path.join(out, "%dx%d" % (n, n), "apps")
        os.makedirs(folder, exist_ok=True)
        big.resize((n, n), Image.LANCZOS).save(os.path.join(folder, "tarvel.png"), optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
