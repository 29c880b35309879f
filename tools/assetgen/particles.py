"""Particle definitions: the property lists the engine's emitters read.

Each definition in the manifest is a flat dictionary of emitter keys; numbers
written as integers stay integers, the rest are reals, texts are strings (the
texture is named relative to the definition's folder).
"""

from xml.sax.saxutils import escape


def definition(keys):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', '<dict>']
    for key, value in keys.items():
        lines.append(f"    <key>{escape(key)}</key>")
        if isinstance(value, bool):
            raise ValueError(f"{key}: a particle key is a number or a text")
        if isinstance(value, int):
            lines.append(f"    <integer>{value}</integer>")
        elif isinstance(value, float):
            lines.append(f"    <real>{value!r}</real>")
        elif isinstance(value, str):
            lines.append(f"    <string>{escape(value)}</string>")
        else:
            raise ValueError(f"{key}: a particle key is a number or a text")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)
