"""The parts of the picture generator (tools/assets/make_pictures.py), one module a section."""
