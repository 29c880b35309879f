/*
 * Routes analytics calls to one process-wide backend, built on first use as a recorder that
 * appends each call to a list, and lets callers swap it.
 */
#include "engine/services/Analytics.h"

#include <utility>

namespace engine {
namespace {

std::unique_ptr<Analytics>& currentAnalytics()
{
    static std::unique_ptr<Analytics> backend = std::make_unique<RecordingAnalytics>();
    return backend;
}

} // namespace

void RecordingAnalytics::startSession(const std::string& apiKey)
{
    calls_.push_back({AnalyticsCall::Kind::StartSession, apiKey, {}});
}

void RecordingAnalytics::endSession()
{
    calls_.push_back({AnalyticsCall::Kind::EndSession, {}, {}});
}

void RecordingAnalytics::logEvent(const std::string& name)
{
    calls_.push_back({AnalyticsCall::Kind::LogEvent, name, {}});
}

void RecordingAnalytics::logEvent(const std::string& name, const AnalyticsParams& params)
{
    calls_.push_back({AnalyticsCall::Kind::LogEventWithParams, name, params});
}

Analytics& getAnalytics()
{
    return *currentAnalytics();
}

std::unique_ptr<Analytics> setAnalytics(std::unique_ptr<Analytics> backend)
{
    // Replacing null keeps the dereference in getAnalytics valid.
    if (!backend) backend = std::make_unique<RecordingAnalytics>();
    // The caller now owns the old backend, so references obtained earlier from getAnalytics last
    // only as long as the returned pointer.
    return std::exchange(currentAnalytics(), std::move(backend));
}

} // namespace engine
