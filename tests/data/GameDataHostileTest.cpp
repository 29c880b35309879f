// Hostile server text: every message below must end harmlessly, with exactly the effects listed.
#include "data/GameDataTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using game_data_test::GameDataFixture;
using game_data_test::MessageCase;

// Sends broken, deeply nested, wrongly shaped and out-of-range texts to the handlers and pins down
// everything they do in return. One test body serves the parameterised suites, which are grouped
// by what is wrong with the text; the single tests at the end look at the values stored
// afterwards, which the posts alone do not show. The two long texts built first are balanced JSON,
// so their nesting of 10000 levels is the only unusual thing about them. A reader that recursed
// once per level without a bound could exhaust the stack on them.
const std::string kDeep = std::string(10000, '[') + std::string(10000, ']');
// The same depth with objects, for keys that expect an object as root: an array would be turned
// down for its kind and would not test the depth. The innermost value is 1, so the text reads
// {"a":{"a":1}} when built with two levels.
const std::string kDeepObject = [] {
    std::string text;
    // The opening part is five characters long, so it is appended in a loop; the closing brace is
    // a single character and can be repeated by the string constructor.
    for (int i = 0; i < 10000; ++i)
        text += "{\"a\":";
    text += "1";
    text += std::string(10000, '}');
    return text;
}();

class GameDataHostile : public GameDataFixture, public testing::WithParamInterface<MessageCase> {};

TEST_P(GameDataHostile, EndsHarmlessly)
{
    // A table is opened for every case, as several handlers do nothing without one and their
    // reading of the text would never be reached.
    openTable(1);
    send(GetParam().key, GetParam().text.c_str());
    // An exact comparison, so a handler that reacts to such a text with even one more notification
    // fails.
    EXPECT_EQ(posts(), GetParam().posts);
    EXPECT_EQ(takeQueue(), GetParam().queued);
    EXPECT_TRUE(downloads().empty()) << "no hostile name reaches a download";
    EXPECT_TRUE(reads().empty());
    EXPECT_TRUE(messageBoxes().empty());
}

// Keys 70 and 72 pass their text on unread into the queue, so even the longest text must come out
// of it unchanged. Key 119 posts NotifyGetMotionList although its list cannot be read. The other
// keys here stay silent. In the gift case only the middle field is nested, so splitting the text
// into fields has to cope with its length too.
INSTANTIATE_TEST_SUITE_P(
    Unparsable, GameDataHostile,
    testing::Values(MessageCase{"table_entry_broken", 70, "{{{", {"NotifyToGame"}, {"70 {{{"}},
                    MessageCase{"table_entry_deep", 70, kDeep, {"NotifyToGame"}, {"70 " + kDeep}},
                    MessageCase{
                        "table_entry_deep_object", 70, kDeepObject, {"NotifyToGame"}, {"70 " + kDeepObject}},
                    MessageCase{"seats_deep", 72, kDeep, {}, {"72 " + kDeep}},
                    MessageCase{"seats_broken", 72, "[{\"userid\":", {}, {"72 [{\"userid\":"}},
                    MessageCase{"bet_limit_deep", 98, kDeep, {}, {}},
                    MessageCase{"achievements_deep", 113, kDeep, {}, {}},
                    MessageCase{"moods_deep", 118, kDeep, {}, {}},
                    MessageCase{"motions_deep", 119, kDeep, {"NotifyGetMotionList"}, {}},
                    MessageCase{"gift_receivers_deep", 58, "0 " + kDeep + " C-1", {}, {}},
                    MessageCase{"event_items_deep", 129, kDeep, {}, {}},
                    MessageCase{"profile_deep", 128, kDeepObject, {}, {}},
                    MessageCase{"reward_deep", 133, kDeepObject, {}, {}}),
    game_data_test::caseName);

