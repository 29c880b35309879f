#!/usr/bin/python3
"""Builds the resource pack from assets/manifest.json.

The game's art, music and texts are not part of this repository. The manifest
lists every sprite sheet with its frames (sizes in points), every loose image,
every sound, every shader source and every string-table entry the code uses;
this script turns it into the packaged layout the library expects:

    SD/<sheet>.plist + .png   frames at 1 pixel per point
    HD/<sheet>.plist + .png   frames at 2 pixels per point
    SD/<file>, HD/<file>      loose images, same rule
    SD/<anim>.sam, HD/<anim>.sam  ".sam" animations, each beside its
                              profile's sheet, which it names relative to
                              its own folder
    SD/<particles>.plist, HD/...  particle definitions, each beside its
                              texture (a loose image)
    Music/...                 short WAV tones and looping chords (assetgen/sounds.py)
    Shaders/...               GLSL ES sources, copied from assets/Shaders/
    <text>                    other text files, written as listed
    en/LocalizedString/<table>  string tables with English values

Cards, chips, buttons, the felt, seats, plates and result marks are drawn to be
recognised (assetgen/pictures.py says which painter draws what); every other
frame is a labelled box, so a screenshot shows what is where. The output is
the same bytes on every run: no randomness, one fixed font (a missing font
fails the build), and files are rewritten only when their bytes change.
Usage: generate_assets.py MANIFEST OUTPUT_DIR
"""

import io
import json
import os
import sys

from PIL import Image

from assetgen import particles, pictures, sounds
from assetgen.sheets import pack, plist, sam

PROFILES = {"SD": 1, "HD": 2}


def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def save_image(image, path):
    out = io.BytesIO()
    if path.lower().endswith((".jpg", ".jpeg")):
        image.convert("RGB").save(out, "JPEG", quality=85)
    else:
        image.save(out, "PNG")
    write_if_changed(path, out.getvalue())


def pixel_size(size, scale):
    w, h = size
    return max(1, round(w * scale)), max(1, round(h * scale))


def main():
    manifest_path, out_dir = sys.argv[1], sys.argv[2]
    source_dir = os.path.dirname(os.path.abspath(manifest_path))
    with open(manifest_path, encoding="utf-8") as f:
        manifest = json.load(f)

    for profile, scale in PROFILES.items():
        for sheet in manifest.get("sheets", []):
            width, height, placed = pack(sheet["frames"], scale)
            image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
            for name, (x, y, w, h) in placed.items():
                image.paste(pictures.picture(name, w, h, scale), (x, y))
            texture = sheet["texture"]
            save_image(image, os.path.join(out_dir, profile, texture))
            write_if_changed(os.path.join(out_dir, profile, sheet["plist"]),
                             plist(placed, os.path.basename(texture), (width, height)))
        for name, size in manifest.get("files", {}).items():
            w, h = pixel_size(size, scale)
            save_image(pictures.picture(name, w, h, scale), os.path.join(out_dir, profile, name))
        sheets = {sheet["plist"]: sheet for sheet in manifest.get("sheets", [])}
        for animation in manifest.get("animations", []):
            write_if_changed(os.path.join(out_dir, profile, animation["path"]), sam(animation, sheets))
        for path, keys in manifest.get("particles", {}).items():
            write_if_changed(os.path.join(out_dir, profile, path), particles.definition(keys))

    for sound in manifest.get("sounds", []):
        write_if_changed(os.path.join(out_dir, sound), sounds.sound(sound))

    for path in manifest.get("shaders", []):
        with open(os.path.join(source_dir, path), "rb") as f:
            write_if_changed(os.path.join(out_dir, path), f.read())

    for path, lines in manifest.get("texts", {}).items():
        write_if_changed(os.path.join(out_dir, path), "\n".join(lines) + "\n")

    for table, entries in manifest.get("strings", {}).items():
        lines = [f'"{key}" = "{value}";' for key, value in entries.items()]
        write_if_changed(os.path.join(out_dir, "en", "LocalizedString", table), "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
