/*
 * Keeps one process-wide recorder pointer and forwards reported calls to it; install hands back
 * the previous pointer so a caller can restore it.
 */
#include "core/StandInRecorder.h"

#include <utility>

namespace {

StandInRecorder* current = nullptr;

} // namespace

StandInRecorder* StandInRecorder::install(StandInRecorder* recorder)
{
    return std::exchange(current, recorder);
}

StandInRecorder* StandInRecorder::installed()
{
    return current;
}

void recordStandInCall(const void* object, std::string_view call, std::string_view argument)
{
    if (current) current->record(object, call, argument);
}
