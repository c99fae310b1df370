#!/usr/bin/python3
"""Draws every picture of the Tarvel table: the GIF resources by id and the window backgrounds.

Run from anywhere with Debian's python3 and python3-pil:

    /usr/bin/python3 tools/assets/make_pictures.py [--preview DIR]

Writes assets/pictures/<id>.gif, assets/pictures/catalog.tsv, assets/pictures.qrc,
assets/forms/*.png and src/client/ui/picturecatalog_data.inc; every picture also as its @2x
variant at twice the size (<id>@2x.png, <name>@2x.png, the felts <name>@2x.jpg), for screens
of a higher pixel density. The output is the same bytes
on every run: nothing reads a clock, and the only noise comes from fixed seeds.
With --preview, a contact sheet and a mock table are also written to DIR (not committed).

The drawing lives in picturegen/, one module a part: canvas (surface, masks, text), suits,
cards, buttons, bubbles, markers, portraits, titlebar, forms (window backgrounds), scoreforms
(the score board, rankings and information windows), and
pictureset (which picture is which id); gif, resources and preview write the results.
"""

from __future__ import annotations

import sys

from PIL import Image

from picturegen.forms import build_forms
from picturegen.gif import save_gif, save_palette_png
from picturegen.output import draw_at_scales, save_forms
from picturegen.paths import PICTURES, picture_name
from picturegen.pictureset import build_pictures
from picturegen.scoreforms import build_score_forms
from picturegen.preview import preview
from picturegen.resources import write_catalog, write_qrc


def main(argv):
    sets = draw_at_scales(build_pictures)
    pics = sets[1]
    PICTURES.mkdir(parents=True, exist_ok=True)
    for old in [*PICTURES.glob("*.gif"), *PICTURES.glob("*.png")]:
        stem = old.stem.partition("@")[0]
        if stem.isdigit() and int(stem) not in pics:
            old.unlink()
    for k, variant in sets.items():
        save = save_gif if k == 1 else save_palette_png
        for i, img in sorted(variant.items()):
            save(img, PICTURES / picture_name(i, k))
    forms = save_forms(lambda: {**build_forms(), **build_score_forms()})
    # the catalog records what was written, read back from the files themselves
    written = {i: Image.open(PICTURES / f"{i}.gif") for i in pics}
    write_catalog(written)
    write_qrc(pics)
    if len(argv) >= 2 and argv[0] == "--preview":
        preview(pics, forms, argv[1])
    print(f"{len(pics)} pictures, {len(forms)} window backgrounds")


if __name__ == "__main__":
    main(sys.argv[1:])
