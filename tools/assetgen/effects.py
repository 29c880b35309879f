"""Sparkles, stars, the bust's burst, the win's light rays, the turn's ring
around a photo and other small pictures of the table's animations."""

import math
import re

from . import cards
from .canvas import Canvas

BURST = re.compile(r"^effect_die_(\d\d)\.png$")
RAYS = re.compile(r"^effect_light_(\d\d)\.png$")
ANTENNA = re.compile(r"^common_antenna_line_(0\d|warning)\.png$")


def star_points(cx, cy, outer, inner, count, turn=-90):
    points = []
    for k in range(count * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + k * 180 / count)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def star(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    r = min(w, h) / 2
    canvas.polygon(star_points(w / 2, h / 2, r * 0.98, r * 0.42, 5), fill=(60, 140, 255, 255))
    canvas.polygon(star_points(w / 2, h / 2, r * 0.6, r * 0.25, 5), fill=(170, 215, 255, 255))
    return canvas.finish()


def particle_star(name, width_px, height_px, scale):
    """One star of the win's shower: gold in a soft halo (the weak shower's paler);
    drawn added to what lies below, so the halo only brightens."""
    weak = "weak" in name
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    canvas.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(255, 210, 90, 60))
    canvas.ellipse((cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6), fill=(255, 220, 120, 90))
    outer = (255, 236, 170, 255) if weak else (255, 200, 40, 255)
    inner = (255, 252, 235, 255) if weak else (255, 244, 190, 255)
    canvas.polygon(star_points(cx, cy, r * 0.95, r * 0.4, 5), fill=outer)
    canvas.polygon(star_points(cx, cy, r * 0.5, r * 0.2, 5), fill=inner)
    return canvas.finish()


def peach(name, width_px, height_px, scale):
    """The blackjack's mark: a black spade (the "black peach") on a gold medal."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    canvas.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(150, 100, 20, 255))
    canvas.ellipse((cx - r * 0.9, cy - r * 0.9, cx + r * 0.9, cy + r * 0.9), fill=(250, 200, 60, 255))
    canvas.ellipse((cx - r * 0.74, cy - r * 0.74, cx + r * 0.74, cy + r * 0.74), fill=(255, 236, 160, 255))
    cards.suit_pip(canvas, "spade", (cx, cy + r * 0.02), r * 1.1, cards.BLACK)
    return canvas.finish()


def sparkle(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    r = min(w, h) / 2
    canvas.polygon(star_points(w / 2, h / 2, r, r * 0.2, 4), fill=(255, 250, 210, 255))
    return canvas.finish()


def burst(name, width_px, height_px, scale):
    """Frame k of four: a flash that grows and fades."""
    step = int(BURST.match(name).group(1))
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    r = min(w, h) / 2 * (0.45 + 0.18 * step)
    alpha = 255 - step * 45
    canvas.polygon(star_points(w / 2, h / 2, r, r * 0.55, 9, turn=step * 9), fill=(255, 120, 30, alpha))
    canvas.polygon(star_points(w / 2, h / 2, r * 0.65, r * 0.35, 9, turn=step * 9 + 20), fill=(255, 220, 80, alpha))
    return canvas.finish()


def rays(name, width_px, height_px, scale):
    """Frame k of four: twelve soft rays, turned a little further each frame."""
    step = int(RAYS.match(name).group(1))
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    for k in range(12):
        a = math.radians(k * 30 + step * 7.5)
        half = math.radians(5)
        canvas.polygon([(cx, cy), (cx + r * math.cos(a - half), cy + r * math.sin(a - half)),
                        (cx + r * math.cos(a + half), cy + r * math.sin(a + half))], fill=(255, 236, 150, 90))
    canvas.ellipse((cx - r * 0.3, cy - r * 0.3, cx + r * 0.3, cy + r * 0.3), fill=(255, 250, 220, 120))
    return canvas.finish()


def ring(name, width_px, height_px, scale):
    """The turn's ring around a photo: dashed, so its turning shows."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    inset = 2
    for k in range(12):
        canvas.arc((inset, inset, w - inset, h - inset), k * 30, k * 30 + 20, fill=(255, 214, 70, 255), width=3)
    return canvas.finish()


def antenna(name, width_px, height_px, scale):
    """The connection's bars (a short, a middle and a tall one) and its warning."""
    which = ANTENNA.match(name).group(1)
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    if which == "warning":
        canvas.ellipse((0.3, 0.3, w - 0.3, h - 0.3), fill=(220, 40, 30, 255))
        canvas.text((w / 2, h / 2), "!", w * 0.5, h * 0.7, fill=(255, 255, 255, 255))
    else:
        canvas.rounded((0, 0, w, h), min(w, h) / 4, fill=(90, 220, 80, 255))
    return canvas.finish()


def gift(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.rounded((w * 0.1, h * 0.35, w * 0.9, h * 0.95), 1.5, fill=(200, 40, 60, 255))
    canvas.rounded((w * 0.05, h * 0.25, w * 0.95, h * 0.45), 1.5, fill=(230, 60, 80, 255))
    canvas.polygon([(w * 0.44, h * 0.25), (w * 0.56, h * 0.25), (w * 0.56, h * 0.95), (w * 0.44, h * 0.95)],
                   fill=(255, 214, 70, 255))
    canvas.ellipse((w * 0.22, h * 0.05, w * 0.5, h * 0.28), fill=None, outline=(255, 214, 70, 255), width=1.2)
    canvas.ellipse((w * 0.5, h * 0.05, w * 0.78, h * 0.28), fill=None, outline=(255, 214, 70, 255), width=1.2)
    return canvas.finish()


def divider(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.rounded((0, 0, w, h), h / 2, fill=(255, 255, 255, 110))
    return canvas.finish()


def tip_arrow(name, width_px, height_px, scale):
    """The little pointer under the connection's note."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.polygon([(0, 0), (w, 0), (w / 2, h)], fill=(0, 0, 0, 190))
    return canvas.finish()


def title_banner(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.polygon([(0, 0), (w, 0), (w, h), (0, h)], fill=(110, 16, 30, 240))
    canvas.line([(0, h - 1), (w, h - 1)], fill=(226, 186, 90, 255), width=1)
    canvas.line([(0, 0.6), (w, 0.6)], fill=(255, 255, 255, 70), width=0.6)
    return canvas.finish()
