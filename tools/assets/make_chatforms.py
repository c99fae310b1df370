#!/usr/bin/python3
"""Draws the chat windows' panels in the table's style, as PNG window pictures under
assets/forms/: talk_panel.png for the chat history window Talk (heading 聊天) and
huifu_panel.png for the quick replies window huifu (heading 快捷短语). Each is a wooden frame
with a title band, a close button at its right end and a light field where the list lies.

    /usr/bin/python3 tools/assets/make_chatforms.py [--preview DIR]

Uses the drawing helpers of picturegen/ (make_pictures.py's modules), writes the same bytes on
every run, and brings assets/pictures.qrc up to date with every window picture in assets/forms/.
The sizes and places here are the ones BuildTalkForm and BuildHuifuForm give the windows and
their controls (src/client/ui/satelliteforms.cpp). With --preview, mocks of both windows with a
few lines of text are written to DIR.
"""

from __future__ import annotations

import sys
from pathlib import Path

from PIL import Image, ImageDraw

sys.path.insert(0, str(Path(__file__).resolve().parent))
from picturegen.canvas import BILINEAR, NEAREST, Canvas, font  # noqa: E402
from picturegen.forms import gold_line, inset_field, wood  # noqa: E402
from picturegen.output import save_forms  # noqa: E402
from picturegen.paths import PICTURES  # noqa: E402
from picturegen.resources import write_qrc  # noqa: E402
from picturegen.titlebar import TITLE_BAND  # noqa: E402

BAND = 28
LETTERING = (255, 226, 150)
# Window size, list field (left, top, right, bottom) and close button (left, top, size).
PANELS = {
    "talk_panel.png": ("聊 天", (320, 200), (8, 34, 312, 192), (292, 4, 20)),
    "huifu_panel.png": ("快 捷 短 语", (230, 220), (8, 34, 222, 212), (202, 4, 20)),
}


def close_button(c, x, y, size):
    c.rrect((x, y, x + size, y + size), 4, (30, 14, 4))
    c.rrect((x + 1, y + 1, x + size - 1, y + size - 1), 3.5,
            c.vgrad(y, y + size, [(0, (150, 54, 38)), (1, (92, 24, 16))]))
    c.rrect_outline((x + 1, y + 1, x + size - 1, y + size - 1), 3.5, 0.8, (236, 194, 96, 200))
    m = size * 0.3
    for a, b in (((x + m, y + m), (x + size - m, y + size - m)), ((x + size - m, y + m), (x + m, y + size - m))):
        c.line([a, b], 1.8, LETTERING)


def panel(heading, size, field, close):
    w, h = size
    c = Canvas(w, h, ss=2)
    c.over(wood(w, h, 31 + w).resize(c.img.size, BILINEAR))
    c.rrect((0, 0, w, BAND), 0, c.vgrad(0, BAND, TITLE_BAND))
    gold_line(c, BAND - 1, 0, w, 1.2)
    c.rrect_outline((0, 0, w, h), 0, 1, (20, 8, 2))
    c.text(w / 2, BAND / 2, heading, "cjk", 14, LETTERING, bold=0.35, shadow=(30, 10, 0, 220))
    inset_field(c, field, 4, (248, 238, 214))
    close_button(c, *close)
    return c.final()


def build_forms():
    return {name: panel(*spec) for name, spec in PANELS.items()}


def preview(forms, out_dir):
    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    lines = ["你说道： 大家好！", "bob说道： 快出牌吧，大家都在等你呢。", "carol对你说道： 打得好！"]
    f = font("cjk", 12)
    for name, (_, size, field, _) in PANELS.items():
        win = forms[name].convert("RGBA")
        d = ImageDraw.Draw(win)
        for i, line in enumerate(lines):
            d.text((field[0] + 4, field[1] + 3 + 16 * i), line, font=f, fill=(0, 0, 0))
        win.resize((size[0] * 2, size[1] * 2), NEAREST).convert("RGB").save(out_dir / f"mock_{name}")


def main(argv):
    forms = save_forms(build_forms)
    write_qrc(sorted(int(p.stem) for p in PICTURES.glob("*.gif") if p.stem.isdigit()))
    if len(argv) >= 2 and argv[0] == "--preview":
        preview(forms, argv[1])
    print(f"{len(forms)} chat window pictures")


if __name__ == "__main__":
    main(sys.argv[1:])
