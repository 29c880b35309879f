#!/usr/bin/python3
"""Builds the placeholder resource pack from assets/manifest.json.

The game's art, music and texts are not part of this repository. The manifest
lists every sprite sheet with its frames (sizes in points), every loose image,
every sound and every string-table entry the code uses; this script turns it
into the packaged layout the library expects:

    SD/<sheet>.plist + .png   frames at 1 pixel per point
    HD/<sheet>.plist + .png   frames at 2 pixels per point
    SD/<file>, HD/<file>      loose images, same rule
    SD/<anim>.sam, HD/<anim>.sam  ".sam" animations, each beside its
                              profile's sheet, which it names relative to
                              its own folder
    Music/...                 silent placeholder sounds
    <text>                    text files (shader sources), written as listed
    en/LocalizedString/<table>  string tables with English values

Each frame is a labelled box, so a screenshot shows what is where.
Usage: generate_assets.py MANIFEST OUTPUT_DIR
"""

import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

PROFILES = {"SD": 1, "HD": 2}
PADDING = 2


def colour_for(name):
    h = 0
    for ch in name:
        h = (h * 131 + ord(ch)) & 0xFFFFFF
    return (64 + (h & 0x7F), 64 + ((h >> 8) & 0x7F), 64 + ((h >> 16) & 0x7F), 255)


def draw_box(image, box, name):
    draw = ImageDraw.Draw(image)
    x0, y0, x1, y1 = box
    draw.rectangle([x0, y0, x1 - 1, y1 - 1], fill=colour_for(name), outline=(255, 255, 255, 255))
    if x1 - x0 > 12 and y1 - y0 > 8:
        draw.text((x0 + 2, y0 + 1), name, fill=(255, 255, 255, 255), font=ImageFont.load_default())


def pack(frames, scale):
    """Shelf packing: returns (width, height, {name: (x, y, w, h)}) in pixels."""
    sizes = {n: (max(1, round(w * scale)), max(1, round(h * scale))) for n, (w, h) in frames.items()}
    order = sorted(sizes, key=lambda n: (-sizes[n][1], n))
    limit = max(256, max(w for w, _ in sizes.values()) + 2 * PADDING)
    x = y = shelf = 0
    placed = {}
    for n in order:
        w, h = sizes[n]
        if x + w + PADDING > limit:
            x, y, shelf = 0, y + shelf + PADDING, 0
        placed[n] = (x + PADDING, y + PADDING, w, h)
        x += w + PADDING
        shelf = max(shelf, h)
    return limit, y + shelf + 2 * PADDING, placed


def plist(frames, texture_name, size):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<plist version="1.0">', '<dict>', '<key>frames</key>', '<dict>']
    for name in sorted(frames):
        x, y, w, h = frames[name]
        out += [f'<key>{name}</key>', '<dict>',
                f'<key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>',
                '<key>offset</key><string>{0,0}</string>',
                '<key>rotated</key><false/>',
                f'<key>sourceSize</key><string>{{{w},{h}}}</string>', '</dict>']
    out += ['</dict>', '<key>metadata</key>', '<dict>',
            '<key>format</key><integer>2</integer>',
            f'<key>textureFileName</key><string>{texture_name}</string>',
            f'<key>size</key><string>{{{size[0]},{size[1]}}}</string>', '</dict>', '</dict>', '</plist>', '']
    return "\n".join(out)


def sam(animation, sheets):
    """The ".sam" JSON of a manifest animation; its sheet and texture are named
    relative to the .sam file's folder, where the same profile holds them."""
    sheet = sheets.get(animation["sheet"])
    if sheet is None:
        sys.exit(f"{animation['path']}: no sheet {animation['sheet']} in the manifest")
    folder = os.path.dirname(animation["path"])
    sections = {}
    for label, frames in animation["sections"].items():
        for name, seconds in frames:
            if name not in sheet["frames"] or not seconds > 0:
                sys.exit(f"{animation['path']}: section {label}: bad frame {name} {seconds}")
        sections[label] = {"frames": [[name, seconds] for name, seconds in frames]}
    text = lambda value: json.dumps(value, ensure_ascii=False)
    lines = ['{', '  "version": 1,',
             f'  "sheet": {text(os.path.relpath(sheet["plist"], folder))},',
             f'  "texture": {text(os.path.relpath(sheet["texture"], folder))},',
             '  "sections": {']
    lines += [f'    {text(label)}: {text(body)}' + ("," if i + 1 < len(sections) else "")
              for i, (label, body) in enumerate(sections.items())]
    lines += ['  }', '}', '']
    return "\n".join(lines)


def write_if_changed(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    if os.path.exists(path):
        with open(path, "rb" if mode == "wb" else "r", **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
            if f.read() == data:
                return
    with open(path, mode, **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
        f.write(data)


def save_image(image, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if path.lower().endswith((".jpg", ".jpeg")):
        image.convert("RGB").save(path, "JPEG", quality=85)
    else:
        image.save(path, "PNG")


def main():
    manifest_path, out_dir = sys.argv[1], sys.argv[2]
    with open(manifest_path, encoding="utf-8") as f:
        manifest = json.load(f)

    for profile, scale in PROFILES.items():
        for sheet in manifest.get("sheets", []):
            width, height, placed = pack(sheet["frames"], scale)
            image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
            for name, (x, y, w, h) in placed.items():
                draw_box(image, (x, y, x + w, y + h), name)
            texture = sheet["texture"]
            save_image(image, os.path.join(out_dir, profile, texture))
            write_if_changed(os.path.join(out_dir, profile, sheet["plist"]),
                             plist(placed, os.path.basename(texture), (width, height)))
        for name, (w, h) in manifest.get("files", {}).items():
            size = (max(1, round(w * scale)), max(1, round(h * scale)))
            image = Image.new("RGBA", size)
            draw_box(image, (0, 0) + size, os.path.basename(name))
            save_image(image, os.path.join(out_dir, profile, name))
        sheets = {sheet["plist"]: sheet for sheet in manifest.get("sheets", [])}
        for animation in manifest.get("animations", []):
            write_if_changed(os.path.join(out_dir, profile, animation["path"]), sam(animation, sheets))

    for sound in manifest.get("sounds", []):
        write_if_changed(os.path.join(out_dir, sound), b"")

    for path, lines in manifest.get("texts", {}).items():
        write_if_changed(os.path.join(out_dir, path), "\n".join(lines) + "\n")

    for table, entries in manifest.get("strings", {}).items():
        lines = [f'"{key}" = "{value}";' for key, value in entries.items()]
        write_if_changed(os.path.join(out_dir, "en", "LocalizedString", table), "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