// A text that parses to a root of another kind than the key reads counts as one that does not parse.
// Key 132 reads its text whenever it parses, whatever its root; keys 70 and 72 queue every text;
// key 98's strict reader takes an array root too, which carries no limit.
INSTANTIATE_TEST_SUITE_P(
    WrongRoot, GameDataHostile,
    testing::Values(MessageCase{"table_entry_number", 70, "7", {"NotifyToGame"}, {"70 7"}},
                    MessageCase{"table_entry_array", 70, "[]", {"NotifyToGame"}, {"70 []"}},
                    MessageCase{"seats_number", 72, "7", {}, {"72 7"}},
                    MessageCase{"seats_object", 72, R"({"userid":"x"})", {}, {"72 {\"userid\":\"x\"}"}},
                    MessageCase{"accessory_removed_number", 75, "1", {}, {}},
                    MessageCase{"accessory_removed_object", 75, "{}", {}, {}},
                    MessageCase{"bet_limit_empty_array",
                                98,
                                "[]",
                                {"NotifyUpdateBackgroundMaxBet", "NotifyUpdateUIBetChipImage"},
                                {}},
                    MessageCase{"achievements_number", 113, "7", {}, {}},
                    MessageCase{"moods_object", 118, R"({"itemid":"m"})", {}, {}},
                    MessageCase{"motions_object", 119, R"({"itemid":"m"})", {"NotifyGetMotionList"}, {}},
                    MessageCase{"motion_count_object", 120, R"({"0":"m"})", {}, {}},
                    MessageCase{"profile_array", 128, R"([{"userid":""}])", {}, {}},
                    MessageCase{"event_items_object", 129, R"({"serial":"E-1"})", {}, {}},
                    MessageCase{"friend_result_array", 131, "[]", {}, {}},
                    MessageCase{
                        "leave_notice_number", 132, "7", {"NotifyShowLobbyDialog dialog 25 \"\""}, {}},
                    MessageCase{"reward_number", 133, "7", {}, {}},
                    MessageCase{"reward_array", 133, "[]", {}, {}},
                    MessageCase{"free_play_event_number", 134, "7", {}, {}},
                    MessageCase{"free_play_event_array", 134, "[]", {}, {}},
                    MessageCase{"jackpot_array", 135, R"(["v"])", {}, {}},
                    MessageCase{"free_plays_number", 138, "7", {}, {}},
                    MessageCase{"free_plays_array", 138, "[]", {}, {}},
                    MessageCase{"gift_receivers_object", 58, R"(0 {"0":2} C-1)", {}, {}}),
    game_data_test::caseName);

// Texts with fewer fields than the key reads, or with nothing but blanks. A queued entry is the
// key, a space and the text, which is why the empty bonus appears as "146 " with a trailing space.
// Blank money is still announced, with an empty text. For key 120 an array of empty objects has
// the right root and is announced, unlike the object root in the suite above.
INSTANTIATE_TEST_SUITE_P(
    ShortAndOdd, GameDataHostile,
    testing::Values(MessageCase{"gift_one_field", 58, "0", {}, {}}, MessageCase{"gift_empty", 59, "", {}, {}},
                    MessageCase{"slot_empty", 137, "", {}, {}},
                    MessageCase{"scratch_one_field", 150, "1", {}, {}},
                    MessageCase{"countdown_empty", 147, "", {}, {}},
                    MessageCase{"bonus_empty", 146, "", {}, {"146 "}},
                    MessageCase{"bet_off_blanks", 139, "   ", {}, {}},
                    MessageCase{"money_blank", 140, " ", {"NotifyRefreshMoney \"\""}, {}},
                    MessageCase{"motion_count_of_objects", 120, "[{},{}]", {"NotifyGetMotionList"}, {}}),
    game_data_test::caseName);

// Seats beyond either end of the range are tried for giver and receiver alike. The twenty-digit
// numbers exceed even 64 bits, whose signed maximum is 9223372036854775807; they must not be cut
// down to something that looks like a valid seat, or a gift would be posted. The seat list has the
// right root but no objects in it, so it is queued and nothing more.
INSTANTIATE_TEST_SUITE_P(
    Seats, GameDataHostile,
    testing::Values(MessageCase{"giver_seat_7", 58, "7 [1] C-1", {}, {}},
                    MessageCase{"giver_seat_minus_5", 58, "-5 [1] C-1", {}, {}},
                    MessageCase{"receiver_seat_7", 60, "0 [7] E-1", {}, {}},
                    MessageCase{"receiver_seat_minus_5", 60, "0 [-5] E-1", {}, {}},
                    MessageCase{"receiver_of_twenty_digits", 58, "0 [99999999999999999999] C-1", {}, {}},
                    MessageCase{"giver_of_twenty_digits", 58, "99999999999999999999 [0] C-1", {}, {}},
                    MessageCase{"seat_list_of_numbers",
                                72,
                                "[7,-5,99999999999999999999]",
                                {},
                                {"72 [7,-5,99999999999999999999]"}}),
    game_data_test::caseName);

