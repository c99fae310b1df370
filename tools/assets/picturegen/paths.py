"""Where the generator writes: the repository's asset folders and the picture catalog."""

from __future__ import annotations

from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
ASSETS = ROOT / "assets"
PICTURES = ASSETS / "pictures"
FORMS = ASSETS / "forms"
CATALOG_INC = ROOT / "src" / "client" / "ui" / "picturecatalog_data.inc"
