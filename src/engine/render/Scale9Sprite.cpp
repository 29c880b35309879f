// The nine-slice sprite: slicing, placement and the parts' colour.
#include "engine/render/Scale9Sprite.h"

#include "engine/render/DumpGeometry.h"
#include "engine/render/DumpText.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Draws a frame cut into a three by three grid, so that the corners keep their size while the
// edges and the middle stretch to the content size. The create functions end in
// initWithSpriteFrame, which stores frame and insets, makes the nine part sprites and sets the
// content size. Changing the size, the insets or the frame leads to layout, which works out the
// grid lines and gives each part its frame, position and scale. The node forwards its displayed
// colour and opacity to the parts, and draw calls them directly.
bool isFinite(const Rect& r)
{
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

double clamped(double value, double low, double high)
{
    // std::clamp needs low <= high, so the upper bound is raised when it is smaller: clamped(5, 8,
    // 6) gives 8.
    return std::clamp(value, low, std::max(low, high));
}

/// The overlap of two rectangles; an empty overlap has zero size.
Rect intersection(const Rect& a, const Rect& b)
{
    const double x0 = std::max(a.minX(), b.minX());
    const double y0 = std::max(a.minY(), b.minY());
    const double x1 = std::min(a.maxX(), b.maxX());
    const double y1 = std::min(a.maxY(), b.maxY());
    // Rectangles that merely touch count as not overlapping.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

/// The two caps of an axis within `total`: as they are when they fit, else
/// shrunk in proportion.
std::pair<double, double> fitCaps(double first, double second, double total)
{
    const double both = first + second;
    // The second test avoids a division by zero when there are no caps. Caps of 30 and 10 in a
    // total of 20 get the factor 0.5 and become 15 and 5, leaving no room for the middle.
    if (both <= total || both <= 0) return {first, second};
    const double k = total / both;
    return {first * k, second * k};
}

/// The frame that shows `slice` (original-image space, y down) of `frame`:
/// its rectangle in the texture (through the sheet's rotation), trimmed to
/// what the sheet kept, with the slice as its original size.
SpriteFrame* sliceFrame(const SpriteFrame& frame, const Rect& slice)
{
    const Size original = frame.getOriginalSize();
    const Rect& stored = frame.getRect();
    const Point offset = frame.getOffset();
    // Where the kept (trimmed) image lies in the original; offsets are y up.
    const Rect kept{(original.width - stored.size.width) / 2 + offset.x,
                    (original.height - stored.size.height) / 2 - offset.y, stored.size.width,
                    stored.size.height};
    const Rect shown = intersection(slice, kept);
    if (shown.size.width <= 0 || shown.size.height <= 0) {
        // The slice lies wholly in the trimmed margin. It gets a frame with an empty texture
        // rectangle but its full original size, so layout can treat it like the others.
        return SpriteFrame::create(frame.getTexture(), Rect{stored.origin, Size{}}, frame.isRotated(),
                                   Point{}, slice.size);
    }
    // Measured from the top left of the kept image, y down. For a rotated frame stored as 40 x 20,
    // a local point (5, 2) and a shown height of 10 give the texture offset x = 20 - (2 + 10) = 8
    // and y = 5.
    const Point local = shown.origin - kept.origin;
    // A rotated image was stored turned 90 degrees clockwise: its row y
    // becomes the texture column (height - y).
    const Point texel = frame.isRotated()
                            ? Point{stored.origin.x + stored.size.height - (local.y + shown.size.height),
                                    stored.origin.y + local.x}
                            : stored.origin + local;
    // How far the shown part's centre lies from the slice's centre, with y negated because frame
    // offsets are y up. A slice from 0 to 30 whose kept part starts at 10 shows 10 to 30, so the
    // centre moves from 15 to 20 and the shift is 5.
    const Point centreShift{shown.midX() - slice.midX(), -(shown.midY() - slice.midY())};
    return SpriteFrame::create(frame.getTexture(), Rect{texel, shown.size}, frame.isRotated(), centreShift,
                               slice.size);
}

} // namespace

Scale9Sprite::Scale9Sprite()
{
    setAnchorPoint(Point{0.5, 0.5});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file)
{
    return create(file, Rect{});
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return initAutoreleased<Scale9Sprite>([&](Scale9Sprite& sprite) {
        // The whole texture is wrapped in a frame of its own, so sprites made from a file and from
        // a sheet share one path.
        if (!sprite.initWithSpriteFrame(
                SpriteFrame::create(texture, Rect{Point{}, texture->getContentSize()}), capInsets)) {
            return false;
        }
        // Recorded for dumpAttributes, which uses it when the frame has no name.
        sprite.file_ = file;
        return true;
    });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrameName(name, Rect{});
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) return nullptr;
    return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createWithSpriteFrame(frame, Rect{});
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    return initAutoreleased<Scale9Sprite>(
        [&](Scale9Sprite& sprite) { return sprite.initWithSpriteFrame(frame, capInsets); });
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame || !frame->getTexture()) return false;
    frame_ = frame;
    capInsets_ = capInsets;
    // The parts must exist before the content size is set below: that call runs layout, which
    // returns at once without them.
    for (Part& part : parts_)
        part.sprite = Sprite::create();
    setContentSize(frame->getOriginalSize());
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    // An unusable frame leaves the current one in place.
    if (!frame || !frame->getTexture()) return;
    frame_ = frame;
    // The picture no longer comes from that file. The content size is kept, so the new frame is
    // stretched to the old size.
    file_.clear();
    layout();
}

