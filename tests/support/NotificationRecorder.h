// Records every notification posted while it lives: names and objects, in order.
#pragma once

#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"

#include <string>
#include <vector>

namespace testing_support {

class NotificationRecorder {
public:
    struct Post {
        std::string name;
        /// Retained, so a test can inspect an object its poster released.
        engine::RefPtr<engine::RefCounted> object;
    };

    NotificationRecorder();
    ~NotificationRecorder();
    NotificationRecorder(const NotificationRecorder&) = delete;
    NotificationRecorder& operator=(const NotificationRecorder&) = delete;

    const std::vector<Post>& posts() const { return posts_; }
    /// The names posted, in order.
    std::vector<std::string> names() const;
    /// How many times `name` was posted.
    std::size_t count(const std::string& name) const;
    /// The object of the last post of `name` (null when none or no object).
    engine::RefCounted* lastObject(const std::string& name) const;
    void clear() { posts_.clear(); }

private:
    std::vector<Post> posts_;
};

} // namespace testing_support
