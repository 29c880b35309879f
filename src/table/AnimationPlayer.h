// Emoticons, gestures and named table animations. Stand-in until the table animations are built.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <string>

/// The table's animation layer, the topmost sub-layer, with the operations
/// the command engine calls.
class AnimationPlayer : public engine::Layer {
public:
    /// A new autoreleased layer, or null when initialisation fails.
    static AnimationPlayer* create();

    /// Plays the emoticon `name` over `seat`.
    void playEmoticon(const std::string& name, int seat);
    /// Throws the gesture `name` from one table point to another.
    void playSuper(const std::string& name, engine::Point from, engine::Point to);
    /// Plays the named table animation at a table point.
    void playAnimationWithPoint(const std::string& name, engine::Point point);
};
