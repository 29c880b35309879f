// What a soak's client adds to a session: the seeded chaos's moments, and the memory figure it prints.
#include "bridge/HostClasses.h"
#include "host/HostMethods.h"
#include "host/InProcessHost.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ProcessMemory.h"
#include "host/desktop/SessionChaos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using desktop::SessionChaos;
using Action = SessionChaos::Action;

// Something the chaos did and the frame time at which it did it. Times are compared exactly, which
// works because sums of 0.25 have no rounding error in binary.
struct ChaosEvent {
    double at;
    Action action;
    bool operator==(const ChaosEvent&) const = default;
};

/// Rounds of `roundSeconds` with a second between them, on frames of 0.25 s, for `seconds`.
std::vector<ChaosEvent> playRounds(SessionChaos& chaos, double seconds, double roundSeconds = 12)
{
    std::vector<ChaosEvent> events;
    for (double now = 0; now < seconds; now += 0.25) {
        // With rounds of 12 s the pattern repeats every 13 s: times 0 to 11.75 are in the round,
        // 12 to 12.75 are the pause, and 13 starts the next round.
        const bool inRound = std::fmod(now, roundSeconds + 1) < roundSeconds;
        // The chaos is stepped on every frame, pauses included, so it sees each round start and
        // end. Frames on which nothing happens are left out of the list.
        if (const Action action = chaos.step(now, inRound); action != Action::None)
            events.push_back({now, action});
    }
    return events;
}

TEST(SessionChaos, TheSameSeedDrawsTheSameMomentsAndTheRatesAreAsSet)
{
    // Two objects share a seed and must give equal lists; the third shows that the seed matters at
    // all.
    SessionChaos first(9), again(9), other(10);
    constexpr double kRounds = 20000;
    // 13 s is one round and its pause, so this runs 20000 rounds.
    const auto events = playRounds(first, kRounds * 13);
    EXPECT_EQ(events, playRounds(again, kRounds * 13));
    EXPECT_NE(events, playRounds(other, kRounds * 13));
    // Within five standard deviations of the expected counts.
    const double drops = kRounds * SessionChaos::kDropChance;
    // The expected count is the number of rounds times the chance per round. For rare, independent
    // events its square root is close to the standard deviation, which gives the margins below.
    const double trips = kRounds * SessionChaos::kBackgroundChance;
    EXPECT_NEAR(first.disconnects(), drops, 5 * std::sqrt(drops));
    // A trip that lasts past the next round's start takes that round's chances.
    EXPECT_NEAR(first.backgroundTrips(), trips, trips / 4 + 5 * std::sqrt(trips));
}

TEST(SessionChaos, EveryTripStartsMidRoundAndEndsWithinItsLengthAndNothingHappensMeanwhile)
{
    SessionChaos chaos(4);
    const auto events = playRounds(chaos, 30000 * 13);
    // The loop replays the events as a small state machine: in front or away, and since when.
    bool away = false;
    double awaySince = 0;
    int trips = 0, drops = 0;
    for (const ChaosEvent& event : events) {
        // Seconds since the current round started, so 12 and above is the pause.
        const double inRound = std::fmod(event.at, 13);
        switch (event.action) {
        case Action::EnterBackground:
            ASSERT_FALSE(away);
            // The margin of one frame is there because the chaos can act just on the frames it is
            // stepped on.
            EXPECT_GE(inRound, SessionChaos::kEarliest - 0.25);
            EXPECT_LE(inRound, SessionChaos::kLatest + 0.25) << "mid-round";
            away = true;
            awaySince = event.at;
            ++trips;
            break;
        case Action::EnterForeground:
            ASSERT_TRUE(away);
            // A trip ends on a frame at or after its planned end, so it is never too short but may
            // run one frame over the longest length.
            EXPECT_GE(event.at - awaySince, SessionChaos::kShortestTrip);
            EXPECT_LE(event.at - awaySince, SessionChaos::kLongestTrip + 0.25);
            away = false;
            break;
        case Action::DropConnection:
            EXPECT_FALSE(away) << "the network fails while the game is in front";
            EXPECT_LT(inRound, 12) << "while the round runs";
            ++drops;
            break;
        case Action::None:
            // Never reached, since empty steps are not recorded; the case keeps the switch
            // complete.
            break;
        }
    }
    // Enough of both kinds must have happened for the checks inside the loop to mean something.
    EXPECT_GT(trips, 100);
    EXPECT_GT(drops, 100);
    // The chaos's own counters must agree with the actions it returned.
    EXPECT_EQ(chaos.backgroundTrips(), trips);
    EXPECT_EQ(chaos.disconnects(), drops);
}

