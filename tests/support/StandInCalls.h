// The recorder the tests install for the stand-ins: every call, in order.
#pragma once

#include "core/StandInRecorder.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class StandInCalls : public StandInRecorder {
public:
    struct Call {
        const void* object;
        std::string name;
        std::string argument;
    };

    void record(const void* object, std::string_view call, std::string_view argument) override;

    const std::vector<Call>& all() const { return calls_; }
    /// The calls `object` received, in order, each as "name" or, with an
    /// argument, "name(argument)".
    std::vector<std::string> callsOf(const void* object) const;
    /// The arguments of the `name` calls `object` received, in order.
    std::vector<std::string> argumentsOf(const void* object, std::string_view name) const;
    /// How many `name` calls `object` received.
    int count(const void* object, std::string_view name) const;
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

/// Installs a recorder (null: none) for its lifetime, then puts back the one
/// that was installed before.
class InstalledStandInRecorder {
public:
    explicit InstalledStandInRecorder(StandInRecorder* recorder)
        : previous_(StandInRecorder::install(recorder))
    {
    }
    ~InstalledStandInRecorder() { StandInRecorder::install(previous_); }
    InstalledStandInRecorder(const InstalledStandInRecorder&) = delete;
    InstalledStandInRecorder& operator=(const InstalledStandInRecorder&) = delete;

private:
    StandInRecorder* previous_;
};

} // namespace testing_support
