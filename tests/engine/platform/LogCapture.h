// Collects the engine's diagnostic lines for the length of a test.
#pragma once

#include "engine/base/Log.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

/// Replaces the log sink while it lives and restores the previous one after.
class LogCapture {
public:
    LogCapture() : previous_(engine::setLogSink([this](const std::string& line) { lines_.push_back(line); }))
    {
    }
    ~LogCapture() { engine::setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t count() const { return lines_.size(); }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

} // namespace testing_support
