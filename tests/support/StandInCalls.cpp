#include "support/StandInCalls.h"

namespace testing_support {

void StandInCalls::record(const void* object, std::string_view call, std::string_view argument)
{
    // Copies both views into strings, as the caller's text need not outlive the call.
    calls_.push_back(Call{object, std::string(call), std::string(argument)});
}

std::vector<std::string> StandInCalls::callsOf(const void* object) const
{
    std::vector<std::string> described;
    for (const Call& call : calls_) {
        if (call.object != object) continue;
        // A call "play" with argument "a" reads "play(a)"; with an empty argument it is just
        // "play".
        described.push_back(call.argument.empty() ? call.name : call.name + "(" + call.argument + ")");
    }
    return described;
}

std::vector<std::string> StandInCalls::argumentsOf(const void* object, std::string_view name) const
{
    std::vector<std::string> arguments;
    for (const Call& call : calls_) {
        if (call.object == object && call.name == name) arguments.push_back(call.argument);
    }
    return arguments;
}

int StandInCalls::count(const void* object, std::string_view name) const
{
    int found = 0;
    for (const Call& call : calls_) {
        if (call.object == object && call.name == name) ++found;
    }
    return found;
}

} // namespace testing_support
