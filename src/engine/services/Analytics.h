// Usage analytics (sessions and named events), behind a replaceable backend.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using AnalyticsParams = std::map<std::string, std::string>;

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void startSession(const std::string& apiKey) = 0;
    virtual void endSession() = 0;
    virtual void logEvent(const std::string& name) = 0;
    virtual void logEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

struct AnalyticsCall {
    enum class Kind { StartSession, EndSession, LogEvent, LogEventWithParams };
    Kind kind;
    /// The API key of a session start, the event name of an event, empty otherwise.
    std::string text;
    AnalyticsParams params;
    bool operator==(const AnalyticsCall&) const = default;
};

/// Keeps every call in order and sends nothing. The default backend, and the
/// one the headless host and tests read. An event with an empty parameter map
/// is still recorded as LogEventWithParams: the two calls stay distinct.
class RecordingAnalytics : public Analytics {
public:
    void startSession(const std::string& apiKey) override;
    void endSession() override;
    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const AnalyticsParams& params) override;

    const std::vector<AnalyticsCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<AnalyticsCall> calls_;
};

/// Sends and keeps nothing: the backend of a build with no analytics route,
/// where a recorder would grow with every event of a long session.
class SilentAnalytics : public Analytics {
public:
    void startSession(const std::string& /*apiKey*/) override {}
    void endSession() override {}
    void logEvent(const std::string& /*name*/) override {}
    void logEvent(const std::string& /*name*/, const AnalyticsParams& /*params*/) override {}
};

/// The current backend (a RecordingAnalytics until one is set).
Analytics& getAnalytics();
/// Installs `backend` and returns the previous one; null installs a fresh
/// RecordingAnalytics.
std::unique_ptr<Analytics> setAnalytics(std::unique_ptr<Analytics> backend);

} // namespace engine
