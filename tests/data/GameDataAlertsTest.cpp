// Limits, dialogs, friends, rewards and money at the table (keys 98, 102, 125-133, 139-141, 146, 149).
#include "data/GameDataTestSupport.h"

#include "toolkit/LocalizedString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game_data_test::GameDataFixture;
using game_data_test::MessageCase;

// Drives one server message per case through the fixture and compares the complete list of posted
// notifications and queued messages with the case's expectation. The three parameterised suites
// share one test body and differ only in their cases, which run without a table layer. The single
// tests further down send several messages in a row, because they check state that outlives a
// message: the limit, the supplied chips, the user's money and the table's flag. In those tests
// the order of the sends matters, as each expectation builds on what the previous message left
// behind.
class GameDataAlert : public GameDataFixture, public testing::WithParamInterface<MessageCase> {};

// Both lists are compared whole and in order, so an additional, missing or reordered notification
// fails the case. No case here may open a message box; that belongs to key 149, which has its own
// test below.
TEST_P(GameDataAlert, PostsAndQueuesAsTheKeySays)
{
    send(GetParam().key, GetParam().text.c_str());
    EXPECT_EQ(posts(), GetParam().posts);
    EXPECT_EQ(takeQueue(), GetParam().queued);
    EXPECT_TRUE(messageBoxes().empty());
}

// A limit other than zero puts the alert in front of the two updates, even when the reason is
// missing and the alert text is therefore empty. With no limit the updates still go out, which is
// also what an array root such as [5000] leads to. Numbers and texts are interchangeable in the
// fields: "7" counts as a limit and the reason 5 is shown as "5". A text the strict reader refuses
// has no effect at all, not even the updates.
INSTANTIATE_TEST_SUITE_P(
    BetLimit, GameDataAlert,
    testing::Values(MessageCase{"limit_with_reason",
                                98,
                                R"({"betlimit":5000,"reason":"Too high"})",
                                {"NotifyGameSimpleAlert \"Too high\"", "NotifyUpdateBackgroundMaxBet",
                                 "NotifyUpdateUIBetChipImage"},
                                {}},
                    MessageCase{"no_limit_no_alert",
                                98,
                                R"({"betlimit":0,"reason":"x"})",
                                {"NotifyUpdateBackgroundMaxBet", "NotifyUpdateUIBetChipImage"},
                                {}},
                    MessageCase{"limit_as_text_reason_as_number",
                                98,
                                R"({"betlimit":"7","reason":5})",
                                {"NotifyGameSimpleAlert \"5\"", "NotifyUpdateBackgroundMaxBet",
                                 "NotifyUpdateUIBetChipImage"},
                                {}},
                    MessageCase{"limit_without_reason",
                                98,
                                R"({"betlimit":7})",
                                {"NotifyGameSimpleAlert \"\"", "NotifyUpdateBackgroundMaxBet",
                                 "NotifyUpdateUIBetChipImage"},
                                {}},
                    MessageCase{"array_root_has_no_limit",
                                98,
                                "[5000]",
                                {"NotifyUpdateBackgroundMaxBet", "NotifyUpdateUIBetChipImage"},
                                {}},
                    MessageCase{"strict_refuses_a_leading_comment", 98, "// limit\n{\"betlimit\":5}", {}, {}},
                    MessageCase{"strict_refuses_a_number_root", 98, "5000", {}, {}},
                    MessageCase{"strict_refuses_a_text_root", 98, "\"5000\"", {}, {}},
                    MessageCase{"not_json", 98, "{\"betlimit\":", {}, {}}),
    game_data_test::caseName);

