"""Drawing a set of pictures at every scale, and writing the window pictures."""

from __future__ import annotations

from .canvas import output_scale
from .forms import TEXTURES, save_png
from .paths import FORMS, SCALES, scaled_name

# The felt's fine noise makes a PNG of a table at twice the size several megabytes; as JPEG it
# is a fifth of that, and the noise hides the artefacts.
TEXTURE_QUALITY = 90


def draw_at_scales(build):
    """{scale: build()}, build drawing a dict of pictures at each output scale. Every variant
    must be exactly scale times its 1x picture, or the client would place it wrongly."""
    sets = {}
    for k in SCALES:
        with output_scale(k):
            sets[k] = build()
    for k, pics in sets.items():
        for key, img in pics.items():
            w, h = sets[1][key].size
            if img.size != (w * k, h * k):
                raise SystemExit(f"{key} at scale {k} is {img.size[0]}x{img.size[1]}, not {w * k}x{h * k}")
    return sets


def save_forms(build):
    """Draws the window pictures build returns (file name -> picture) at every scale, writes
    them under assets/forms/ and returns the 1x ones."""
    sets = draw_at_scales(build)
    FORMS.mkdir(parents=True, exist_ok=True)
    for k, forms in sets.items():
        for name, img in forms.items():
            if k > 1 and name in TEXTURES:
                img.convert("RGB").save(FORMS / scaled_name(name, k, "jpg"), format="JPEG",
                                        quality=TEXTURE_QUALITY, optimize=True)
            else:
                save_png(img, FORMS / scaled_name(name, k))
    return sets[1]
