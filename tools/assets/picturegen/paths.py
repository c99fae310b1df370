"""Where the generator writes: the repository's asset folders and the picture catalog."""

from __future__ import annotations

from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
ASSETS = ROOT / "assets"
PICTURES = ASSETS / "pictures"
FORMS = ASSETS / "forms"
CATALOG_INC = ROOT / "src" / "client" / "ui" / "picturecatalog_data.inc"

# Every picture is written at these scales: 1 at the size the catalog lists, 2 as its @2x variant
# (Qt's naming) for screens of a device pixel ratio above 1.
SCALES = (1, 2)


def scaled_name(name, k, ext=None):
    """table_green.png at scale 2 is table_green@2x.png, or table_green@2x.<ext>."""
    if k == 1:
        return name
    stem, _, own = name.rpartition(".")
    return f"{stem}@{k}x.{ext or own}"


def picture_name(pid, k):
    """The catalog's pictures are GIF; their variants palette PNG, which is smaller."""
    return scaled_name(f"{pid}.gif", k, "png")
