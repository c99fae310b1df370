"""The close and minimise buttons of the painted title bar, with their own ids."""

from __future__ import annotations

from .canvas import Canvas

# Title-bar buttons have no id of their own in the game tables; these are ours.
CLOSE_IDS = (600, 601, 602)  # normal, hover, pressed
MINIMISE_IDS = (603, 604, 605)
TITLE_BUTTON_SIZE = (24, 16)

# The frame's title band, top to bottom; the frame skin and the dialog panel use it too.
TITLE_BAND = [(0, (92, 56, 34)), (0.08, (74, 42, 24)), (1, (34, 18, 10))]


def title_button(kind, state):
    w, h = TITLE_BUTTON_SIZE
    c = Canvas(w, h)
    # the button sits 1.67 px down a 20 px band; paint the band behind it so the edges blend
    c.rrect((0, 0, w, h), 0, c.vgrad(-1.67, 20 - 1.67, TITLE_BAND))
    if kind == "close":
        face = {"normal": None, "hover": ((236, 84, 70), (176, 30, 26)), "pressed": ((150, 24, 20), (196, 50, 40))}[state]
    else:
        face = {"normal": None, "hover": ((164, 112, 70), (106, 62, 32)), "pressed": ((70, 40, 20), (104, 62, 34))}[state]
    if face:
        c.rrect((0.5, 0.5, w - 0.5, h - 0.5), 3.5, c.vgrad(0.5, h, [(0, face[0]), (1, face[1])]))
        c.rrect_outline((0.5, 0.5, w - 0.5, h - 0.5), 3.5, 0.8, (255, 220, 160, 160))
    else:
        c.rrect_outline((0.5, 0.5, w - 0.5, h - 0.5), 3.5, 0.8, (214, 170, 96, 120))
    glyph = (255, 236, 190) if state == "normal" else (255, 255, 255)
    cx, cy = w / 2, h / 2 + (0.5 if state == "pressed" else 0)
    if kind == "close":
        c.line([(cx - 3.6, cy - 3.6), (cx + 3.6, cy + 3.6)], 1.7, glyph)
        c.line([(cx - 3.6, cy + 3.6), (cx + 3.6, cy - 3.6)], 1.7, glyph)
    else:
        c.line([(cx - 4.2, cy + 3), (cx + 4.2, cy + 3)], 1.9, glyph)
    return c.final()
