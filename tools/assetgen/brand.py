"""The splash, the lobby's backdrop, the logos and the small pieces of the
loading screens: the spinner, the progress bar, page dots and the count badge."""

import math
import re

from PIL import Image

from .canvas import Canvas
from .cards import card_back, card_face
from .chips import chip

GOLD = (244, 200, 80, 255)
OUTLINE = (60, 20, 10, 255)
WHITE = (255, 255, 255, 255)
SPINNER = re.compile(r"^loading(?:_(\d\d))?\.png$")


def title_card(name, width_px, height_px, scale):
    """The game's title: two fanned cards, a chip and the word BLACKJACK."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    card_w, card_h = 34, 46
    for code, angle, dx in (("21.png", 12, -14), ("4K.png", -12, 14)):
        face = card_face(code, card_w * canvas.unit, card_h * canvas.unit, canvas.unit)
        turned = face.rotate(angle, expand=True, resample=Image.Resampling.BICUBIC)
        canvas.image.alpha_composite(turned, (round((w / 2 + dx) * canvas.unit - turned.width / 2),
                                              round(h * 0.02 * canvas.unit)))
    token = Canvas(round(22 * canvas.unit), round(22 * canvas.unit), canvas.unit)
    chip(token, (200, 30, 40, 255), WHITE, "21")
    canvas.paste(token.finish(), (w / 2 + 22, h * 0.3))
    canvas.text((w / 2, h * 0.74), "BLACKJACK", w * 0.92, h * 0.34, fill=GOLD, stroke=1.4, stroke_fill=OUTLINE)
    return canvas.finish()


def glow(name, width_px, height_px, scale):
    """A soft white halo, brightest in the middle."""
    size = (width_px, height_px)
    halo = Image.radial_gradient("L").resize(size, Image.Resampling.BILINEAR)
    alpha = halo.point(lambda v: max(0, 255 - v * 2))
    image = Image.new("RGBA", size, (255, 240, 200, 255))
    image.putalpha(alpha)
    return image


def wordmark(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    words = {"common_logo.png": "BLACKJACK", "common_morvanta.png": "MORVANTA",
             "logo_morvanta_01.png": "MORVANTA"}[name]
    canvas.text((w / 2, h / 2), words, w * 0.94, h * 0.8, fill=GOLD if words == "BLACKJACK" else WHITE,
                stroke=max(0.6, h * 0.04), stroke_fill=OUTLINE)
    return canvas.finish()


def lobby_backdrop(name, width_px, height_px, scale):
    """A deep red backdrop with faint card backs: behind the lobby and the login."""
    size = (width_px, height_px)
    shade = Image.radial_gradient("L").resize(size, Image.Resampling.BILINEAR)
    image = Image.new("RGBA", size, (150, 24, 40, 255))
    image.paste(Image.new("RGBA", size, (40, 6, 14, 255)), (0, 0), shade.point(lambda v: min(255, v * 2)))
    back = card_back(round(34 * scale), round(46 * scale), scale)
    pattern = Image.new("RGBA", size, (0, 0, 0, 0))
    step_x, step_y = round(72 * scale), round(84 * scale)
    for row, y in enumerate(range(-step_y // 3, height_px, step_y)):
        for x in range(-step_x // 3 + (row % 2) * step_x // 2, width_px, step_x):
            pattern.paste(back, (x, y), back)
    pattern.putalpha(pattern.getchannel("A").point(lambda v: v * 20 // 255))
    image.alpha_composite(pattern)
    return image


def spinner(name, width_px, height_px, scale):
    """Twelve spokes, the bright one stepping round from frame to frame."""
    step = int(SPINNER.match(name).group(1) or 0)
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    for k in range(12):
        angle = math.radians(k * 30 - 90)
        lag = (k - step * 12 // 8) % 12
        alpha = 255 - lag * 18
        canvas.line([(cx + r * 0.45 * math.cos(angle), cy + r * 0.45 * math.sin(angle)),
                     (cx + r * 0.9 * math.cos(angle), cy + r * 0.9 * math.sin(angle))],
                    fill=(255, 255, 255, alpha), width=r * 0.16)
    return canvas.finish()


def page_dot(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    if name == "ccpagecontrol_full_dot.png":
        canvas.ellipse((0.5, 0.5, w - 0.5, h - 0.5), fill=WHITE)
    else:
        canvas.ellipse((0.5, 0.5, w - 0.5, h - 0.5), fill=(255, 255, 255, 60), outline=WHITE, width=0.8)
    return canvas.finish()


def badge(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.ellipse((0.5, 0.5, w - 0.5, h - 0.5), fill=(220, 30, 30, 255), outline=WHITE, width=1.2)
    return canvas.finish()


def loading_bar(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    if name == "common_bg_loading.png":
        canvas.rounded((0, 0, w, h), h / 3, fill=(0, 0, 0, 160), outline=(255, 255, 255, 160), width=0.6)
    else:
        canvas.rounded((0, 0, w, h), h / 3, fill=(250, 190, 50, 255))
    return canvas.finish()


def light_sweep(name, width_px, height_px, scale):
    """A slanted band of soft light that sweeps across the guest button."""
    size = (width_px, height_px)
    band = Image.linear_gradient("L").rotate(90).resize(size, Image.Resampling.BILINEAR)
    alpha = band.point(lambda v: max(0, 150 - abs(v - 128) * 2))
    image = Image.new("RGBA", size, (255, 255, 240, 255))
    image.putalpha(alpha)
    return image


def curtain_bottom(name, width_px, height_px, scale):
    """The curtain's lower edge: a gold rule under the maker's name."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.rounded((w * 0.1, h * 0.1, w * 0.9, h * 0.18), h * 0.04, fill=GOLD)
    canvas.text((w / 2, h * 0.58), "MORVANTA", w * 0.6, h * 0.6, fill=(120, 90, 60, 255))
    return canvas.finish()


def rating_badge(name, width_px, height_px, scale):
    """The age-rating badge of the bottom-left corner."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.rounded((0.5, 0.5, w - 0.5, h - 0.5), min(w, h) / 6, fill=(230, 160, 30, 255), outline=WHITE, width=1)
    canvas.text((w / 2, h / 2), "12+", w * 0.8, h * 0.6, fill=WHITE, stroke=0.6, stroke_fill=OUTLINE)
    return canvas.finish()
