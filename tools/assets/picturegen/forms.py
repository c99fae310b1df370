"""Window backgrounds: felt, wooden bars, the frame skin and the small panels."""

from __future__ import annotations

import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .buttons import button
from .canvas import BICUBIC, BILINEAR, Canvas, darker, lighter, qbez
from .suits import DIAMONDS, HEARTS, SPADES, suit_sign
from .titlebar import TITLE_BAND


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
    s = c.out
    size = c.img.size
    k = w / 1024
    mid_y = (90 + 651) / 2 * k
    c.over(c.radial(w / 2, mid_y, w * 0.62, h * 0.62,
                    [(0, lighter(base, 0.16)), (0.55, base), (1.0, darker(base, 0.35)), (1.5, darker(base, 0.55))]))
    img = c.img.convert("RGB")
    # fibres: fine noise plus a faint diagonal weave
    fine = seeded_noise(w, h, seed, blur=0.6)
    if s != 1:  # the same fibres, enlarged: both tables look alike, and the file stays small
        fine = fine.resize(size, BICUBIC)
    coarse = seeded_noise(w // 8, h // 8, seed + 1, blur=1.2).resize(size, BICUBIC)
    tex = ImageChops.add(fine.point(lambda v: v // 2), coarse.point(lambda v: v // 2))
    weave = Image.new("L", size)
    wd = ImageDraw.Draw(weave)
    for x in range(-h, w, 3):
        wd.line([(x * s, 0), ((x + h) * s, h * s)], fill=22, width=s)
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
    s = c.out
    c.over(c.vgrad(0, h, stops))
    img = c.img.convert("RGB")
    rng = random.Random(seed)
    grain = Image.new("L", c.img.size, 128)
    gd = ImageDraw.Draw(grain)
    y = 0.0
    while y < h:
        amp = rng.uniform(0.5, 2.5)
        ph = rng.uniform(0, 6.28)
        per = rng.uniform(120, 420)
        shade = rng.choice((112, 118, 138, 142, 124, 134))
        pts = [(x * s, (y + amp * math.sin(x / per * 6.28 + ph)) * s) for x in range(0, w + 8, 8)]
        gd.line(pts, fill=shade, width=s)
        y += rng.uniform(1.5, 4.0)
    grain = grain.filter(ImageFilter.GaussianBlur(0.5 * s))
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
    c = Canvas(w, h, ss=2)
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


# The table felts: their @2x variants are written as JPEG (see output.py).
TEXTURES = ("table_green.png", "table_blue.png", "table_small.png")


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
