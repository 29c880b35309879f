"""Result marks, action marks and the digits of the won amounts."""

import re

from .canvas import Canvas

WHITE = (255, 255, 255, 255)
OUTLINE = (40, 24, 10, 255)

# frame -> (words, ribbon colour)
MARKS = {
    "ani_word_win.png": ("WIN", (214, 40, 40, 255)),
    "ani_word_lose.png": ("LOSE", (70, 80, 100, 255)),
    "ani_word_draw.png": ("PUSH", (120, 120, 128, 255)),
    "ani_word_bust.png": ("BUST", (120, 20, 30, 255)),
    "ani_word_surrend.png": ("SURRENDER", (96, 70, 120, 255)),
    "ani_word_blackjack.png": ("BLACKJACK", (30, 30, 36, 255)),
    "ani_word_dragon.png": ("5 DRAGON", (200, 60, 20, 255)),
    "ani_word_777.png": ("777", (180, 20, 120, 255)),
    "ani_word_sf.png": ("STRAIGHT FLUSH", (30, 90, 170, 255)),
    "ani_word_insurance_win.png": ("INSURANCE WIN", (20, 130, 90, 255)),
    "ani_word_split.png": ("SPLIT", (40, 100, 180, 255)),
    "ani_word_double.png": ("DOUBLE", (226, 130, 30, 255)),
    "ani_word_insurance.png": ("INSURANCE", (20, 130, 90, 255)),
    "ani_word_bet.png": ("BET", (46, 160, 70, 255)),
}
GOLD_WORDS = {"ani_word_win.png", "ani_word_blackjack.png", "ani_word_dragon.png", "ani_word_777.png",
              "ani_word_sf.png", "ani_word_insurance_win.png"}

DIGIT = re.compile(r"^game_num_(\d|comma|\+|-)(?:_([gs]))?\.png$")
DIGIT_COLOURS = {"g": (255, 206, 60, 255), "s": (226, 230, 240, 255), None: (255, 206, 60, 255)}


def ribbon(canvas, colour, notch):
    """A banner across the frame, its two ends cut in."""
    w, h = canvas.width, canvas.height
    top, bottom = h * 0.12, h * 0.88
    canvas.polygon([(0, top), (w, top), (w - notch, h / 2), (w, bottom), (0, bottom), (notch, h / 2)],
                   fill=colour)
    canvas.line([(notch * 0.6, top + h * 0.07), (w - notch * 0.6, top + h * 0.07)], fill=(255, 255, 255, 90),
                width=max(0.5, h * 0.03))
    canvas.line([(notch * 0.6, bottom - h * 0.07), (w - notch * 0.6, bottom - h * 0.07)],
                fill=(0, 0, 0, 70), width=max(0.5, h * 0.03))


def mark(name, width_px, height_px, scale):
    words, colour = MARKS[name]
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    ribbon(canvas, colour, h * 0.3)
    fill = (255, 214, 70, 255) if name in GOLD_WORDS else WHITE
    canvas.text((w / 2, h / 2), words, w - h * 0.7, h * 0.55, fill=fill, stroke=h * 0.03, stroke_fill=OUTLINE)
    return canvas.finish()


def plain_ribbon(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    ribbon(canvas, (200, 30, 40, 255), canvas.height * 0.35)
    return canvas.finish()


def digit(name, width_px, height_px, scale):
    glyph, tone = DIGIT.match(name).groups()
    text = {"comma": ",", "+": "+", "-": "-"}.get(glyph, glyph)
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    stroke = max(0.6, min(w, h) * 0.06)
    if text == "-":
        canvas.rounded((stroke, stroke, w - stroke, h - stroke), (h - 2 * stroke) / 2, fill=DIGIT_COLOURS[tone],
                       outline=OUTLINE, width=stroke)
    else:
        canvas.text((w / 2, h / 2), text, w - stroke, h - stroke, fill=DIGIT_COLOURS[tone], stroke=stroke,
                    stroke_fill=OUTLINE)
    return canvas.finish()
