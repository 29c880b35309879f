/*
 * Turns login notifications into a bounded text held in memory. init switches the host's error log
 * on and registers two observers, one feeding append and the other calling sendLog.
 */
#include "login/LoginErrorLog.h"

#include "bridge/NativeInterface.h"
#include "core/NotificationNames.h"
#include "engine/base/BoxedValue.h"
#include "engine/services/LocalTime.h"
#include "engine/services/WallClock.h"

#include <cstdio>
#include <ctime>

LoginErrorLog* LoginErrorLog::create()
{
    auto* log = engine::makeAutoreleased<LoginErrorLog>();
    return log->init() ? log : nullptr;
}

bool LoginErrorLog::init()
{
    if (!engine::Node::init()) return false;
    NativeInterface::DataProcess_ErrorLogEnable(true);
    errorLog_ = engine::ObserverRegistration(this, notification_names::NotifyLoginErrorLog,
                                             [this](engine::RefCounted* object) {
                                                 // A post with no object, or with one of another
                                                 // type, gives null here and adds no line.
                                                 if (auto* text = dynamic_cast<engine::BoxedString*>(object))
                                                     append(text->getText());
                                             });
    loadingTimeout_ = engine::ObserverRegistration(this, notification_names::NotifyLoadingTimeout,
                                                   [this](engine::RefCounted*) { sendLog(); });
    return true;
}

void LoginErrorLog::append(const std::string& text)
{
    const auto now = static_cast<std::time_t>(engine::getWallClock().now().seconds);
    const engine::LocalTime t = engine::localTime(now);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d : ", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    text_ += stamp;
    text_ += text;
    text_ += '\n';
    if (text_.size() <= kMaxBytes) return;
    // Whole lines go; a single line longer than the limit keeps its newest bytes.
    std::size_t cut = text_.size() - kMaxBytes;
    // With 32800 bytes held, cut starts at 32; if the next newline is at 50, cut becomes 51 and
    // the log opens on a whole line. When that newline is the last byte, cut stays at 32, since
    // moving past it would empty the log.
    const std::size_t lineEnd = text_.find('\n', cut);
    if (lineEnd != std::string::npos && lineEnd + 1 < text_.size()) cut = lineEnd + 1;
    text_.erase(0, cut);
}
