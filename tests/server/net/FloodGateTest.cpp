/*
 * Feeds one gate bursts of lines at scripted times and counts how many pass and how many drops ask
 * for a log line.
 */
#include "server/net/FloodGate.h"

#include <gtest/gtest.h>

namespace server::net {
namespace {

TEST(FloodGate, AHundredLinesPassInEachSecondOfTheClockAndTheFirstDropIsLogged)
{
    FloodGate gate;
    struct Step {
        double now;
        int lines;
        int passed;
        int logged;
    };
    // Seconds are whole seconds of the clock: 0.99 and 1.0 lie in different ones.
    const Step steps[] = {{0.0, 60, 60, 0},   {0.99, 60, 40, 1}, {0.995, 10, 0, 0},
                          {1.0, 100, 100, 0}, {1.5, 1, 0, 1},    {7.25, 101, 100, 1}};
    // The gate keeps its count between steps of one second: 60 lines at 0.0 leave room for 40 at
    // 0.99, where 20 drop and one is logged. The 10 at 0.995 then drop unlogged.
    for (const Step& step : steps) {
        int passed = 0;
        int logged = 0;
        for (int i = 0; i < step.lines; ++i) {
            const FloodGate::Verdict verdict = gate.admit(1, step.now);
            passed += verdict == FloodGate::Verdict::Pass;
            logged += verdict == FloodGate::Verdict::DropAndLog;
        }
        EXPECT_EQ(passed, step.passed) << step.now;
        EXPECT_EQ(logged, step.logged) << step.now;
    }
    // Every client counts for itself.
    EXPECT_EQ(gate.admit(2, 7.5), FloodGate::Verdict::Pass);
    // Client 1 has used up second 7, so it passes again only because it was forgotten.
    gate.forget(1);
    EXPECT_EQ(gate.admit(1, 7.5), FloodGate::Verdict::Pass);
}

} // namespace
} // namespace server::net
