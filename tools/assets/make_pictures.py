#!/usr/bin/python3
"""Draws every picture of the Tarvel table: the GIF resources by id and the window backgrounds.

Run from anywhere with Debian's python3 and python3-pil:

    /usr/bin/python3 tools/assets/make_pictures.py [--preview DIR]

Writes assets/pictures/<id>.gif, assets/pictures/catalog.tsv, assets/pictures.qrc,
assets/forms/*.png and src/client/ui/picturecatalog_data.inc. The output is the same bytes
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

from picturegen.forms import build_forms, save_png
from picturegen.gif import save_gif
from picturegen.paths import FORMS, PICTURES
from picturegen.pictureset import build_pictures
from picturegen.scoreforms import build_score_forms
from picturegen.preview import preview
from picturegen.resources import write_catalog, write_qrc


def main(argv):
    pics = build_pictures()
    PICTURES.mkdir(parents=True, exist_ok=True)
    FORMS.mkdir(parents=True, exist_ok=True)
    for old in PICTURES.glob("*.gif"):
        if old.stem.isdigit() and int(old.stem) not in pics:
            old.unlink()
    for i, img in sorted(pics.items()):
        save_gif(img, PICTURES / f"{i}.gif")
    forms = build_forms()
    forms.update(build_score_forms())
    for name, img in forms.items():
        save_png(img, FORMS / name)
    # the catalog records what was written, read back from the files themselves
    written = {i: Image.open(PICTURES / f"{i}.gif") for i in pics}
    write_catalog(written)
    # every window picture in the folder, those of other generators (make_vosset.py) included
    write_qrc(pics, sorted(p.name for p in FORMS.glob("*.png")))
    if len(argv) >= 2 and argv[0] == "--preview":
        preview(pics, forms, argv[1])
    print(f"{len(pics)} pictures, {len(forms)} window backgrounds")


if __name__ == "__main__":
    main(sys.argv[1:])
