"""The table: the felt, its fixed decorations, the photo placeholders of the
seats and the turn's count-down."""

from PIL import Image

from .canvas import Canvas, clipped
from .chips import CHIP_COLOURS

FELT_LIGHT = (28, 128, 70, 255)
FELT_DARK = (10, 64, 36, 255)
GOLD = (226, 186, 90, 255)

# The table's design space (432 x 288 points, y up) sits centred on the felt.
DESIGN = (432, 288)


def felt(width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    # Light in the middle, darker towards the edge: PIL's radial gradient as the mask.
    size = canvas.image.size
    shade = Image.radial_gradient("L").resize(size, Image.Resampling.BILINEAR)
    shade = shade.point(lambda v: min(255, max(0, (v - 90) * 2)))
    canvas.image.paste(Image.new("RGBA", size, FELT_LIGHT), (0, 0))
    canvas.image.paste(Image.new("RGBA", size, FELT_DARK), (0, 0), shade)
    # The rim along the edge.
    canvas.rounded((1, 1, w - 1, h - 1), 6, fill=None, outline=(6, 40, 22, 255), width=2)

    def design(x, y):
        return x + (w - DESIGN[0]) / 2, h - (y + (h - DESIGN[1]) / 2)

    # The dealer's arc: two gold lines bowing down between the player's cards
    # and the seats, from one side of the table to the other.
    cx, cy = design(216, 330)
    for rx, ry, line in ((300, 192, 1.2), (292, 184, 0.6)):
        canvas.arc((cx - rx, cy - ry, cx + rx, cy + ry), 0, 180, fill=GOLD[:3] + (200,), width=line)
    # The betting circles, where each seat's stake stands.
    for x, y in ((357, 118), (218.5, 108), (78.5, 118)):
        px, py = design(x, y)
        canvas.ellipse((px - 14, py - 10, px + 14, py + 10), fill=(255, 255, 255, 18),
                       outline=(255, 255, 255, 90), width=0.8)
    px, py = design(216, 128.5)
    canvas.text((px, py), "BLACKJACK PAYS 3 TO 2", 100, 6, fill=(240, 220, 160, 160))
    return canvas.finish()


def time_bar(name, width_px, height_px, scale):
    """The turn's count-down: the frame behind, and the bar that empties over it."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    if name == "game_bg_time_count.png":
        canvas.rounded((0, 0, w, h), h / 2, fill=(10, 10, 14, 220), outline=(200, 200, 200, 200), width=0.5)
    else:
        canvas.rounded((1, 1, w - 1, h - 1), (h - 2) / 2, fill=(90, 210, 70, 255))
        canvas.rounded((2, 1.5, w - 2, h / 2), (h - 3) / 4, fill=(255, 255, 255, 70))
    return canvas.finish()


def photo(name, width_px, height_px, scale):
    """A head-and-shoulders outline for a seat without a photo."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    back = {"photo_female.png": (200, 110, 150, 255), "photo_male.png": (70, 110, 170, 255)}.get(
        name, (110, 110, 120, 255))
    canvas.rounded((0, 0, w, h), min(w, h) / 8, fill=back)
    person = (235, 235, 240, 255)
    canvas.ellipse((w * 0.5 - w * 0.32, h * 0.62, w * 0.5 + w * 0.32, h * 1.25), fill=person)
    canvas.ellipse((w * 0.5 - w * 0.18, h * 0.2, w * 0.5 + w * 0.18, h * 0.58), fill=person)
    mask = Canvas(width_px, height_px, scale)
    mask.rounded((0, 0, w, h), min(w, h) / 8, fill=(255, 255, 255, 255))
    canvas.image = clipped(canvas.image, mask.image)
    return canvas.finish()


def table_logo(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.ellipse((1, 1, w - 1, h - 1), fill=(0, 0, 0, 40), outline=GOLD[:3] + (170,), width=1)
    canvas.text((w / 2, h * 0.45), "BLACKJACK", w * 0.75, h * 0.4, fill=GOLD[:3] + (220,))
    canvas.text((w / 2, h * 0.76), "21", w * 0.2, h * 0.18, fill=GOLD[:3] + (180,))
    return canvas.finish()


def shoe(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.rounded((0, 0, w, h), 3, fill=(40, 30, 26, 240), outline=(120, 100, 80, 255), width=0.8)
    # The backs of the cards still in the shoe, edge on.
    canvas.rounded((4, 4, w - 4, h * 0.55), 1.5, fill=(150, 24, 36, 255), outline=(250, 230, 200, 255), width=0.5)
    for k in range(1, 6):
        y = 4 + k * (h * 0.55 - 4) / 6
        canvas.line([(5, y), (w - 5, y)], fill=(214, 92, 100, 255), width=0.4)
    canvas.text((w / 2, h * 0.78), "SHOE", w * 0.7, h * 0.2, fill=(230, 210, 170, 255))
    return canvas.finish()


def discard_tray(name, width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.rounded((0, 0, w, h), 3, fill=(0, 0, 0, 70), outline=(220, 220, 220, 130), width=0.8)
    canvas.rounded((w * 0.2, h * 0.2, w * 0.8, h * 0.8), 2, fill=(150, 24, 36, 200), outline=(250, 230, 200, 200),
                   width=0.5)
    return canvas.finish()


def chip_rack(name, width_px, height_px, scale):
    """The dealer's rack: rows of chips seen from above, one colour a column."""
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.rounded((0, 0, w, h), 3, fill=(34, 26, 20, 240), outline=(140, 110, 70, 255), width=0.8)
    colours = [body for body, _ in CHIP_COLOURS.values()][:8]
    column = (w - 4) / len(colours)
    for k, body in enumerate(colours):
        x0 = 2 + k * column
        canvas.rounded((x0 + 0.5, 2, x0 + column - 0.5, h - 2), min(3, column / 3), fill=body,
                       outline=(20, 20, 20, 255), width=0.4)
        for y in range(1, int(h / 3)):
            canvas.line([(x0 + 1, 2 + y * 3), (x0 + column - 1, 2 + y * 3)], fill=(0, 0, 0, 70), width=0.3)
    return canvas.finish()
