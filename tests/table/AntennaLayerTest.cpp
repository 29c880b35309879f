// The connection indicator: the bars per round-trip time, the ping service's reports, and the warning that
// shows at most once a minute.
#include "support/CaseNames.h"
#include "support/TableFixture.h"

#include "bridge/HostClasses.h"
#include "bridge/PingData.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/Sprite.h"
#include "table/AntennaLayer.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

namespace {

using test_support::PrintTo;
using Colors = std::array<engine::Color3B, AntennaLayer::kBarCount>;

// Drives an AntennaLayer through simulated time and reads back its bar colours and its warning
// child. Reports reach it directly through updateStatus, through its notify methods, and through
// PingData, which holds one target at a time. The status cases fix the colour thresholds at 300
// and 600 ms, and a timed test follows one warning through its fade and its lock. The last tests
// watch the ping target as indicators are created, leave the scene and are destroyed.
constexpr engine::Color3B kGreen = AntennaLayer::kGoodColor;
constexpr engine::Color3B kYellow = AntennaLayer::kFairColor;
constexpr engine::Color3B kRed = AntennaLayer::kBadColor;
constexpr engine::Color3B kGrey = AntennaLayer::kOffColor;

class AntennaLayerTest : public testing_support::TableFixture {
protected:
    /// An indicator in the running scene.
    AntennaLayer* openAntenna()
    {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        // This frame passes before the indicator exists, so it takes nothing from the timings that
        // the tests measure.
        frame();
        AntennaLayer* antenna = AntennaLayer::create();
        // The scene keeps the indicator from here on; the returned pointer is borrowed and good
        // only while the indicator stays in the scene.
        scene->addChild(antenna);
        return antenna;
    }
    static Colors colorsOf(const AntennaLayer* antenna)
    {
        Colors colors{};
        for (int bar = 0; bar < AntennaLayer::kBarCount; ++bar)
            colors[static_cast<std::size_t>(bar)] = antenna->getBar(bar)->getColor();
        return colors;
    }
    static bool warns(const AntennaLayer* antenna)
    {
        // Tells whether the warning node exists, not whether it can be seen: it is already there
        // at opacity 0 when the fade begins.
        return antenna->getChildByTag(AntennaLayer::kWarningTag) != nullptr;
    }
    // Dereferences without a check, so the fixture must have set up the data modal first.
    static PingData& ping() { return *GameGlobal::dataModal->pingData(); }
};

struct StatusCase {
    const char* name;
    /// A report before, so that every case changes the bars.
    int before;
    int milliseconds;
    Colors colors;
    bool warning;
};

class AntennaStatus : public AntennaLayerTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(AntennaStatus, TintsTheBarsAndWarnsOnABadConnection)
{
    AntennaLayer* antenna = openAntenna();
    antenna->updateStatus(GetParam().before);
    // The first report must raise no warning, or the checks below could not tell which report
    // caused it. The rows therefore keep `before` at 0 or 450, under the 600 that warns.
    ASSERT_FALSE(warns(antenna));
    antenna->updateStatus(GetParam().milliseconds);
    EXPECT_EQ(colorsOf(antenna), GetParam().colors);
    EXPECT_EQ(warns(antenna), GetParam().warning);
    EXPECT_EQ(antenna->isWarningShown(), GetParam().warning);
}

// The rows stand on both sides of each threshold: 299 is green and 300 yellow, 599 is yellow and
// 600 red with a warning. Zero and -1 count as green. Each `before` gives another colour than the
// one expected, as 450 turns the bars yellow ahead of a green row, so a report that did nothing
// would fail.
INSTANTIATE_TEST_SUITE_P(RoundTrips, AntennaStatus,
                         testing::Values(StatusCase{"none", 450, 0, {kGreen, kGreen, kGreen}, false},
                                         StatusCase{"good_299", 450, 299, {kGreen, kGreen, kGreen}, false},
                                         StatusCase{"fair_300", 0, 300, {kYellow, kYellow, kGrey}, false},
                                         StatusCase{"fair_599", 0, 599, {kYellow, kYellow, kGrey}, false},
                                         StatusCase{"bad_600", 450, 600, {kRed, kGrey, kGrey}, true},
                                         StatusCase{"bad_most", 0, INT_MAX, {kRed, kGrey, kGrey}, true},
                                         StatusCase{"negative", 450, -1, {kGreen, kGreen, kGreen}, false}),
                         [](const testing::TestParamInfo<StatusCase>& test) {
                             // The name becomes part of the test's name, so it must be unique in
                             // this list and hold only letters, digits and underscores.
                             return std::string(test.param.name);
                         });

TEST_F(AntennaLayerTest, StartsGreenWithoutAWarning)
{
    AntennaLayer* antenna = openAntenna();
    // The parentheses around the braces keep their commas from splitting the macro's arguments.
    EXPECT_EQ(colorsOf(antenna), (Colors{kGreen, kGreen, kGreen}));
    EXPECT_FALSE(antenna->isWarningShown());
    EXPECT_FALSE(warns(antenna));
    // Indexes just outside the range from 0 to kBarCount - 1 give null.
    EXPECT_EQ(antenna->getBar(-1), nullptr);
    EXPECT_EQ(antenna->getBar(AntennaLayer::kBarCount), nullptr);
}

TEST_F(AntennaLayerTest, TheWarningShowsSixSecondsAndAtMostOnceAMinute)
{
    AntennaLayer* antenna = openAntenna();
    antenna->updateStatus(600);
    ASSERT_TRUE(warns(antenna));
    EXPECT_EQ(antenna->getChildByTag(AntennaLayer::kWarningTag)->getOpacity(), 0) << "fades in";
    advance(0.5);
    EXPECT_EQ(antenna->getChildByTag(AntennaLayer::kWarningTag)->getOpacity(), 255);
    advance(5.4);
    EXPECT_TRUE(warns(antenna)) << "still fading out at 5.9 s";
    // This report comes at 5.9 s, inside the first warning's minute. Had it started a new warning,
    // the node would still be there at 6.1 s.
    antenna->updateStatus(600);
    advance(0.2);
    EXPECT_FALSE(warns(antenna)) << "gone after 6 s, and the second report showed none";

    advance(53.7); // 59.8 s since the first warning
    antenna->updateStatus(700);
    EXPECT_FALSE(warns(antenna)) << "locked for a minute";
    // Brings the clock to 60.0 s. The flag is read before the next report, so the end of the
    // minute alone must not show a warning.
    advance(0.2);
    EXPECT_FALSE(antenna->isWarningShown());
    antenna->updateStatus(700);
    EXPECT_TRUE(warns(antenna)) << "a minute later it may warn again";
}

struct ReportCase {
    const char* name;
    /// The host's newest round-trip time; none: the host does not answer.
    int hostMilliseconds;
    // The notify method that the row calls on the indicator; the test passes it a null argument.
    void (AntennaLayer::*report)(void*);
    Colors colors;
};

class AntennaReport : public AntennaLayerTest, public testing::WithParamInterface<ReportCase> {};

TEST_P(AntennaReport, ThePingServiceReachesTheBarsThroughItsTarget)
{
    // A negative time registers no host method at all, so the lookup itself goes unanswered; the
    // bars must then turn red.
    if (GetParam().hostMilliseconds >= 0) {
        host().registerMethod(host_method::kNewestPingMS, [ms = GetParam().hostMilliseconds](const auto&) {
            return host::HostResult{static_cast<std::int32_t>(ms)};
        });
    }
    AntennaLayer* antenna = openAntenna();
    // Nothing here registered the indicator with the ping service, so it must have made itself the
    // target.
    ASSERT_EQ(ping().getTarget(), antenna);
    (antenna->*GetParam().report)(nullptr);
    EXPECT_EQ(colorsOf(antenna), GetParam().colors);
}

// The lag row turns red although the host would answer 20, and the timeout row shows green
// although 900 would be red, so neither takes its colour from the host's time.
INSTANTIATE_TEST_SUITE_P(
    Reports, AntennaReport,
    testing::Values(
        ReportCase{"network_fair", 450, &AntennaLayer::notifyUpdateNetwork, {kYellow, kYellow, kGrey}},
        ReportCase{"network_good", 20, &AntennaLayer::notifyUpdateNetwork, {kGreen, kGreen, kGreen}},
        ReportCase{"network_unknown", -1, &AntennaLayer::notifyUpdateNetwork, {kRed, kGrey, kGrey}},
        ReportCase{"lag", 20, &AntennaLayer::notifyUpdateLag, {kRed, kGrey, kGrey}},
        ReportCase{"timeout", 900, &AntennaLayer::notifyUpdateTimeout, {kGreen, kGreen, kGreen}}),
    [](const testing::TestParamInfo<ReportCase>& test) { return std::string(test.param.name); });

TEST_F(AntennaLayerTest, StopsBeingThePingTargetWhenItLeaves)
{
    AntennaLayer* antenna = openAntenna();
    // Shows that the link works before it is cut; otherwise the null target below would prove
    // little.
    ping().notifyTargetUpdateLag();
    EXPECT_EQ(colorsOf(antenna), (Colors{kRed, kGrey, kGrey}));
    antenna->removeFromParent();
    EXPECT_EQ(ping().getTarget(), nullptr);
    frame();
    ping().notifyTargetUpdateLag(); // would reach a destroyed indicator
}

TEST_F(AntennaLayerTest, AnIndicatorThatNeverEnteredLetsGoWhenDestroyed)
{
    {
        engine::RefPtr<AntennaLayer> antenna(AntennaLayer::create());
        EXPECT_EQ(ping().getTarget(), antenna.get()) << "a target from its creation";
    }
    // The end of the inner block drops only the test's own reference. The autorelease pool still
    // holds the indicator until this drain, which destroys it.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(ping().getTarget(), nullptr);
}

TEST_F(AntennaLayerTest, ANewerIndicatorKeepsTheTargetWhenAnOlderOneGoes)
{
    AntennaLayer* older = openAntenna();
    // Creating the newer one takes the target over from the older. The older may then clear the
    // target only if it is still the target itself.
    engine::RefPtr<AntennaLayer> newer(AntennaLayer::create());
    older->removeFromParent();
    EXPECT_EQ(ping().getTarget(), newer.get());
}

} // namespace
