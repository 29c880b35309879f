// The lobby actions: the action list, the step-up promotion inside it, and the black-account filter.
#include "data/LobbyDataTestSupport.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lobby_data_test::LobbyDataFixture;
using test_support::PrintTo;

// Sends key 41, the action list, and key 42, the step-up array, to LobbyAction, then compares its
// records and posts as text. A list may carry the step-up array in its "result", so both keys can
// fill the same record. Whether the step-up is announced depends on the list's "show" value, which
// makes the order of messages part of each case. The last test repeats a list for a black account.
struct ActionCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    /// Messages in order, each key then text.
    std::vector<std::pair<SocketKey, std::string>> messages;
    // The state after the last message only, whereas the posts add up over all of them.
    std::vector<std::string> records;
    std::vector<std::string> posts;
};

class LobbyActionMessages : public LobbyDataFixture, public testing::WithParamInterface<ActionCase> {};

TEST_P(LobbyActionMessages, FillTheListAndTheStepUp)
{
    for (const auto& [key, text] : GetParam().messages)
        receiveAction(key, text.c_str());
    EXPECT_EQ(lobby_data_test::describeLobbyAction(actions()), GetParam().records);
    EXPECT_EQ(posted(), GetParam().posts);
}

// In order: active, days, money, start, end and icon. Quoted and bare numbers are mixed, and the
// money does not fit in 32 bits.
const std::string kStepUpResult = R"(["1","3","1500000000000","2026-12-01","2026-12-31",1])";

// NotifyShowStepUp needs an active step-up and a list whose "show" is "lobby_action". With "shop"
// the record is filled but not announced, and "[0]" is stored as inactive without a post. Inside a
// list the step-up is announced before the list itself. Short arrays leave the rest at defaults:
// "[1,2,99]" gives 2 days, money 99, empty dates and icon 0. A list without "result" drops a
// step-up received earlier.
INSTANTIATE_TEST_SUITE_P(
    Keys, LobbyActionMessages,
    testing::Values(
        ActionCase{"ListWithItsStepUp",
                   {{41, R"({"show":"lobby_action","lobby_action":{"name":"Step up","status":2,"result":)" +
                             kStepUpResult + "}}"}},
                   {"show lobby_action", "action name=Step up pic=1 status=2",
                    "stepup active=1 days=3 money=1500000000000 start=2026-12-01 end=2026-12-31 icon=1"},
                   {"NotifyShowStepUp", "NotifyActionListDone"}},
        ActionCase{"ListWithoutTheLobbyActionIsEmptyAndStillAnnounced",
                   {{41, R"({"show":"lobby_action","other":{"name":"x"}})"}},
                   {"show lobby_action"},
                   {"NotifyActionListDone"}},
        ActionCase{"ListShownElsewhereDoesNotShowTheStepUp",
                   {{41, R"({"show":"shop","lobby_action":{"name":"S","status":0,"result":)" + kStepUpResult +
                             "}}"}},
                   {"show shop", "action name=S pic=1 status=0",
                    "stepup active=1 days=3 money=1500000000000 start=2026-12-01 end=2026-12-31 icon=1"},
                   {"NotifyActionListDone"}},
        ActionCase{"ActionWithoutResultIsListedWithoutStepUp",
                   {{42, kStepUpResult}, {41, R"({"show":"lobby_action","lobby_action":{"name":"S"}})"}},
                   {"show lobby_action", "action name=S pic=1 status=0"},
                   {"NotifyActionListDone"}},
        ActionCase{"EachListReplacesTheLast",
                   {{41, R"({"show":"a","lobby_action":{"name":"One"}})"},
                    {41, R"({"show":"b","lobby_action":{"name":"Two"}})"}},
                   {"show b", "action name=Two pic=1 status=0"},
                   {"NotifyActionListDone", "NotifyActionListDone"}},
        ActionCase{"ListThatIsNoObjectIsIgnored", {{41, R"(["lobby_action"])"}}, {}, {}},
        ActionCase{"StepUpAloneNeedsTheLobbysList",
                   {{42, kStepUpResult}},
                   {"stepup active=1 days=3 money=1500000000000 start=2026-12-01 end=2026-12-31 icon=1"},
                   {}},
        ActionCase{"StepUpOfNumbersAndShortArrays",
                   {{41, R"({"show":"lobby_action"})"}, {42, "[1,2,99]"}},
                   {"show lobby_action", "stepup active=1 days=2 money=99 start= end= icon=0"},
                   {"NotifyActionListDone", "NotifyShowStepUp"}},
        ActionCase{"StepUpInactive",
                   {{41, R"({"show":"lobby_action"})"}, {42, "[0]"}},
                   {"show lobby_action", "stepup active=0 days=0 money=0 start= end= icon=0"},
                   {"NotifyActionListDone"}},
        ActionCase{"StepUpThatIsNoArrayDropsTheLast", {{42, kStepUpResult}, {42, "{}"}}, {}, {}},
        ActionCase{"KeyOfAnotherObjectIgnored", {{30, "[]"}}, {}, {}}),
    lobby_data_test::caseName<ActionCase>);

TEST_F(LobbyDataFixture, ABlackAccountSeesNoActions)
{
    // Arrives while the account is still normal, so there are records that the later messages have
    // to remove.
    receiveAction(
        41,
        (R"({"show":"lobby_action","lobby_action":{"name":"S","result":)" + kStepUpResult + "}}").c_str());
    // Forgets the posts of the first list; the final check must see only those made for the black
    // account.
    recorder().clear();
    becomeBlackAccount();
    receiveAction(
        41,
        (R"({"show":"lobby_action","lobby_action":{"name":"S","result":)" + kStepUpResult + "}}").c_str());
    receiveAction(42, kStepUpResult.c_str());
    // Empty means that the new list was refused and that the records of the first one are gone
    // too.
    EXPECT_EQ(lobby_data_test::describeLobbyAction(actions()), std::vector<std::string>{});
    EXPECT_EQ(posted(), std::vector<std::string>{});
}

} // namespace
