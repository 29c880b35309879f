// The root of a running tree; exactly one runs at a time, recognised by its tag.
#pragma once

#include "engine/node/Node.h"

namespace engine {

/// A scene covers the design area and places its corner at its position.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
