"""Chips: a round chip per amount, each amount in a colour of its own.

Three kinds of frame share the look. On the felt, "game_chips_<amount>.png"
carries its amount; on the betting panel "btn_chips_<amount>.png" is the bare
chip and "game_money_<amount>.png" the amount laid over it by the game (so the
bare chip has no text of its own); "common_chip.png" is the money icon.
"""

import math
import re

from .canvas import Canvas

# Amount -> (body colour, text colour); neighbours in the list differ in hue.
CHIP_COLOURS = {
    "50": ((92, 160, 220, 255), (255, 255, 255, 255)),
    "100": ((40, 40, 46, 255), (255, 255, 255, 255)),
    "500": ((128, 60, 170, 255), (255, 255, 255, 255)),
    "1k": ((236, 190, 40, 255), (60, 40, 0, 255)),
    "2k": ((236, 120, 30, 255), (255, 255, 255, 255)),
    "5k": ((200, 30, 40, 255), (255, 255, 255, 255)),
    "10k": ((40, 150, 70, 255), (255, 255, 255, 255)),
    "20k": ((30, 160, 170, 255), (255, 255, 255, 255)),
    "30k": ((30, 50, 140, 255), (255, 255, 255, 255)),
    "50k": ((230, 110, 170, 255), (255, 255, 255, 255)),
    "100k": ((130, 80, 40, 255), (255, 255, 255, 255)),
    "200k": ((190, 190, 200, 255), (40, 40, 50, 255)),
    "500k": ((110, 20, 60, 255), (255, 220, 120, 255)),
}
GOLD = ((222, 176, 50, 255), (110, 70, 0, 255))
CHIP_FRAME = re.compile(r"^(game_chips|btn_chips|game_money)_(\w+)\.png$")


def colours_for(amount):
    if amount in CHIP_COLOURS:
        return CHIP_COLOURS[amount]
    # An amount a room brings that the table above lacks still gets a steady colour.
    h = sum(ord(ch) * 37 for ch in amount)
    return ((60 + h % 160, 60 + (h * 7) % 160, 60 + (h * 13) % 160, 255), (255, 255, 255, 255))


def chip(canvas, body, text_colour, label):
    w, h = canvas.width, canvas.height
    d = min(w, h)
    x0, y0 = (w - d) / 2, (h - d) / 2
    cx, cy = w / 2, h / 2
    canvas.ellipse((x0, y0, x0 + d, y0 + d), fill=body, outline=(20, 20, 20, 160), width=d * 0.03)
    # The edge spots of a casino chip.
    spot = (250, 250, 250, 255)
    for k in range(6):
        a = math.radians(k * 60 + 30)
        r0, r1 = d * 0.39, d * 0.49
        half = math.radians(11)
        canvas.polygon([(cx + r0 * math.cos(a - half), cy + r0 * math.sin(a - half)),
                        (cx + r1 * math.cos(a - half), cy + r1 * math.sin(a - half)),
                        (cx + r1 * math.cos(a + half), cy + r1 * math.sin(a + half)),
                        (cx + r0 * math.cos(a + half), cy + r0 * math.sin(a + half))], fill=spot)
    r = d * 0.36
    canvas.ellipse((cx - r, cy - r, cx + r, cy + r), fill=body, outline=(255, 255, 255, 200), width=d * 0.035)
    if label:
        canvas.text((cx, cy), label, r * 1.8, r * 1.1, fill=text_colour)


def chip_frame(name, width_px, height_px, scale):
    kind, amount = CHIP_FRAME.match(name).groups()
    body, text_colour = colours_for(amount)
    canvas = Canvas(width_px, height_px, scale)
    if kind == "game_money":
        canvas.text((canvas.width / 2, canvas.height / 2), amount,
                    canvas.width - 2, canvas.height - 1, fill=(255, 255, 255, 255), stroke=0.8,
                    stroke_fill=(40, 30, 10, 255))
    else:
        chip(canvas, body, text_colour, amount if kind == "game_chips" else "")
    return canvas.finish()


def money_icon(width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    chip(canvas, GOLD[0], GOLD[1], "$")
    return canvas.finish()
