"""Rounded panels: seat boxes, plates, dialogs and boxes behind text.

The game stretches nearly all of them (nine-slice, cut in thirds unless it
gives its own insets), so every corner stays inside the outer thirds and the
middle is one flat colour."""

from .canvas import Canvas

DARK = (16, 20, 26, 200)
GOLD_EDGE = (226, 186, 90, 230)
WHITE_EDGE = (255, 255, 255, 150)

# frame -> (fill, edge)
PANELS = {
    "game_bg_player.png": (DARK, GOLD_EDGE),  # a seat box, also the shoe counter's frame
    "game_bg_card_point.png": (DARK, GOLD_EDGE),  # a hand's score
    "game_bg_chipset.png": (DARK, GOLD_EDGE),  # a stake's amount
    "game_chip_bg.png": ((0, 0, 0, 150), WHITE_EDGE),  # behind the betting panel's chips
    "bg_slim.png": ((20, 24, 34, 235), GOLD_EDGE),  # the options panel
    "bg_light.png": ((255, 255, 255, 40), (255, 255, 255, 90)),  # the glow over the options panel
    "bg_white_02.png": ((255, 255, 255, 30), (255, 255, 255, 120)),  # the faint panel under the buy dialog's item
    "game_remind_box.png": ((255, 236, 150, 240), (150, 100, 20, 255)),  # a reminder bubble
    # the coaching bubble, which writes black on it, and the rules pop-up's frame
    "common_bg_gamealert.png": ((252, 248, 232, 245), (150, 100, 20, 255)),
    "bg_information8.png": ((0, 0, 0, 190), WHITE_EDGE),  # the connection's note
    "loading_ad_bg.png": ((0, 0, 0, 170), GOLD_EDGE),  # the loading screen's picture frame
    "emoticon_bg.png": ((255, 255, 255, 60), WHITE_EDGE),  # behind an emoticon
}


def panel(name, width_px, height_px, scale):
    fill, edge = PANELS[name]
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    radius = min(w, h) / 3 - 0.3
    width = 0.6 if min(w, h) < 20 else 1
    canvas.rounded((0.3, 0.3, w - 0.3, h - 0.3), radius, fill=fill, outline=edge, width=width)
    return canvas.finish()
