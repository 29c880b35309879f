// Recorders shared by the tests of the host's entry functions.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefCounted.h"
#include "engine/notify/NotificationCenter.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace host_entry_test {

/// One post as an observer saw it.
struct Posted {
    std::string name;
    /// The object's text when it is a text box; "<none>" without an object.
    std::string object;
    bool operator==(const Posted&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Posted& posted)
{
    return out << "{\"" << posted.name << "\", \"" << posted.object << "\"}";
}

inline constexpr const char* kNoObject = "<none>";

/// Observes the given names and records each post in order.
class NotificationLog {
public:
    explicit NotificationLog(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            engine::NotificationCenter::getInstance()->addObserver(
                this,
                [this, name](engine::RefCounted* object) {
                    if (!object) {
                        posts_.push_back({name, kNoObject});
                    } else if (auto* text = dynamic_cast<engine::BoxedString*>(object)) {
                        posts_.push_back({name, text->getValue()});
                    } else {
                        posts_.push_back({name, "<other object>"});
                    }
                },
                name);
        }
    }
    ~NotificationLog()
    {
        if (auto* centre = engine::NotificationCenter::getInstanceIfExists())
            centre->removeAllObservers(this);
    }
    NotificationLog(const NotificationLog&) = delete;
    NotificationLog& operator=(const NotificationLog&) = delete;

    const std::vector<Posted>& posts() const { return posts_; }

private:
    std::vector<Posted> posts_;
};

/// A scene or indicator standing in as the target of the host services.
struct RecordingTarget : TargetNotifier {
    std::vector<std::string> events;

    static std::string textOf(void* text) { return text ? static_cast<const char*>(text) : "<null>"; }
    void notifySocketResult(void* text) override { events.push_back("socket " + textOf(text)); }
    void notifyLoginResult(void* text) override { events.push_back("login " + textOf(text)); }
    void notifyUpdateNetwork(void* arg) override { events.push_back("network " + textOf(arg)); }
    void notifyUpdateLag(void* arg) override { events.push_back("lag " + textOf(arg)); }
    void notifyUpdateTimeout(void* arg) override { events.push_back("timeout " + textOf(arg)); }
};

/// The host's view of an address it was handed.
inline std::int64_t addressOf(const void* object)
{
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(object));
}

} // namespace host_entry_test
