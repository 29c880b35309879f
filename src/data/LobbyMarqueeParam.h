// One line of the lobby's marquee: its text and its colour.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

#include <string>

/// Posted with "NotifyLobbyPattiCast"; the marquee queues it. Setters copy;
/// null counts as the empty text.
class LobbyMarqueeParam : public engine::RefCounted {
public:
    /// A new autoreleased line: white, no text.
    static LobbyMarqueeParam* create();

    virtual engine::Color3B getColor() const { return color_; }
    virtual void setColor(engine::Color3B color) { color_ = color; }
    virtual const char* getText() const { return text_.c_str(); }
    virtual void setText(const char* text) { text_ = text ? text : ""; }

private:
    engine::Color3B color_ = engine::colors::white;
    std::string text_;
};
