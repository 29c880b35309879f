"""The one font every picture's text is drawn with.

The pack must come out byte-identical on every machine that builds it, so the
text is drawn with one fixed font file and never with whatever PIL would fall
back to: a missing font stops the build.
"""

import functools
import os
import sys

from PIL import ImageFont

FONT_PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
FONT_PACKAGE = "fonts-wqy-microhei"


@functools.lru_cache(maxsize=None)
def font(pixels):
    """The font at a whole pixel size (at least 1)."""
    if not os.path.exists(FONT_PATH):
        sys.exit(f"generate_assets: the font {FONT_PATH} is missing; install {FONT_PACKAGE} (scripts/setup)")
    return ImageFont.truetype(FONT_PATH, max(1, int(pixels)), index=0)


def fitted(text, width, height, stroke=0):
    """The largest font whose ink of `text` fits in width x height pixels, and
    that ink's bounding box (a comma fills its frame as a digit does)."""

    def ink(size):
        return font(size).getbbox(text, stroke_width=stroke)

    def fits(size):
        x0, y0, x1, y1 = ink(size)
        return x1 - x0 <= width and y1 - y0 <= height

    low, high = 1, max(2, int(height) * 4)
    while low < high:
        middle = (low + high + 1) // 2
        if fits(middle):
            low = middle
        else:
            high = middle - 1
    return font(low), ink(low)
