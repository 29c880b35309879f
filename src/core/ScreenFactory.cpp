#include "core/ScreenFactory.h"

#include <utility>

void ScreenFactory::registerScreen(PushLayer code, Creator creator)
{
    if (!creator) {
        unregisterScreen(code);
        return;
    }
    creators_[code] = std::move(creator);
}

void ScreenFactory::unregisterScreen(PushLayer code)
{
    creators_.erase(code);
}

bool ScreenFactory::hasScreen(PushLayer code) const
{
    return creators_.contains(code);
}

engine::Layer* ScreenFactory::createScreen(PushLayer code) const
{
    auto it = creators_.find(code);
    if (it == creators_.end()) return nullptr;
    // A copy, so a creator that registers screens itself stays valid while it runs.
    const Creator creator = it->second;
    return creator();
}
