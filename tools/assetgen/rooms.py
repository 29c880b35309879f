"""The room list's pictures: the column header with its separators and sort
arrow, the lock, the VIP word and row, and the popularity bar on its track."""

from .canvas import Canvas

GOLD = (226, 186, 90, 255)
DARK_GOLD = (150, 100, 20, 255)
GREY_LINE = (190, 190, 190, 255)


def header(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.polygon([(0, 0), (w, 0), (w, h), (0, h)], fill=(246, 246, 246, 255))
    canvas.line([(0, h - 0.5), (w, h - 0.5)], fill=GREY_LINE, width=1)
    return canvas.finish()


def separator(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.line([(w / 2, 2), (w / 2, h - 2)], fill=GREY_LINE, width=min(1, w))
    return canvas.finish()


def arrow(name, width_px, height_px, scale):
    """Points down: the list runs largest first; the game flips it for ascending."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.polygon([(0, 0), (w, 0), (w / 2, h)], fill=(120, 120, 120, 255))
    return canvas.finish()


def lock(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    colour = (120, 120, 130, 255)
    canvas.arc((w * 0.22, 0.6, w * 0.78, h * 0.7), 180, 360, fill=colour, width=1.4)
    canvas.line([(w * 0.22 + 0.7, h * 0.35), (w * 0.22 + 0.7, h * 0.5)], fill=colour, width=1.4)
    canvas.line([(w * 0.78 - 0.7, h * 0.35), (w * 0.78 - 0.7, h * 0.5)], fill=colour, width=1.4)
    canvas.rounded((0.5, h * 0.45, w - 0.5, h - 0.5), 1.5, fill=colour)
    canvas.ellipse((w / 2 - 1, h * 0.62, w / 2 + 1, h * 0.62 + 2), fill=(240, 240, 240, 255))
    return canvas.finish()


def vip_word(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.rounded((0.3, 0.3, w - 0.3, h - 0.3), h / 3, fill=GOLD, outline=DARK_GOLD, width=0.6)
    canvas.text((w / 2, h / 2), "VIP", w - 4, h - 3, fill=(90, 50, 0, 255))
    return canvas.finish()


def vip_row(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.polygon([(0, 0), (w, 0), (w, h), (0, h)], fill=(255, 244, 210, 255))
    canvas.line([(0, 0.5), (w, 0.5)], fill=GOLD, width=1)
    canvas.line([(0, h - 0.5), (w, h - 0.5)], fill=GOLD, width=1)
    return canvas.finish()


def bar(name, width_px, height_px, scale):
    """Stretched by the game (nine-slice in thirds): rounded ends, a flat middle."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    fill = (236, 120, 40, 255) if name == "room_bar.png" else (220, 220, 220, 255)
    canvas.rounded((0, 0, w, h), min(w, h) / 2 - 0.01, fill=fill)
    return canvas.finish()


PAINTERS = {
    "banner_03.png": header,
    "banner_line_02.png": separator,
    "banner_arrow_01.png": arrow,
    "room_lock.png": lock,
    "room_vip_word.png": vip_word,
    "holdem_vip.png": vip_row,
    "room_bar.png": bar,
    "room_bar_bg.png": bar,
}
