"""Card faces and the card back.

A card code is a suit digit and a rank character ("3K", "1T"); the frame of a
face-up card is the code plus ".png". Which suit each digit stands for is fixed
here, once, for the whole game: SUITS below.
"""

import re

from PIL import Image

from .canvas import Canvas, clipped

RED = (196, 28, 40, 255)
BLACK = (24, 24, 30, 255)
SUITS = {"1": ("spade", BLACK), "2": ("heart", RED), "3": ("club", BLACK), "4": ("diamond", RED)}
RANKS = {"1": "A", "T": "10", "J": "J", "Q": "Q", "K": "K", **{str(n): str(n) for n in range(2, 10)}}
COURT = {"J", "Q", "K"}
CARD_FACE = re.compile(r"^([1-4])([1-9TJQK])\.png$")
CARD_BACK = "poker_back.png"

PAPER = (252, 252, 248, 255)
EDGE = (120, 120, 130, 255)


def suit_pip(canvas, suit, centre, size, colour):
    """A suit symbol `size` points tall centred on `centre`."""
    cx, cy = centre

    def at(x, y):
        return cx + x * size, cy + y * size

    def circle(x, y, r):
        (x0, y0), (x1, y1) = at(x - r, y - r), at(x + r, y + r)
        canvas.ellipse((x0, y0, x1, y1), fill=colour)

    def stem():
        canvas.polygon([at(0, 0.05), at(-0.2, 0.5), at(0.2, 0.5)], fill=colour)

    if suit == "heart":
        circle(-0.24, -0.2, 0.26)
        circle(0.24, -0.2, 0.26)
        canvas.polygon([at(-0.49, -0.12), at(0.49, -0.12), at(0, 0.48)], fill=colour)
    elif suit == "spade":
        circle(-0.24, 0.1, 0.24)
        circle(0.24, 0.1, 0.24)
        canvas.polygon([at(-0.47, 0.04), at(0.47, 0.04), at(0, -0.5)], fill=colour)
        stem()
    elif suit == "diamond":
        canvas.polygon([at(0, -0.5), at(0.38, 0), at(0, 0.5), at(-0.38, 0)], fill=colour)
    else:  # club
        circle(0, -0.24, 0.22)
        circle(-0.25, 0.07, 0.22)
        circle(0.25, 0.07, 0.22)
        circle(0, 0, 0.12)
        stem()


def card_face(code, width_px, height_px, scale):
    suit_digit, rank_char = CARD_FACE.match(code).groups()
    suit, colour = SUITS[suit_digit]
    rank = RANKS[rank_char]
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.rounded((0, 0, w, h), 3, fill=PAPER, outline=EDGE, width=0.5)

    # The corner index, drawn once and repeated upside down in the far corner.
    index = Canvas(width_px, height_px, scale)
    index.text((6.5, 6.5), rank, 9 if len(rank) == 1 else 10.5, 9, fill=colour)
    suit_pip(index, suit, (6.5, 15), 6, colour)
    canvas.paste(index.image, (0, 0))
    canvas.paste(index.image.transpose(Image.Transpose.ROTATE_180), (0, 0))

    centre = (w / 2, h / 2)
    if rank_char in COURT:
        tint = colour[:3] + (36,)
        canvas.rounded((11, 9, w - 11, h - 9), 2, fill=tint, outline=colour, width=0.6)
        canvas.text((centre[0], centre[1] - 3), rank, 10, 14, fill=colour)
        suit_pip(canvas, suit, (centre[0], centre[1] + 9), 7, colour)
    else:
        suit_pip(canvas, suit, centre, 20 if rank_char == "1" else 15, colour)
    return canvas.finish()


def card_back(width_px, height_px, scale):
    canvas = Canvas(width_px, height_px, scale)
    w, h = canvas.width, canvas.height
    canvas.rounded((0, 0, w, h), 3, fill=PAPER, outline=EDGE, width=0.5)
    inner = (2.5, 2.5, w - 2.5, h - 2.5)
    canvas.rounded(inner, 2, fill=(150, 24, 36, 255))
    # A diagonal lattice, clipped to the inner panel by masking.
    lattice = Canvas(width_px, height_px, scale)
    step = 4
    for k in range(-int(h), int(w + h), step):
        lattice.line([(k, 0), (k + h, h)], fill=(214, 92, 100, 255), width=0.5)
        lattice.line([(k + h, 0), (k, h)], fill=(214, 92, 100, 255), width=0.5)
    mask = Canvas(width_px, height_px, scale)
    mask.rounded((4, 4, w - 4, h - 4), 1.5, fill=(255, 255, 255, 255))
    canvas.paste(clipped(lattice.image, mask.image), (0, 0))
    canvas.rounded((4, 4, w - 4, h - 4), 1.5, fill=None, outline=(250, 230, 200, 255), width=0.5)
    return canvas.finish()
