// The nine-slice sprite: a frame cut into a 3 x 3 grid whose middle stretches to a preferred size.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

#include <array>
#include <cstddef>
#include <string>

namespace engine {

/// The nine parts of a nine-slice sprite, row by row from the top.
enum class NineSlice { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };
inline constexpr std::size_t kNineSliceCount = 9;

/// A frame drawn at any size: the corners keep their size, the edges stretch
/// along one axis and the centre along both.
///
/// The cap insets are a rectangle in points of the frame's original
/// (untrimmed) image, measured from its top-left corner with y downwards, as
/// image editors and sheet rectangles are written: left column = x, top row =
/// y, centre = width x height, right column and bottom row = the rest. A zero
/// rectangle means the middle third of the image; any other rectangle is
/// clipped to the image.
///
/// The content size is the preferred size (the original size until one is
/// set), the anchor is the centre. When the preferred size is smaller than the
/// two caps of an axis together, the caps shrink in proportion and the middle
/// vanishes.
///
/// The parts are nine sprites kept by the node (not children, so the game's
/// own children and the node-tree dump stay as the game made them). They show
/// the node's displayed colour and opacity at all times; the node also
/// cascades colour and opacity to its children, so a label on a badge fades
/// with it. A part whose slice lies wholly in a trimmed-away border shows
/// an empty rectangle.
class Scale9Sprite : public Node {
public:
    /// The whole image of the file (through the texture cache); null with one
    /// diagnostic line when it cannot be loaded.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
    /// The named frame of the frame cache; null with the cache's one
    /// diagnostic line when there is no such frame.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    /// Null for a null frame or one without a texture.
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    Scale9Sprite();
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    /// Shows another frame with the same insets and preferred size. Null changes nothing.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    /// The frame's untrimmed size in points.
    Size getOriginalSize() const { return frame_ ? frame_->getOriginalSize() : Size{}; }

    /// The size the sprite is drawn at (its content size); negative sides count as 0.
    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    void setContentSize(Size size) override;

    /// As set (a zero rectangle stays zero here).
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    /// The insets the parts are cut by: the middle third for a zero rectangle,
    /// otherwise the set rectangle clipped to the image.
    Rect effectiveCapInsets() const;

    /// Where the part lies in the node's own space (y up, origin at the
    /// lower-left corner).
    Rect getPartRect(NineSlice part) const { return parts_[index(part)].placed; }
    /// Which piece of the original image the part shows (y down, origin at
    /// the top-left corner).
    Rect getPartSourceRect(NineSlice part) const { return parts_[index(part)].source; }
    /// The sprite that draws the part: its frame is the slice (rotation and
    /// trimming of the sheet applied), its position, scale and displayed
    /// colour and opacity are in the node's space.
    Sprite* getPart(NineSlice part) const { return parts_[index(part)].sprite.get(); }

    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void updateDisplayedColor(Color3B parentColor) override;

    /// The nine parts, each placed in the node's space.
    void draw(Renderer& renderer, const AffineTransform& toPixels) const override;

    /// `frame="name"` (or `file="name"`), `size=(w,h)` and `insets=(x,y,w,h)`.
    std::string dumpAttributes() const override;

private:
    struct Part {
        Rect source;
        Rect placed;
        RefPtr<Sprite> sprite;
    };
    static constexpr std::size_t index(NineSlice part) { return static_cast<std::size_t>(part); }
    /// Cuts the frame into slices and places them for the current size.
    void layout();

    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    std::string file_;
    std::array<Part, kNineSliceCount> parts_;
};

} // namespace engine
