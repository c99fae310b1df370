#!/usr/bin/python3
"""Draws the sound settings window's pictures in the table's style: its panel, the four row
labels 背景音乐, 系统声音, 功能声音 and 牌桌颜色, and below the buttons the row of the turn alert
(轮到提醒) with the line of the playing keys, as PNG window pictures under assets/forms/.
The toggle and OK/cancel buttons are picture resources that make_pictures.py draws.

    /usr/bin/python3 tools/assets/make_vosset.py [--preview DIR]

Uses the drawing helpers of picturegen/ (make_pictures.py's modules), writes the same bytes on every run, and brings
assets/pictures.qrc up to date with every window picture in assets/forms/. With --preview, a
mock of the window (panel, labels and buttons in place) is written to DIR.
"""

from __future__ import annotations

import sys
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent))
from picturegen.canvas import BILINEAR, LANCZOS, NEAREST, Canvas  # noqa: E402
from picturegen.forms import felt, frame_box, gold_line, wood  # noqa: E402
from picturegen.output import save_forms  # noqa: E402
from picturegen.paths import PICTURES  # noqa: E402
from picturegen.resources import write_qrc  # noqa: E402
from picturegen.suits import HEARTS, suit_sign  # noqa: E402

PANEL = (220, 382)
LABEL = (91, 35)
# Row label tops; the toggles sit 20 to the right of the labels and 3 lower.
ROW_TOPS = (40, 96, 152, 208)
# The turn alert's row, under the buttons' well.
ALERT_TOP = 312
ROW_LEFT = 16
LABELS = {
    "vosset_music.png": ("背景音乐", "note"),
    "vosset_system.png": ("系统声音", "card"),
    "vosset_function.png": ("功能声音", "bell"),
    "vosset_colour.png": ("牌桌颜色", "felt"),
    "vosset_alert.png": ("轮到提醒", "clock"),
}
FELT = (30, 112, 64)
GOLD = (236, 194, 96)
LETTERING = (255, 226, 150)


def panel():
    w, h = PANEL
    c = Canvas(w, h, ss=2)
    c.over(wood(w, h, 21).resize(c.img.size, BILINEAR))
    c.rrect_outline((0, 0, w, h), 0, 1, (20, 8, 2))
    gold_line(c, 1, 0, w, 1)
    # heading over the rows
    c.text(w / 2, 19, "音 效 设 置", "cjk", 15, LETTERING, bold=0.4, shadow=(30, 10, 0, 220))
    gold_line(c, 31, 24, w - 24, 1)
    # the rows lie on a strip of table felt
    cloth = felt(w, h, FELT, 104).convert("RGBA").resize(c.img.size, BILINEAR)
    box = (8, 35, w - 8, 250)
    c.rrect(box, 6, (30, 14, 4))
    inner = (box[0] + 1.5, box[1] + 1.5, box[2] - 1.5, box[3] - 1.5)
    c.fill(c.rrect_mask(inner, 5), cloth)
    c.rrect_outline(inner, 5, 1, (*GOLD, 200))
    for top in ROW_TOPS[1:]:
        y = top - 10.5
        c.rrect((18, y, w - 18, y + 1), 0, (240, 210, 130, 60))
    # the OK and cancel buttons stand in a shallow well
    well = (18, 257, w - 17, 301)
    frame_box(c, well, 6, [(0, (60, 30, 14, 230)), (1, (34, 16, 6, 240))])
    # the turn alert's row on felt of its own; the keys' help line stays on the wood below it
    box = (8, ALERT_TOP - 5, w - 8, ALERT_TOP + 40)
    c.rrect(box, 6, (30, 14, 4))
    inner = (box[0] + 1.5, box[1] + 1.5, box[2] - 1.5, box[3] - 1.5)
    c.fill(c.rrect_mask(inner, 5), cloth)
    c.rrect_outline(inner, 5, 1, (*GOLD, 200))
    return c.final()


