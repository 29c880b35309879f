// What QnSprite and QnScale9Sprite share: placing the overlay and passing a tint on to it.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <vector>

namespace overlay_picture {

/// The overlay sprite of a frame name; null for no name or a missing frame.
inline engine::Sprite* spriteOfFrame(const char* frame)
{
    if (!frame || !*frame) return nullptr;
    return engine::Sprite::createWithSpriteFrameName(frame);
}

/// Adds `overlay` to `picture` at the centre of the picture's content size
/// plus (dx, dy), at the default z-order. A null overlay, or one that already
/// has a parent, is not added (false).
inline bool attach(engine::Node* picture, engine::Node* overlay, float dx, float dy)
{
    if (!overlay || overlay->getParent()) return false;
    const engine::Size size = picture->getContentSize();
    overlay->setPosition(engine::Point{size.width / 2 + dx, size.height / 2 + dy});
    picture->addChild(overlay);
    return true;
}

/// Gives every child of `picture` the colour (children may change the list
/// while they take it: a snapshot keeps the walk safe).
inline void tintChildren(engine::Node* picture, engine::Color3B color)
{
    const std::vector<engine::RefPtr<engine::Node>> children(picture->getChildren().begin(),
                                                             picture->getChildren().end());
    for (const engine::RefPtr<engine::Node>& child : children)
        child->setColor(color);
}

inline void fadeChildren(engine::Node* picture, std::uint8_t opacity)
{
    const std::vector<engine::RefPtr<engine::Node>> children(picture->getChildren().begin(),
                                                             picture->getChildren().end());
    for (const engine::RefPtr<engine::Node>& child : children)
        child->setOpacity(opacity);
}

} // namespace overlay_picture
