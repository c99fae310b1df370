"""A contact sheet and mock tables for looking at the pictures (not committed)."""

from __future__ import annotations

from pathlib import Path

from PIL import Image, ImageDraw

from .canvas import LANCZOS, NEAREST, font
from .paths import PICTURES
from .titlebar import CLOSE_IDS, MINIMISE_IDS


def preview(pics, forms, out_dir):
    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    loaded = {i: Image.open(PICTURES / f"{i}.gif").convert("RGBA") for i in pics}
    # contact sheet: every picture on felt, labelled with its id
    cols_w, x, y, row_h = 1400, 8, 8, 0
    placed = []
    for i in sorted(loaded):
        im = loaded[i]
        if x + im.width + 8 > cols_w:
            x, y, row_h = 8, y + row_h + 22, 0
        placed.append((i, x, y))
        x += im.width + 10
        row_h = max(row_h, im.height)
    sheet = Image.new("RGBA", (cols_w, y + row_h + 30), (30, 96, 56, 255))
    d = ImageDraw.Draw(sheet)
    for i, px, py in placed:
        sheet.alpha_composite(loaded[i], (px, py))
        d.text((px, py + loaded[i].height + 2), str(i), fill=(255, 255, 200), font=font("sans", 11))
    sheet.convert("RGB").save(out_dir / "contact.png")

    # mock table: backgrounds, bars, a hand, opponents, the action bar and a bubble
    t = forms["table_green.png"].convert("RGBA")
    t.alpha_composite(forms["top_bar.png"], (0, 0))
    t.alpha_composite(forms["bottom_bar.png"], (0, 651))
    t.alpha_composite(forms["location_strip.png"], (632, 654))
    t.alpha_composite(forms["declare_frame.png"], (864, 95))
    t.alpha_composite(forms["bird.png"], (936, 680))
    t.alpha_composite(forms["turn_clock.png"], (800, 550))
    t.alpha_composite(loaded[516], (640, 659))
    t.alpha_composite(loaded[517], (640, 675))
    t.alpha_composite(loaded[240], (10, 668))
    for p, im in zip((7, 350, 693), (loaded[253], loaded[244], loaded[257])):
        t.alpha_composite(im.resize((70, 62), LANCZOS), (p, 15))
    t.alpha_composite(loaded[269], (0, 240))
    t.alpha_composite(loaded[267], (400, 85))
    t.alpha_composite(loaded[268], (860, 240))
    hand = [14, 46, 63, 28, 45, 60, 13, 17, 16]
    for j, pid in enumerate(hand):
        t.alpha_composite(loaded[pid], (260 + j * 40, 530))
    for j, pid in enumerate((27, 43, 59)):
        t.alpha_composite(loaded[pid], (420 + j * 28, 300))
    for j, pid in enumerate((178, 181, 184)):
        t.alpha_composite(loaded[pid], (400 + j * 78, 470 - 60))
    for j, pid in enumerate((187, 189, 191)):
        t.alpha_composite(loaded[pid], (952, 629 - 25 * j - 13))
    t.alpha_composite(loaded[471], (8, 380))
    t.alpha_composite(loaded[235], (120, 150))
    t.alpha_composite(loaded[280], (460, 88 + 100))
    t.alpha_composite(loaded[360], (900, 280))
    t.alpha_composite(loaded[150], (573, 730))
    panel = [(152, 648, 699), (154, 718, 699), (158, 788, 699), (160, 858, 699),
             (162, 648, 731), (164, 718, 731), (167, 788, 731), (168, 858, 731)]
    for pid, px_, py_ in panel:
        t.alpha_composite(loaded[pid], (px_, py_))
    t.convert("RGB").save(out_dir / "mock_table.png")
    # the frame around a larger screen
    sk = forms["skin.png"]
    framed = Image.new("RGBA", (1040, 796))
    pieces = [((0, 0, 8, 20), (0, 0), (8, 20)), ((8, 0, 38, 20), (8, 0), (1024, 20)), ((38, 0, 46, 20), (1032, 0), (8, 20)),
              ((0, 20, 8, 212), (0, 20), (8, 768)), ((38, 20, 46, 212), (1032, 20), (8, 768)),
              ((0, 212, 8, 220), (0, 788), (8, 8)), ((8, 212, 38, 220), (8, 788), (1024, 8)), ((38, 212, 46, 220), (1032, 788), (8, 8))]
    for src, dst, size in pieces:
        framed.alpha_composite(sk.crop(src).resize(size, NEAREST), dst)
    framed.alpha_composite(t, (8, 20))
    cl = loaded[CLOSE_IDS[1]]
    mi = loaded[MINIMISE_IDS[0]]
    framed.alpha_composite(cl, (1040 - cl.width - 5, 2))
    framed.alpha_composite(mi, (1040 - cl.width - 5 - mi.width - 2, 2))
    ImageDraw.Draw(framed).text((20, 3), "Tarvel", fill=(255, 255, 255), font=font("sans", 12))
    framed.convert("RGB").save(out_dir / "mock_framed.png")
