"""The shop's pictures: its body and list area, the outer tabs and category
buttons (the game writes their captions), the promote stickers (the game writes
their words) and the mark of the worn item."""

from . import buttons
from .canvas import Canvas

BODY_FILL = (58, 30, 24, 250)
BODY_EDGE = (226, 186, 90, 255)
LIST_FILL = (250, 240, 218, 255)
LIST_EDGE = (150, 100, 40, 255)
TAB_OFF = (70, 52, 40, 255)
TAB_ON = (214, 120, 36, 255)
CATEGORY = (120, 60, 40, 255)
SEPARATOR = (230, 200, 150, 255)
STICKER_PLAIN = (214, 40, 40, 255)
STICKER_TIMED = (236, 132, 18, 255)
MARK = (46, 190, 80, 255)


def body(name, width_px, height_px, scale):
    """A dark red body with a gold edge; corners inside the outer thirds, so it stretches."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.rounded((0.5, 0.5, w - 0.5, h - 0.5), min(w, h) / 3 - 0.5, fill=BODY_FILL, outline=BODY_EDGE, width=2)
    return canvas.finish()


def list_area(name, width_px, height_px, scale):
    """The cream shelf the goods stand on."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.rounded((0.5, 0.5, w - 0.5, h - 0.5), min(w, h) / 4, fill=LIST_FILL, outline=LIST_EDGE, width=1)
    return canvas.finish()


def tab(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    buttons.face(canvas, TAB_ON if name.endswith("_on.png") else TAB_OFF, False)
    return canvas.finish()


def category(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    buttons.face(canvas, CATEGORY, False)
    return canvas.finish()


def separator(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.line([(w / 2, 2), (w / 2, h - 2)], fill=SEPARATOR, width=w / 2)
    return canvas.finish()


def sticker(name, width_px, height_px, scale):
    """A ribbon with a notched tail; the timed one is orange."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    colour = STICKER_TIMED if name == "sticker_T.png" else STICKER_PLAIN
    canvas.polygon([(0, 0), (w, 0), (w - h / 3, h / 2), (w, h), (0, h)], fill=colour)
    canvas.line([(0, 1), (w - 1, 1)], fill=(255, 255, 255, 90), width=1)
    return canvas.finish()


def mark(name, width_px, height_px, scale):
    """A green frame around the worn item; clear inside, so the item shows through."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.rounded((1, 1, w - 1, h - 1), min(w, h) / 3 - 1, fill=(46, 190, 80, 40), outline=MARK, width=2)
    return canvas.finish()


PAINTERS = {
    "common_bg_face.png": body,
    "shop_bg.png": list_area,
    "shop_btn_off.png": tab,
    "shop_btn_on.png": tab,
    "shop_bt_01.png": category,
    "shop_bt_02.png": category,
    "shop_bt_03.png": category,
    "shop_bt_04.png": separator,
    "sticker_0.png": sticker,
    "sticker_T.png": sticker,
    "shop_mark.png": mark,
}