void Scale9Sprite::setContentSize(Size size)
{
    // NaN, infinite and negative sides become 0, which keeps the grid lines and scales in layout
    // finite.
    const auto side = [](double value) { return std::isfinite(value) && value > 0 ? value : 0.0; };
    Node::setContentSize(Size{side(size.width), side(size.height)});
    layout();
}

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    // The insets are stored as given and clamped in effectiveCapInsets on each use, so they adapt
    // to a later frame of another size.
    capInsets_ = capInsets;
    layout();
}

Rect Scale9Sprite::effectiveCapInsets() const
{
    const Size original = getOriginalSize();
    // An all-zero rectangle means that no insets were chosen, and the image is split into thirds:
    // 90 x 60 gives {30, 20, 30, 20}. Insets that are not finite are treated alike.
    if (capInsets_ == Rect{} || !isFinite(capInsets_)) {
        return {original.width / 3, original.height / 3, original.width / 3, original.height / 3};
    }
    const double x0 = clamped(capInsets_.minX(), 0, original.width);
    const double y0 = clamped(capInsets_.minY(), 0, original.height);
    // The near edge serves as the lower bound, so the middle never gets a negative size. In an
    // image 30 wide, insets from 20 with width 20 end at 30: the middle is 10 wide and there is no
    // right cap.
    const double x1 = clamped(capInsets_.maxX(), x0, original.width);
    const double y1 = clamped(capInsets_.maxY(), y0, original.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Scale9Sprite::layout()
{
    // Setters may run before init, when there is nothing to lay out yet.
    if (!frame_ || !parts_[0].sprite) return;
    const Size original = getOriginalSize();
    const Size size = getContentSize();
    const Rect insets = effectiveCapInsets();

    // Grid lines of the image (y down) and of the node (y up).
    const double sourceX[] = {0, insets.minX(), insets.maxX(), original.width};
    const double sourceY[] = {0, insets.minY(), insets.maxY(), original.height};
    const auto [left, right] = fitCaps(insets.minX(), original.width - insets.maxX(), size.width);
    // The image has y down, so the bottom cap is what lies past the insets' lower edge and the top
    // cap is what lies before their upper edge.
    const auto [bottom, top] = fitCaps(original.height - insets.maxY(), insets.minY(), size.height);
    const double placedX[] = {0, left, size.width - right, size.width};
    const double placedY[] = {0, bottom, size.height - top, size.height};

    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            Part& part = parts_[row * 3 + column];
            part.source = Rect{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                               sourceY[row + 1] - sourceY[row]};
            // Row 0 is the top of the image but the highest band in the node, so the row number is
            // turned round for the placement.
            const std::size_t fromBottom = 2 - row;
            part.placed = Rect{placedX[column], placedY[fromBottom], placedX[column + 1] - placedX[column],
                               placedY[fromBottom + 1] - placedY[fromBottom]};

            Sprite& sprite = *part.sprite;
            sprite.setDisplayFrame(sliceFrame(*frame_, part.source));
            sprite.setPosition(Point{part.placed.midX(), part.placed.midY()});
            // The scale stretches the slice to its place: 140 / 30 for that middle column, 1 for a
            // cap that fits. An empty slice gets 1 to avoid dividing by zero.
            sprite.setScaleX(part.source.size.width > 0 ? part.placed.size.width / part.source.size.width
                                                        : 1);
            sprite.setScaleY(part.source.size.height > 0 ? part.placed.size.height / part.source.size.height
                                                         : 1);
            // Parts fresh from init have not yet received the node's colour and opacity.
            sprite.updateDisplayedOpacity(getDisplayedOpacity());
            sprite.updateDisplayedColor(getDisplayedColor());
        }
    }
}

void Scale9Sprite::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    Node::updateDisplayedOpacity(parentOpacity);
    for (Part& part : parts_) {
        // Before init the parts have no sprites, hence the test.
        if (part.sprite) part.sprite->updateDisplayedOpacity(getDisplayedOpacity());
    }
}

void Scale9Sprite::updateDisplayedColor(Color3B parentColor)
{
    Node::updateDisplayedColor(parentColor);
    for (Part& part : parts_) {
        if (part.sprite) part.sprite->updateDisplayedColor(getDisplayedColor());
    }
}

std::string Scale9Sprite::dumpAttributes() const
{
    std::string out;
    // The frame's name goes before the file, and with neither only size and insets are written.
    if (frame_ && !frame_->getName().empty()) {
        out = "frame=" + dumpQuoted(frame_->getName()) + " ";
    } else if (!file_.empty()) {
        out = "file=" + dumpQuoted(file_) + " ";
    }
    return out + "size=" + dumpSize(getContentSize()) + " insets=" + dumpRect(effectiveCapInsets());
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& toPixels) const
{
    for (const Part& part : parts_) {
        // Parts without area are skipped, such as the middle when the caps fill the node. The
        // others are drawn through their own transform combined with the node's.
        if (part.sprite && part.placed.size.width > 0 && part.placed.size.height > 0)
            part.sprite->draw(renderer, toPixels.after(part.sprite->nodeToParentTransform()));
    }
}

} // namespace engine
