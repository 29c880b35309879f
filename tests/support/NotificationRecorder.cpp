/*
 * Listens to the notification centre from construction to destruction and keeps each post in
 * arrival order; the queries scan that list.
 */
#include "support/NotificationRecorder.h"

#include "engine/notify/NotificationCenter.h"

#include <algorithm>

namespace testing_support {

NotificationRecorder::NotificationRecorder()
{
    // The listener captures this object's address, which is why the class can't be copied and must
    // detach in its destructor.
    engine::NotificationCenter::getInstance()->setPostListener(
        [this](const std::string& name, engine::RefCounted* object) {
            posts_.push_back({name, object});
        });
}

NotificationRecorder::~NotificationRecorder()
{
    // The centre may be gone before the recorder, and then there is nothing to detach from.
    if (auto* centre = engine::NotificationCenter::getInstanceIfExists()) centre->setPostListener(nullptr);
}

std::vector<std::string> NotificationRecorder::names() const
{
    std::vector<std::string> names;
    for (const Post& post : posts_)
        names.push_back(post.name);
    return names;
}

std::size_t NotificationRecorder::count(const std::string& name) const
{
    return static_cast<std::size_t>(
        std::count_if(posts_.begin(), posts_.end(), [&](const Post& post) { return post.name == name; }));
}

// Searches from the newest post backwards. The pointer isn't retained for the caller: the stored
// post holds the reference until clear() or destruction.
engine::RefCounted* NotificationRecorder::lastObject(const std::string& name) const
{
    for (auto it = posts_.rbegin(); it != posts_.rend(); ++it) {
        if (it->name == name) return it->object.get();
    }
    return nullptr;
}

} // namespace testing_support