// Keys 125 to 127 lead to dialog 24 with an empty text whatever the message says. Texts of keys
// 132 and 133 are URL-decoded, so Table+closed%21 is shown as "Table closed!". Key 131 needs an
// object under "res"; a success without a target id is announced without an argument. A reward
// appears when show_type is 0 or missing, its count falls back to "1", and show_type 1 suppresses
// it. Key 139 compares the value and not its first character, so "10" does not switch betting off.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, GameDataAlert,
    testing::Values(
        MessageCase{"chips_supplied",
                    102,
                    "250000",
                    {"NotifyOpenUIBetLayer true", "NotifyResetBetMoney",
                     "NotifyShowLobbyDialog dialog 23 \"250000\""},
                    {}},
        MessageCase{"sit_failed_125_without_a_table", 125, "2", {"NotifyShowLobbyDialog dialog 24 \"\""}, {}},
        MessageCase{"sit_failed_126_without_a_table", 126, "", {"NotifyShowLobbyDialog dialog 24 \"\""}, {}},
        MessageCase{
            "sit_failed_127_without_a_table", 127, "x y", {"NotifyShowLobbyDialog dialog 24 \"\""}, {}},
        MessageCase{"tip", 130, "Double on 11!", {"NotifySendTips \"Double on 11!\""}, {}},
        MessageCase{"empty_tip", 130, "", {}, {}},
        MessageCase{"friend_added",
                    131,
                    R"({"res":{"success":1,"target_userid":"bob"}})",
                    {"NotifyAddFriendSuccess \"bob\""},
                    {}},
        MessageCase{"friend_added_as_text_without_id",
                    131,
                    R"({"res":{"success":"1"}})",
                    {"NotifyAddFriendSuccess"},
                    {}},
        MessageCase{"friend_refused_with_message",
                    131,
                    R"({"res":{"success":0,"msg":"List full"}})",
                    {"NotifyGameSimpleAlert \"List full\""},
                    {}},
        MessageCase{"friend_result_not_an_object", 131, R"({"res":[1]})", {}, {}},
        MessageCase{"friend_result_missing", 131, R"({"success":1})", {}, {}},
        MessageCase{"leave_notice",
                    132,
                    R"({"msg":"Table+closed%21"})",
                    {"NotifyShowLobbyDialog dialog 25 \"Table closed!\""},
                    {}},
        MessageCase{"leave_notice_without_message", 132, "{}", {"NotifyShowLobbyDialog dialog 25 \"\""}, {}},
        MessageCase{"leave_notice_not_json", 132, "closed", {}, {}},
        MessageCase{"reward",
                    133,
                    R"({"show_type":"0","name":"Gold+Coin","count":"5","unit":"pcs%21"})",
                    {"NotifyShowRewardLayerDelay reward 2 \"Gold Coin\" \"5\" \"pcs!\" 1.5"},
                    {}},
        MessageCase{"reward_defaults",
                    133,
                    R"({"name":"Ticket"})",
                    {"NotifyShowRewardLayerDelay reward 2 \"Ticket\" \"1\" \"\" 1.5"},
                    {}},
        MessageCase{"reward_type_as_number",
                    133,
                    R"({"show_type":0,"count":3})",
                    {"NotifyShowRewardLayerDelay reward 2 \"\" \"3\" \"\" 1.5"},
                    {}},
        MessageCase{"reward_not_shown", 133, R"({"show_type":"1","name":"Ticket"})", {}, {}},
        MessageCase{"reward_not_json", 133, "[", {}, {}},
        MessageCase{"bet_off_only_for_one", 139, "0", {}, {}},
        MessageCase{"bet_off_ten_is_not_one", 139, "10", {}, {}}),
    game_data_test::caseName);

// Key 140 is handled without being queued, while 141 and 146 are queued with their full text
// whatever else happens. Key 141 announces only the first field, so "99 x" gives "99". Key 146
// reads a grant flag and an amount: "1 500" refreshes the money, but a flag of 0, an amount of 0
// or below, or a missing amount leaves just the queue entry.
INSTANTIATE_TEST_SUITE_P(
    Money, GameDataAlert,
    testing::Values(MessageCase{"money", 140, "123456", {"NotifyRefreshMoney \"123456\""}, {}},
                    MessageCase{"money_queued", 141, "99 x", {"NotifyRefreshMoney \"99\""}, {"141 99 x"}},
                    MessageCase{"bonus", 146, "1 500", {"NotifyRefreshMoney"}, {"146 1 500"}},
                    MessageCase{"bonus_zero", 146, "1 0", {}, {"146 1 0"}},
                    MessageCase{"bonus_negative", 146, "1 -5", {}, {"146 1 -5"}},
                    MessageCase{"bonus_not_granted", 146, "0 500", {}, {"146 0 500"}},
                    MessageCase{"bonus_short", 146, "1", {}, {"146 1"}}),
    game_data_test::caseName);

using GameDataAlerts = GameDataFixture;

// The limit is state of the data object, so the second message must overwrite it and not merely
// skip the alert.
TEST_F(GameDataAlerts, TheBetLimitIsKeptAndAlertsStayTwoSeconds)
{
    send(98, R"({"betlimit":5000})");
    EXPECT_EQ(data().getLimitBet(), 5000);
    EXPECT_EQ(data().getSimpleAlermLength(), 2.0F);
    // This message parses but names no limit. The 5000 from the first message would still be there
    // if the handler left the old value alone.
    send(98, R"({"reason":"lifted"})");
    EXPECT_EQ(data().getLimitBet(), 0) << "a missing limit is no limit";
}

