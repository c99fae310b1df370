#!/usr/bin/python3
"""Draws the review window's pictures as PNG window pictures under assets/forms/: its panel
(review_panel.png, with the table window's frame and a small felt table), its four step buttons
and the score board's button that opens it (score_review.png).

    /usr/bin/python3 tools/assets/make_reviewforms.py [--preview DIR]

Uses the drawing helpers of picturegen/ (make_pictures.py's modules), writes the same bytes on
every run, and brings assets/pictures.qrc up to date with every window picture in assets/forms/.
With --preview, the panel with its buttons in place is written to DIR as mock_review.png.
"""

from __future__ import annotations

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from picturegen.output import save_forms  # noqa: E402
from picturegen.paths import PICTURES  # noqa: E402
from picturegen.resources import write_qrc  # noqa: E402
from picturegen.reviewforms import STEPS, build_review_forms  # noqa: E402

# Where BuildReviewForm puts the step buttons (left, top).
STEP_PLACES = ((118, 428), (196, 428), (298, 428), (376, 428))


def preview(forms, out_dir):
    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    panel = forms["review_panel.png"].convert("RGBA")
    for (name, _), place in zip(STEPS, STEP_PLACES):
        panel.alpha_composite(forms[name].convert("RGBA"), place)
    panel.convert("RGB").save(out_dir / "mock_review.png")


def main(argv):
    forms = save_forms(build_review_forms)
    write_qrc(sorted(int(p.stem) for p in PICTURES.glob("*.gif") if p.stem.isdigit()))
    if len(argv) >= 2 and argv[0] == "--preview":
        preview(forms, argv[1])
    print(f"{len(forms)} review window pictures")


if __name__ == "__main__":
    main(sys.argv[1:])
