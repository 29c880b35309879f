"""The lobby dialog's pictures: its thick frame, its background pattern and
its wide buttons (which the game stretches and writes its captions on).

The dialog also uses the options panel's light ("bg_light.png"), the framed
avatar and the close buttons, drawn elsewhere."""

from . import buttons
from .canvas import Canvas

FRAME_FILL = (22, 28, 44, 245)
FRAME_EDGE = (226, 186, 90, 255)
PATTERN_BASE = (30, 40, 64, 255)
PATTERN_LINE = (255, 255, 255, 18)
BUTTON_ON = (46, 160, 70, 255)
BUTTON_DOWN = (30, 112, 48, 255)
# The shop's buy buttons: orange, so they stand apart from the dialogs' green ones.
BUY_ON = (222, 120, 30, 255)
BUY_DOWN = (160, 82, 18, 255)


def frame(name, width_px, height_px, scale):
    """A dark body with a thick gold edge; corners inside the outer thirds, so it stretches."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    radius = min(w, h) / 3 - 0.5
    canvas.rounded((0.5, 0.5, w - 0.5, h - 0.5), radius, fill=FRAME_FILL, outline=FRAME_EDGE, width=2)
    return canvas.finish()


def pattern(name, width_px, height_px, scale):
    """Faint diagonal stripes on the body's blue; the game scales it over the body."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.rounded((0, 0, w, h), 0, fill=PATTERN_BASE)
    step = 8
    x = -h
    while x < w:
        canvas.line([(x, h), (x + h, 0)], fill=PATTERN_LINE, width=2)
        x += step
    return canvas.finish()


def wide_button(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    buttons.face(canvas, BUTTON_DOWN if name.endswith("_down.png") else BUTTON_ON, False)
    return canvas.finish()


def buy_button(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    buttons.face(canvas, BUY_DOWN if name.endswith("_down.png") else BUY_ON, False)
    return canvas.finish()


PAINTERS = {
    "bg_thick.png": frame,
    "bg_pattern.png": pattern,
    "btn_style_02_on.png": wide_button,
    "btn_style_02_down.png": wide_button,
    "btn_style_01_on.png": buy_button,
    "btn_style_01_down.png": buy_button,
}
