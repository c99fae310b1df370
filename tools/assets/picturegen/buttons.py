"""Lacquered buttons in the styles of the table, the action bar and the dialogs."""

from __future__ import annotations

from PIL import ImageFilter

from .canvas import Canvas, mix

BUTTON_STYLES = {
    # table panel on the wooden bar: dark lacquer with gold lettering
    "panel": dict(top=(140, 78, 42), bottom=(74, 36, 18), edge=(38, 18, 8), rim=(222, 176, 96),
                  text=(255, 226, 150), shadow=(30, 10, 0, 200)),
    "panel_hover": dict(top=(196, 120, 58), bottom=(118, 58, 24), edge=(52, 24, 6), rim=(255, 226, 140),
                        text=(255, 252, 232), shadow=(60, 20, 0, 220), glow=(255, 214, 110)),
    # action bar on the felt: polished gold, brown lettering
    "gold": dict(top=(255, 226, 140), bottom=(208, 136, 36), edge=(106, 58, 12), rim=(255, 246, 208),
                 text=(84, 38, 6), shadow=(255, 244, 210, 150)),
    "gold_hover": dict(top=(255, 244, 196), bottom=(246, 172, 52), edge=(132, 74, 10), rim=(255, 255, 236),
                       text=(104, 40, 0), shadow=(255, 255, 230, 170), glow=(255, 255, 214)),
    "grey": dict(top=(206, 206, 202), bottom=(146, 146, 142), edge=(92, 92, 92), rim=(232, 232, 230),
                 text=(112, 112, 110), shadow=(236, 236, 236, 140)),
    # declarations: crimson with gold lettering
    "crimson": dict(top=(222, 60, 52), bottom=(134, 14, 22), edge=(64, 6, 8), rim=(255, 204, 120),
                    text=(255, 228, 140), shadow=(70, 0, 0, 220)),
    "crimson_hover": dict(top=(255, 104, 80), bottom=(180, 30, 30), edge=(90, 10, 8), rim=(255, 238, 170),
                          text=(255, 255, 228), shadow=(90, 0, 0, 230), glow=(255, 220, 130)),
    "steel": dict(top=(222, 228, 236), bottom=(132, 142, 160), edge=(60, 66, 82), rim=(250, 252, 255),
                  text=(38, 44, 60), shadow=(255, 255, 255, 140)),
    "steel_hover": dict(top=(240, 246, 255), bottom=(160, 172, 192), edge=(70, 78, 98), rim=(255, 255, 255),
                        text=(24, 30, 46), shadow=(255, 255, 255, 160), glow=(255, 255, 255)),
    "green": dict(top=(118, 206, 110), bottom=(28, 122, 50), edge=(10, 60, 20), rim=(200, 255, 190),
                  text=(255, 255, 255), shadow=(0, 60, 10, 220)),
    "red": dict(top=(236, 108, 96), bottom=(158, 36, 32), edge=(80, 12, 10), rim=(255, 200, 190),
                text=(255, 255, 255), shadow=(80, 0, 0, 220)),
    "blue": dict(top=(108, 158, 236), bottom=(30, 70, 162), edge=(12, 30, 80), rim=(200, 224, 255),
                 text=(255, 255, 255), shadow=(0, 20, 80, 220)),
}


def button(w, h, label, style, px=None, radius=None, tracking=None, face="cjk", bold=None):
    st = BUTTON_STYLES[style]
    c = Canvas(w, h)
    r = radius if radius is not None else min(h * 0.32, 9)
    c.rrect((0, 0, w, h), r, st["edge"])
    body = (1, 1, w - 1, h - 1)
    c.rrect(body, r - 1, c.vgrad(1, h - 1, [(0, st["top"]), (0.5, mix(st["top"], st["bottom"], 0.55)), (1, st["bottom"])]))
    # gloss on the upper half
    c.rrect((2, 1.5, w - 2, h * 0.52), max(1, r - 1.5),
            c.vgrad(1.5, h * 0.52, [(0, (255, 255, 255, 110)), (1, (255, 255, 255, 18))]))
    c.rrect_outline(body, r - 1, 0.8, (*st["rim"][:3], 150))
    if "glow" in st:
        ring = c.rrect_mask((1.5, 1.5, w - 1.5, h - 1.5), r - 1.5, width=1.3)
        soft = ring.filter(ImageFilter.GaussianBlur(c.L(1.6)))
        c.fill(soft, (*st["glow"][:3], 200), clip=c.rrect_mask(body, r - 1))
        c.fill(ring, (*st["glow"][:3], 235))
    if px is None:
        px = {13: 10.5, 24: 12, 26: 13, 28: 13, 29: 14, 30: 14.5, 31: 15}.get(h, h * 0.45)
    if tracking is None:
        tracking = 0.2 if len(label) == 2 else 0.04
    if bold is None:
        bold = 0.4 if px >= 13 else 0.25
    c.text(w / 2, h / 2 + 0.3, label, face, px, st["text"], tracking=tracking, bold=bold,
           shadow=st["shadow"], shadow_offset=(0, 1))
    return c.final()