TEST(SessionChaos, WithoutDisconnectsTheTripsFallAsWithThem)
{
    SessionChaos full(12), tripsOnly(12, false);
    // Works on its own copy of the list and takes the lost connections out of it, leaving the
    // trips with their times.
    auto tripsOf = [](std::vector<ChaosEvent> events) {
        std::erase_if(events, [](const ChaosEvent& event) { return event.action == Action::DropConnection; });
        return events;
    };
    const auto events = playRounds(full, 3000 * 13);
    const auto trips = playRounds(tripsOnly, 3000 * 13);
    // If the full chaos had lost no connection, the two lists would match without proving
    // anything.
    EXPECT_GT(full.disconnects(), 0);
    EXPECT_EQ(tripsOnly.disconnects(), 0);
    EXPECT_EQ(trips, tripsOf(events));
}

TEST(SessionChaos, APlanWhoseRoundEndsFirstIsDropped)
{
    // Rounds of half a second end before any planned moment.
    SessionChaos chaos(1);
    // The pattern repeats every 1.5 s here, so a round covers just the frames at 0 and 0.25 s. A
    // plan that outlived its round would show up as an event in a later one.
    EXPECT_TRUE(playRounds(chaos, 20000, 0.5).empty());
}

// A status text and the figure expected from it, where nullopt means that no figure can be read.
struct StatusCase {
    const char* name;
    const char* text;
    std::optional<long> kilobytes;
};

// The test library finds this by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const StatusCase& test, std::ostream* out)
{
    *out << test.name;
}

class ResidentMemory : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ResidentMemory, IsReadFromTheStatusText)
{
    // Both sides are optional, so a missing figure equals nullopt alone and is not mistaken for 0.
    EXPECT_EQ(desktop::residentKilobytesIn(GetParam().text), GetParam().kilobytes);
}

// The usual text has another kB figure ahead of the wanted one, so the line must be picked by its
// label. An unexpected unit gives no figure at all: 12 MB becomes neither 12 nor a converted
// number.
INSTANTIATE_TEST_SUITE_P(
    Texts, ResidentMemory,
    ::testing::Values(StatusCase{"usual", "Name:\tx\nVmPeak:\t  9000 kB\nVmRSS:\t   51234 kB\nThreads:\t1\n",
                                 51234},
                      StatusCase{"last_line_without_feed", "VmHWM:\t1 kB\nVmRSS:\t77 kB", 77},
                      StatusCase{"missing", "Name:\tx\nVmSize:\t100 kB\n", std::nullopt},
                      StatusCase{"not_a_number", "VmRSS:\tlots kB\n", std::nullopt},
                      StatusCase{"other_unit", "VmRSS:\t12 MB\n", std::nullopt},
                      StatusCase{"empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<StatusCase>& test) { return std::string(test.param.name); });

TEST(ResidentMemory, OfThisProcessIsSomeMegabytes)
{
    const std::optional<long> kilobytes = desktop::residentKilobytes();
    // Stops the test here when there is no figure, because the next line reads the value.
    ASSERT_TRUE(kilobytes);
    EXPECT_GT(*kilobytes, 1000);
}

TEST(DesktopHostRecord, AHostToldNotToRecordKeepsNoneOfTheCallsItStillAnswers)
{
    // A soak's client makes every round's calls for hours: a record of them would only grow, so its
    // session turns the record off; a test's session keeps it to read the lines sent.
    host::InProcessHost host;
    // Counts in the handler itself, apart from the host's record, so the two can be compared.
    int answered = 0;
    host.registerMethod(host_method::kSendString, [&](const auto&) {
        ++answered;
        return host::HostResult{};
    });
    host.call(host_method::kSendString, {host::HostText{"ST_HD hit"}});
    EXPECT_EQ(host.calls().size(), 1u);
    // Turning the record off keeps what it already holds: the size stays 1 and does not fall to 0.
    host.setRecordsCalls(false);
    for (int i = 0; i < 100; ++i)
        host.call(host_method::kSendString, {host::HostText{"ST_HD stand"}});
    EXPECT_EQ(host.calls().size(), 1u);
    // One recorded call and 100 unrecorded ones all reached the handler.
    EXPECT_EQ(answered, 101);
}

} // namespace
