// The timed message box of the shop and the table.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
} // namespace engine

/// A box that shows a text for a time, centred on the visible area: it grows
/// in (0.25 s, easing back out), stays for its seconds, shrinks away in
/// 0.25 s and removes itself. It carries its tag from creation, so a scene
/// can find the open box and close it before it opens the next one. It takes
/// no touches: what lies below it keeps working while it shows.
class ShopMessageLayer : public engine::Layer {
public:
    /// The tag every message box carries.
    static constexpr int kTag = 9527;
    /// The box's children, by tag.
    enum class Child : int {
        Box = 1,
        Text,
    };
    static constexpr double kScaleInSeconds = 0.25;
    static constexpr double kScaleOutSeconds = 0.25;
    static constexpr std::uint8_t kBoxOpacity = 200;
    static constexpr double kFontSize = 16;

    /// A new autoreleased box of `size` that shows `text` (null: the empty
    /// text) for `seconds`; a time below 0 or not a number counts as 0, a
    /// size below 0 or not a number as 0.
    static ShopMessageLayer* create(const char* text, float seconds, engine::Size size);
    bool initWithText(const char* text, float seconds, engine::Size size);

    const std::string& getText() const { return text_; }
    /// How long the box stays between growing in and shrinking away.
    double getSeconds() const { return seconds_; }
    engine::Size getBoxSize() const { return boxSize_; }
    /// The box that grows and shrinks (the picture with the text).
    engine::Node* getBox() const { return box_; }

    /// Closes the box at once: it leaves its parent.
    void forceCloseDialog();

    void onEnter() override;

private:
    std::string text_;
    double seconds_ = 0;
    engine::Size boxSize_;
    engine::Node* box_ = nullptr;
    bool shown_ = false;
};
