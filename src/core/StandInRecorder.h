// Where the stand-ins of classes that are not built yet report the calls they receive.
#pragma once

#include <string_view>

/// A stand-in is a class created under its real name with only the
/// operations its callers use, until the work that builds it grows it in
/// place. Each of its operations reports here: tests install a recorder, and
/// without one a call reaches nobody and nothing is kept, so nothing grows in
/// the shipped library. Main thread only.
class StandInRecorder {
public:
    virtual ~StandInRecorder() = default;

    /// One call: `object` is the receiving instance (null for a class
    /// operation), `call` the operation's name (qualified by its class for a
    /// class operation), `argument` its argument as text (empty when none).
    virtual void record(const void* object, std::string_view call, std::string_view argument) = 0;

    /// Makes `recorder` (not owned; null for none) the one that hears every
    /// call, and returns the one it replaces.
    static StandInRecorder* install(StandInRecorder* recorder);
    static StandInRecorder* installed();
};

/// Reports a stand-in's call to the installed recorder; nothing without one.
void recordStandInCall(const void* object, std::string_view call, std::string_view argument = {});
