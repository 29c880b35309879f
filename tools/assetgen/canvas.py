"""A frame's drawing surface, in points, drawn large and scaled down.

PIL draws shapes without anti-aliasing; drawing at SUPERSAMPLE times the
frame's pixel size and reducing with a box filter gives smooth edges and text
at both profiles from the same point coordinates (y down, origin top left).
"""

from PIL import Image, ImageChops, ImageDraw

from .font import fitted

SUPERSAMPLE = 4


class Canvas:
    def __init__(self, width_px, height_px, scale):
        self.size_px = (width_px, height_px)
        self.unit = SUPERSAMPLE * scale
        self.width = width_px / scale
        self.height = height_px / scale
        self.image = Image.new("RGBA", (width_px * SUPERSAMPLE, height_px * SUPERSAMPLE), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    def px(self, value):
        return value * self.unit

    def box(self, box):
        return [round(v * self.unit) for v in box]

    def _shape(self, colours, paint):
        """Runs `paint(draw)`; translucent colours are blended over what is
        there (PIL's own drawing would replace it)."""
        if all(colour is None or len(colour) < 4 or colour[3] == 255 for colour in colours):
            paint(self.draw)
            return
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        paint(ImageDraw.Draw(layer))
        self.image.alpha_composite(layer)

    def rounded(self, box, radius, fill, outline=None, width=0):
        self._shape((fill, outline), lambda d: d.rounded_rectangle(
            self.box(box), radius=round(radius * self.unit), fill=fill, outline=outline,
            width=max(0, round(width * self.unit))))

    def ellipse(self, box, fill, outline=None, width=0):
        self._shape((fill, outline), lambda d: d.ellipse(
            self.box(box), fill=fill, outline=outline, width=max(0, round(width * self.unit))))

    def polygon(self, points, fill):
        self._shape((fill,), lambda d: d.polygon([(x * self.unit, y * self.unit) for x, y in points], fill=fill))

    def line(self, points, fill, width):
        self._shape((fill,), lambda d: d.line([(x * self.unit, y * self.unit) for x, y in points], fill=fill,
                                              width=max(1, round(width * self.unit)), joint="curve"))

    def arc(self, box, start, end, fill, width):
        self._shape((fill,), lambda d: d.arc(self.box(box), start, end, fill=fill,
                                             width=max(1, round(width * self.unit))))

    def text(self, centre, text, max_width, max_height, fill, stroke=0.0, stroke_fill=None):
        """`text` as large as fits max_width x max_height points, its ink centred on `centre`."""
        stroke_px = round(stroke * self.unit)
        face, (x0, y0, x1, y1) = fitted(text, self.px(max_width), self.px(max_height), stroke_px)
        cx, cy = self.px(centre[0]), self.px(centre[1])
        self._shape((fill, stroke_fill), lambda d: d.text(
            (cx - (x0 + x1) / 2, cy - (y0 + y1) / 2), text, font=face, fill=fill, stroke_width=stroke_px,
            stroke_fill=stroke_fill))

    def paste(self, picture, at):
        """Lays a supersampled RGBA picture over this one at a point."""
        self.image.alpha_composite(picture, (round(at[0] * self.unit), round(at[1] * self.unit)))

    def finish(self):
        return self.image.resize(self.size_px, Image.Resampling.BOX)


def clipped(picture, mask):
    """`picture` showing only where `mask` (same size) is opaque."""
    out = picture.copy()
    out.putalpha(ImageChops.multiply(picture.getchannel("A"), mask.getchannel("A")))
    return out
