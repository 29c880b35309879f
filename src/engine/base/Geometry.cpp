/*
 * Inverts transforms and computes the bounding boxes of transformed rectangles.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::optional<AffineTransform> AffineTransform::inverted() const
{
    const double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    // Scale 2 with tx 10 gives det 4 and k 0.25, hence a = 0.5 and tx = -5. A tiny det can
    // overflow k, so the results are checked too.
    const double k = 1.0 / det;
    const AffineTransform inverse{k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
    for (double v : {inverse.a, inverse.b, inverse.c, inverse.d, inverse.tx, inverse.ty}) {
        if (!std::isfinite(v)) return std::nullopt;
    }
    return inverse;
}

Rect AffineTransform::apply(const Rect& r) const
{
    // Rotation can make any corner the extreme one: a quarter turn takes (0, 0, 2, 1) to (-1, 0,
    // 1, 2).
    const Point corners[] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                             apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine
