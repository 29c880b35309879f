"""Which painter draws which frame or loose image.

Each painter takes (name, width_px, height_px, scale: pixels per point) and
returns an RGBA image of exactly that size. A name no painter claims is a
labelled box, so a screenshot still shows what is where.
"""

from PIL import Image, ImageDraw

from . import brand, buttons, cards, chips, dialogs, effects, panels, rooms, shop, table, words
from .font import font


def colour_for(name):
    h = 0
    for ch in name:
        h = (h * 131 + ord(ch)) & 0xFFFFFF
    return (64 + (h & 0x7F), 64 + ((h >> 8) & 0x7F), 64 + ((h >> 16) & 0x7F), 255)


def labelled_box(name, width_px, height_px, scale):
    image = Image.new("RGBA", (width_px, height_px), colour_for(name))
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, width_px - 1, height_px - 1], outline=(255, 255, 255, 255))
    if width_px > 12 and height_px > 8:
        draw.text((2, 1), name, fill=(255, 255, 255, 255), font=font(9 * scale))
    return image


def _card(name, w, h, scale):
    return cards.card_back(w, h, scale) if name == cards.CARD_BACK else cards.card_face(name, w, h, scale)


PAINTERS_BY_NAME = {
    cards.CARD_BACK: _card,
    "common_chip.png": lambda name, w, h, scale: chips.money_icon(w, h, scale),
    "table_basic.png": lambda name, w, h, scale: table.felt(w, h, scale),
    "game_bg_time_count.png": table.time_bar,
    "game_bg_time.png": table.time_bar,
    "photo_male.png": table.photo,
    "photo_female.png": table.photo,
    "common_headpic.png": table.photo,
    "game_table_logo.png": table.table_logo,
    "game_box_delling.png": table.shoe,
    "game_box_recycle.png": table.discard_tray,
    "game_chips_box.png": table.chip_rack,
    "ani_ribbon.png": words.plain_ribbon,
    "ani_star_blue.png": effects.star,
    "ani_star.png": effects.particle_star,
    "ani_star_weak.png": effects.particle_star,
    "ani_peach.png": effects.peach,
    "ani_light.png": effects.sparkle,
    "circle.png": effects.ring,
    "game_users_gift.png": effects.gift,
    "btn_function_line.png": effects.divider,
    "bg_information9.png": effects.tip_arrow,
    "banner_01.png": effects.title_banner,
    "common_avatar.png": table.photo,
    "common_avatar_thick.png": table.photo,
    "entrance.png": brand.title_card,
    "logo_bg_effect.png": brand.glow,
    "common_logo.png": brand.wordmark,
    "common_morvanta.png": brand.wordmark,
    "logo_morvanta_01.png": brand.wordmark,
    "BT_guest_light.png": brand.light_sweep,
    "logo_bg_bottom.png": brand.curtain_bottom,
    "rating.png": brand.rating_badge,
    "Dia_star.png": effects.star,
    "shining.png": effects.sparkle,
    "lobby_bg.jpg": brand.lobby_backdrop,
    "ccpagecontrol_full_dot.png": brand.page_dot,
    "ccpagecontrol_empty_dot.png": brand.page_dot,
    "common_badge.png": brand.badge,
    "common_bg_loading.png": brand.loading_bar,
    "common_bg_loadingbar.png": brand.loading_bar,
    **{frame: buttons.button for frame in buttons.BUTTONS},
    **{frame: words.mark for frame in words.MARKS},
    **{frame: panels.panel for frame in panels.PANELS},
    **rooms.PAINTERS,
    # The lobby dialog's pictures.
    **dialogs.PAINTERS,
    # The shop's pictures.
    **shop.PAINTERS,
}

PAINTERS_BY_PATTERN = [
    (cards.CARD_FACE, _card),
    (chips.CHIP_FRAME, chips.chip_frame),
    (words.DIGIT, words.digit),
    (brand.SPINNER, brand.spinner),
    (effects.BURST, effects.burst),
    (effects.RAYS, effects.rays),
    (effects.ANTENNA, effects.antenna),
]


def painter_for(name):
    if name in PAINTERS_BY_NAME:
        return PAINTERS_BY_NAME[name]
    for pattern, painter in PAINTERS_BY_PATTERN:
        if pattern.match(name):
            return painter
    return labelled_box


def picture(path, width_px, height_px, scale):
    """The picture of a frame or a loose image (`path` may carry folders)."""
    name = path.rsplit("/", 1)[-1]
    image = painter_for(name)(name, width_px, height_px, scale)
    if image.size != (width_px, height_px):
        raise AssertionError(f"{path}: drawn at {image.size}, wanted {(width_px, height_px)}")
    return image
