// A join refused while no table layer plays the queue (keys 100, 103, 125-127): the dialog comes at once
// and nothing waits in the queue; with a table layer as the target the refusals are queued as before.
#include "data/GameDataTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using game_data_test::GameDataFixture;
using game_data_test::WakeCounter;

// `posts` are the dialogs expected at once. `queued` holds what the table would play later, each
// entry written as the key, a space and the text.
struct RefusalCase {
    const char* name;
    SocketKey key;
    const char* text;
    bool tableTarget;
    std::vector<std::string> posts;
    std::vector<std::string> queued;
};

void PrintTo(const RefusalCase& test, std::ostream* out)
{
    *out << test.name;
}

class GameDataLobbyRefusal : public GameDataFixture, public testing::WithParamInterface<RefusalCase> {};

TEST_P(GameDataLobbyRefusal, RaisesItsDialogAtOnceOnlyWithoutATableTarget)
{
    const RefusalCase& c = GetParam();
    WakeCounter table;
    // The target has to be set before the message is sent, since its presence at that moment
    // decides whether a refusal waits in the queue.
    if (c.tableTarget) data().setTarget(&table);
    send(c.key, c.text);
    EXPECT_EQ(posts(), c.posts);
    EXPECT_EQ(table.wakes, c.tableTarget ? 1 : 0);
    EXPECT_EQ(takeQueue(), c.queued);
    // `table` is a local object, so the data must let go of its address before the test body ends.
    data().setTarget(nullptr);
}

// Key 100 shows dialog 22 and drops its text, while 103 passes its text to dialog 21, with null
// shown as empty. Keys 125 to 127 share dialog 24, also without their text. At a table 100 and 103
// are only queued, but 126 both raises its dialog and is queued, so the two groups cannot share
// one rule.
INSTANTIATE_TEST_SUITE_P(
    Keys, GameDataLobbyRefusal,
    testing::Values(
        RefusalCase{
            "no_table_affordable_in_the_lobby", 100, "", false, {"NotifyShowLobbyDialog dialog 22 \"\""}, {}},
        RefusalCase{"no_table_affordable_text_is_not_shown",
                    100,
                    "whatever",
                    false,
                    {"NotifyShowLobbyDialog dialog 22 \"\""},
                    {}},
        RefusalCase{"no_table_affordable_at_a_table", 100, "", true, {}, {"100 "}},
        RefusalCase{"table_minimum_in_the_lobby",
                    103,
                    "50,000 more",
                    false,
                    {"NotifyShowLobbyDialog dialog 21 \"50,000 more\""},
                    {}},
        RefusalCase{
            "table_minimum_without_text", 103, nullptr, false, {"NotifyShowLobbyDialog dialog 21 \"\""}, {}},
        RefusalCase{"table_minimum_at_a_table", 103, "50000", true, {}, {"103 50000"}},
        RefusalCase{
            "sit_failed_125_in_the_lobby", 125, "2", false, {"NotifyShowLobbyDialog dialog 24 \"\""}, {}},
        RefusalCase{
            "sit_failed_126_in_the_lobby", 126, "", false, {"NotifyShowLobbyDialog dialog 24 \"\""}, {}},
        RefusalCase{
            "sit_failed_127_in_the_lobby", 127, "x", false, {"NotifyShowLobbyDialog dialog 24 \"\""}, {}},
        RefusalCase{"sit_failed_at_a_table_still_queued",
                    126,
                    "1",
                    true,
                    {"NotifyShowLobbyDialog dialog 24 \"\""},
                    {"126 1"}}),
    [](const testing::TestParamInfo<RefusalCase>& test) { return std::string(test.param.name); });

using GameDataLobbyRefusalOrder = GameDataFixture;

// The keys around the refusals keep waiting for a table, and a table that comes later finds only them.
TEST_F(GameDataLobbyRefusalOrder, OnlyTheRefusalsSkipTheQueue)
{
    // No target is set here. Key 103 is sent between 99 and 101 so that the result shows a refusal
    // leaving no gap or change of order among its neighbours.
    send(99, "300");
    send(103, "1000");
    send(101, "");
    send(104, "");
    EXPECT_EQ(posts(), std::vector<std::string>{"NotifyShowLobbyDialog dialog 21 \"1000\""});
    // Of the four messages the three others remain in the order they were sent. The refusal has
    // already been shown, and a table opened later must not play it again.
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"99 300", "101 ", "104 "}));
}

} // namespace