// The amount is read from the leading digits and the rest is ignored, so "12abc" gives 12. Each
// message replaces the earlier amount; nothing is added up, or the second check would see 250012.
TEST_F(GameDataAlerts, SuppliedChipsAreKept)
{
    send(102, "250000");
    EXPECT_EQ(data().getSupplyMoney(), 250000);
    send(102, "12abc");
    EXPECT_EQ(data().getSupplyMoney(), 12);
}

// Keys 140 and 141 replace the money, key 146 adds to it. The three sends form a chain:
// 123456789012 is set, the bonus of 500 makes it 123456789512, and the last message sets it to
// -20.
TEST_F(GameDataAlerts, MoneyMessagesSetAndRaiseTheUsersMoney)
{
    // Twelve digits do not fit in 32 bits, so this value also shows that the amount stays 64 bits
    // wide from the text to the profile.
    send(140, "123456789012");
    EXPECT_EQ(profile().getCMoney(), 123'456'789'012);
    send(146, "1 500");
    EXPECT_EQ(profile().getCMoney(), 123'456'789'512);
    // A negative amount is taken as it is. If key 141 added instead of replacing, the result would
    // be 123456789492.
    send(141, "-20");
    EXPECT_EQ(profile().getCMoney(), -20);
}

TEST_F(GameDataAlerts, AFailedFriendRequestWithoutMessageSaysSoInTheUsersLanguage)
{
    // An empty message is treated like none; otherwise the alert would open with nothing in it.
    send(131, R"({"res":{"success":0,"msg":""}})");
    // The expected text comes from the same string table the user's language selects, so the test
    // does not depend on which language is active.
    const std::string expected = LocalizedStringFromTable("加好友失敗，請稍候再試", "commonString");
    EXPECT_EQ(posts(), std::vector<std::string>{"NotifyGameSimpleAlert \"" + expected + "\""});
}

// The order of the two notifications is part of the expectation: the dialog with the limit comes
// first and NotifyBetOff follows.
TEST_F(GameDataAlerts, BetSwitchedOffShowsTheLimitDialogThenSaysSo)
{
    send(139, "1");
    // The limit shown is a localized text from slotString, not a number carried by the message,
    // whose text is just "1".
    const std::string limit = LocalizedStringFromTable("1萬", "slotString");
    EXPECT_EQ(posts(),
              (std::vector<std::string>{"NotifyShowLobbyDialog dialog 8 \"" + limit + "\"", "NotifyBetOff"}));
}

// An empty text is enough, since the key alone triggers the box. The error goes to the user
// through the message box only, so both the posts and the queue must stay empty.
TEST_F(GameDataAlerts, AServerErrorShowsTheMessageBox)
{
    send(149, "");
    // ASSERT stops the test here when no box was opened, because the lines below index the first
    // element.
    ASSERT_EQ(messageBoxes().size(), 1u);
    EXPECT_EQ(messageBoxes()[0].text,
              LocalizedStringFromTable("伺服器發生錯誤 請稍候再試。", "commonString"));
    EXPECT_EQ(messageBoxes()[0].title, "");
    EXPECT_EQ(messageBoxes()[0].button, LocalizedStringFromTable("確認", "commonString"));
    EXPECT_TRUE(posts().empty());
    EXPECT_TRUE(takeQueue().empty());
}

// The handler has two independent effects: the dialog depends on the text being JSON, the flag
// depends on a table being there.
TEST_F(GameDataAlerts, ALeaveNoticeMarksATableChangeOnlyWhenATableExists)
{
    send(132, R"({"msg":"bye"})");
    EXPECT_EQ(recorder().count("NotifyShowLobbyDialog"), 1u) << "the dialog also without a table";

    // The table is opened only after the first message, so that the dialog above is proven to need
    // none.
    GameLayer& table = openTable();
    send(132, "not json");
    EXPECT_TRUE(table.getIsReplaceRoomFlag()) << "marked even when the text does not parse";
    // The count still includes the dialog of the first message. It stays at 1 because a text that
    // does not parse sets the flag but opens no second dialog.
    EXPECT_EQ(recorder().count("NotifyShowLobbyDialog"), 1u);
}

} // namespace
