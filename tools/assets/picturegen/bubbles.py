"""Speech bubbles with a tail down, to a side or up."""

from __future__ import annotations

from .canvas import Canvas, FLIP_LR, darker, erode, mask_or, qbez


def bubble(w, h, tail, label, ink):
    c = Canvas(w, h)
    t = 24  # room taken by the tail
    if tail == "down":
        body = (1.5, 1.5, w - 1.5, h - t)
        tip = (w * 0.16, h - 2)
        a, b = (w * 0.24, h - t - 3), (w * 0.46, h - t - 3)
        tail_pts = qbez(a, (w * 0.26, h - t * 0.4), tip) + qbez(tip, (w * 0.32, h - t * 0.55), b)
    elif tail in ("left", "right"):
        body = (t, 1.5, w - 1.5, h - 1.5)
        tip = (2, h * 0.30)
        a, b = (t + 3, h * 0.36), (t + 3, h * 0.62)
        tail_pts = qbez(a, (t * 0.5, h * 0.33), tip) + qbez(tip, (t * 0.55, h * 0.45), b)
    else:  # "upleft" / "upright"
        body = (1.5, t, w - 1.5, h - 1.5)
        tip = (w * 0.1, 2)
        a, b = (w * 0.2, t + 3), (w * 0.42, t + 3)
        tail_pts = qbez(a, (w * 0.14, t * 0.55), tip) + qbez(tip, (w * 0.28, t * 0.5), b)
    bw, bh = body[2] - body[0], body[3] - body[1]
    shape = mask_or(c.rrect_mask(body, min(bw, bh) * 0.42), c.poly_mask(tail_pts))
    c.fill(shape, (92, 52, 22))
    inner = erode(shape, c.L(2.2))
    c.fill(inner, c.vgrad(body[1], body[3], [(0, (255, 255, 246)), (0.7, (255, 246, 222)), (1, (250, 232, 196))]))
    # a soft highlight arc on the upper part of the body
    c.fill(c.ellipse_mask((body[0] + bw * 0.12, body[1] + 4, body[2] - bw * 0.12, body[1] + bh * 0.45)),
           (255, 255, 255, 120), clip=inner)
    cx, cy = (body[0] + body[2]) / 2, (body[1] + body[3]) / 2
    if tail in ("right", "upright"):  # the same shape, mirrored; the lettering is not
        c.img = c.img.transpose(FLIP_LR)
        cx = w - cx
    n = len(label)
    px = {1: 50, 2: 44, 3: 40}[n] * min(1.0, (bw - 18) / (n * {1: 50, 2: 44, 3: 40}[n] * 1.08))
    c.text(cx, cy + 1, label, "cjk", px, ink, tracking=0.06, bold=1.2,
           outline=(255, 255, 255), outline_width=2.2, shadow=(*darker(ink, 0.5)[:3], 140), shadow_offset=(1.2, 1.6))
    return c.final()
