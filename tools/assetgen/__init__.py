"""Pieces of the resource-pack generator (tools/generate_assets.py)."""