// Announcements that carry the original text show all its digits, as with money and the slot
// fields, whereas the countdown is converted first and shows the nearest end of the 32-bit range,
// 2147483647 or -2147483648. The slot drops its first field and hands on the remaining six as
// texts. A bet limit too large for its type still counts as a limit, so the alert with its reason
// appears.
INSTANTIATE_TEST_SUITE_P(
    HugeNumbers, GameDataHostile,
    testing::Values(
        MessageCase{
            "money", 140, "99999999999999999999", {"NotifyRefreshMoney \"99999999999999999999\""}, {}},
        MessageCase{
            "countdown", 147, "0 99999999999999999999", {"NotifyScratchBtnCountDown \"2147483647\""}, {}},
        MessageCase{"countdown_negative",
                    147,
                    "0 -99999999999999999999",
                    {"NotifyScratchBtnCountDown \"-2147483648\""},
                    {}},
        MessageCase{
            "slot",
            137,
            "0 a b c 99999999999999999999 99999999999 z",
            {"NotifySlotCmd_FaTsai [\"a\" \"b\" \"c\" \"99999999999999999999\" \"99999999999\" \"z\"]"},
            {}},
        MessageCase{
            "bet_limit",
            98,
            R"({"betlimit":99999999999999999999999,"reason":"r"})",
            {"NotifyGameSimpleAlert \"r\"", "NotifyUpdateBackgroundMaxBet", "NotifyUpdateUIBetChipImage"},
            {}}),
    game_data_test::caseName);

// Hostile icon ids: the records are made and announced, but no path or URL is ever made of them.
INSTANTIATE_TEST_SUITE_P(
    HostileIcons, GameDataHostile,
    testing::Values(
        MessageCase{"gift", 58, "0 [2] ../../x", {"NotifyGetGiftItem item ../../x num 0 num2 2 worn"}, {}},
        MessageCase{"event_item",
                    129,
                    R"([{"serial":"../../x","number":1}])",
                    {"NotifyGetEventItem item ../../x num 0 num2 1 worn"},
                    {}},
        MessageCase{
            "achievement", 113, "%5B%7B%22icon%22%3A%22..%2F..%2Fx%22%7D%5D", {"NotifyGameAchieveDone"}, {}}),
    game_data_test::caseName);

using GameDataHugeNumbers = GameDataFixture;

// Looks at the stored values, where numbers are held at the nearest end instead of wrapping
// around.
TEST_F(GameDataHugeNumbers, AreHeldAtTheEndsOfTheirRange)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    send(140, "99999999999999999999");
    EXPECT_EQ(profile().getCMoney(), kMax);
    // Relies on the money already standing at the maximum from the message above. Adding another
    // oversized amount would overflow unless the sum is held as well.
    send(146, "1 99999999999999999999");
    EXPECT_EQ(profile().getCMoney(), kMax) << "a bonus never wraps the money around";
    send(102, "-99999999999999999999");
    // The lower end is checked with the supplied chips, since a large negative number has to stop
    // at the minimum.
    EXPECT_EQ(data().getSupplyMoney(), std::numeric_limits<std::int64_t>::min());
    // The fifth field is the money won and the sixth the result type. They have different widths:
    // the first ends at the 64-bit maximum, while 99999999999 ends at 2147483647.
    send(137, "0 a b c 99999999999999999999 99999999999 z");
    EXPECT_EQ(data().getSlotWinMoney(), kMax);
    EXPECT_EQ(data().getSlotResultType(), std::numeric_limits<int>::max());
    // Both numbers are too large here, but the results differ: the money is held at its maximum
    // and the level becomes 0. Code that reads a level cannot take 0 as proof that the server sent
    // 0.
    send(72, R"([{"userid":"a","cmoney":99999999999999999999999,"level":99999999999}])");
    EXPECT_EQ(seat(0).getCMoney(), kMax);
    EXPECT_EQ(seat(0).getLevel(), 0) << "the JSON reader's rule for ints out of range";
}

// An icon that is refused must not count as present. This differs from an achievement with no icon
// at all, which reports its picture as ready once it is asked to fetch it.
TEST_F(GameDataHugeNumbers, AnAchievementWithAHostileIconIsKeptWithoutAPicture)
{
    // The text is percent-encoded and decodes to [{"icon":"../../x"}], so the separators become
    // visible only after decoding.
    send(113, "%5B%7B%22icon%22%3A%22..%2F..%2Fx%22%7D%5D");
    // The record has to exist before it is read by index below, and a count of exactly one shows
    // that the odd icon did not cost the achievement its entry.
    ASSERT_EQ(data().getAchieveMsgCount(), 1u);
    EXPECT_FALSE(data().getAchieveMsgByIndex(0)->getHavePic());
    EXPECT_TRUE(downloads().empty());
}

} // namespace
