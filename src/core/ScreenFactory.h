// The screens a scene opens for its navigation codes.
#pragma once

#include "core/PushLayer.h"

#include <functional>
#include <map>

namespace engine {
class Layer;
}

/// Code to screen creator, one table per scene. The screens of the login and
/// lobby stacks register here; a code with no creator, or whose creator
/// returns null, opens nothing.
class ScreenFactory {
public:
    /// Makes a new (autoreleased) screen, or null when it cannot be built.
    using Creator = std::function<engine::Layer*()>;

    /// Replaces any creator the code had. An empty creator unregisters.
    void registerScreen(PushLayer code, Creator creator);
    void unregisterScreen(PushLayer code);
    bool hasScreen(PushLayer code) const;
    /// The code's screen, or null.
    engine::Layer* createScreen(PushLayer code) const;

private:
    std::map<PushLayer, Creator> creators_;
};
