"""Picture output: palette, transparency and the matte that softens edges; GIF for the pictures
the catalog lists, palette PNG (smaller at these sizes) for their @2x variants."""

from __future__ import annotations

from PIL import Image, ImageChops

from .canvas import BILINEAR, rgba

# Edge pixels that are only partly covered get blended with this before the GIF palette is
# made; it reads as a thin dark rim on both the green and the blue table.
MATTE = (26, 44, 36)


def to_gif_image(img):
    """Palette image for a GIF: pixels less than half covered become the transparent index,
    the rest are blended with MATTE so edges stay smooth on the dark table."""
    img = img.convert("RGBA")
    alpha = img.getchannel("A")
    solid = Image.new("RGBA", img.size, rgba(MATTE))
    solid.alpha_composite(img)
    rgb = solid.convert("RGB")
    hole = alpha.point(lambda v: 255 if v < 110 else 0)
    if hole.getbbox() is None:
        return rgb.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE), None
    # keep the transparent area out of the palette: give it a colour that is already present
    opaque = ImageChops.invert(hole)
    bbox = opaque.getbbox()
    fill_colour = rgb.crop(bbox).resize((1, 1), BILINEAR).getpixel((0, 0)) if bbox else MATTE
    rgb.paste(fill_colour, mask=hole)
    q = rgb.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[: 255 * 3]
    pal += [0, 0, 0] * (255 - len(pal) // 3)
    q.putpalette(pal + list(MATTE))
    q.paste(255, mask=hole)
    return q, 255


def save_gif(img, path):
    q, transparent = to_gif_image(img)
    if transparent is None:
        q.save(path, format="GIF")
    else:
        q.save(path, format="GIF", transparency=transparent)


def save_palette_png(img, path):
    q, transparent = to_gif_image(img)
    if transparent is None:
        q.save(path, format="PNG", optimize=True)
    else:
        q.save(path, format="PNG", optimize=True, transparency=transparent)