def icon(c, kind, cx, cy):
    if kind == "note":
        c.circle(cx - 3, cy + 5, 3.2, GOLD)
        c.line([(cx - 0.2, cy + 5), (cx - 0.2, cy - 7)], 1.4, GOLD)
        c.poly([(cx - 0.9, cy - 7.6), (cx + 5.5, cy - 4.5), (cx + 5.5, cy - 1.8), (cx - 0.9, cy - 4.6)], GOLD)
    elif kind == "card":
        c.rrect((cx - 6, cy - 8, cx + 4, cy + 6), 1.5, (60, 30, 14))
        c.rrect((cx - 3.5, cy - 6.5, cx + 6.5, cy + 7.5), 1.5, (250, 244, 230))
        c.rrect_outline((cx - 3.5, cy - 6.5, cx + 6.5, cy + 7.5), 1.5, 0.6, GOLD)
        suit_sign(c, HEARTS, cx + 1.5, cy + 0.5, 6.5, (206, 20, 40), shine=False)
    elif kind == "bell":
        c.poly([(cx - 6.5, cy + 4.5), (cx - 4.5, cy - 2), (cx - 3, cy - 6), (cx, cy - 7.5), (cx + 3, cy - 6),
                (cx + 4.5, cy - 2), (cx + 6.5, cy + 4.5)], GOLD)
        c.rrect((cx - 7.5, cy + 4, cx + 7.5, cy + 5.6), 0.8, GOLD)
        c.circle(cx, cy + 7.3, 1.6, GOLD)
    elif kind == "clock":
        c.circle(cx, cy + 1, 7.2, GOLD)
        c.circle(cx, cy + 1, 5.6, (86, 46, 22))
        c.line([(cx, cy + 1), (cx, cy - 3.2)], 1.3, GOLD)
        c.line([(cx, cy + 1), (cx + 3, cy + 2.6)], 1.3, GOLD)
        for dx in (-5.5, 5.5):
            c.circle(cx + dx, cy - 6, 1.9, GOLD)
    else:
        # two swatches of felt, green over blue
        for dx, colour in ((3, (26, 78, 140)), (-3, (30, 112, 64))):
            c.circle(cx + dx, cy, 6.2, colour)
            c.fill(c.ellipse_mask((cx + dx - 6.2, cy - 6.2, cx + dx + 6.2, cy + 6.2), width=0.9), GOLD)


def row_label(text, kind):
    w, h = LABEL
    c = Canvas(w, h)
    frame_box(c, (0, 0, w, h), 7, [(0, (120, 70, 38)), (0.5, (86, 46, 22)), (1, (56, 28, 12))], rim=GOLD)
    icon(c, kind, 14, h / 2)
    c.text(56, h / 2 + 0.3, text, "cjk", 14, LETTERING, tracking=0.04, bold=0.35, shadow=(30, 10, 0, 220))
    return c.final()


def build_forms():
    forms = {"vosset_panel.png": panel()}
    for name, (text, kind) in LABELS.items():
        forms[name] = row_label(text, kind)
    return forms


def preview(forms, out_dir):
    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    win = forms["vosset_panel.png"].convert("RGBA")
    gif = {i: Image.open(PICTURES / f"{i}.gif").convert("RGBA").resize((65, 30), LANCZOS)
           for i in (170, 172, 174, 175, 176)}
    for top, name in zip(ROW_TOPS + (ALERT_TOP,), LABELS):
        win.alpha_composite(forms[name], (ROW_LEFT, top))
    for top, pid in zip(ROW_TOPS + (ALERT_TOP,), (174, 175, 174, 176, 174)):
        win.alpha_composite(gif[pid], (ROW_LEFT + LABEL[0] + 20, top + 3))
    win.alpha_composite(gif[170], (28, 264))
    win.alpha_composite(gif[172], (119, 264))
    win.resize((PANEL[0] * 2, PANEL[1] * 2), NEAREST).convert("RGB").save(out_dir / "mock_vosset.png")


def main(argv):
    forms = save_forms(build_forms)
    write_qrc(sorted(int(p.stem) for p in PICTURES.glob("*.gif") if p.stem.isdigit()))
    if len(argv) >= 2 and argv[0] == "--preview":
        preview(forms, argv[1])
    print(f"{len(forms)} sound settings pictures")


if __name__ == "__main__":
    main(sys.argv[1:])
