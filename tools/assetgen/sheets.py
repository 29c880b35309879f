"""Sprite sheets: packing frames into a texture, the ".plist" that names them,
and the ".sam" animations that play them."""

import json
import os
import sys

PADDING = 2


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
