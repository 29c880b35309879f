// The black-account filter of the lobby data: which messages such an account never sees.
#include "data/LobbyDataTestSupport.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lobby_data_test::LobbyDataFixture;
using test_support::PrintTo;

/// A message read once for a regular account and then again for a black one.
struct FilterCase {
    const char* name;
    SocketKey key;
    // Read twice by the same lobby object, so the records of the first reading are still there
    // when the second begins.
    std::string text;
    /// The message reaches a black account as an empty text.
    bool filtered;
    /// The records after the second reading.
    std::vector<std::string> recordsWhenBlack;
};

class LobbyInfoBlackAccount : public LobbyDataFixture, public testing::WithParamInterface<FilterCase> {};

TEST_P(LobbyInfoBlackAccount, SeesNoPromotion)
{
    const FilterCase& c = GetParam();
    receive(c.key, c.text.c_str());
    // Copied before the recorder is cleared; the cases that are not filtered compare the second
    // reading with it.
    const std::vector<std::string> regularPosts = posted();
    recorder().clear();
    // The calls stay recorded: the pending transfers among them are answered at the end.
    const std::size_t downloadsBefore = downloads().size();
    // Since the transfers are not cleared, an unchanged size is what shows that the second reading
    // asked for nothing.
    const std::size_t readsBefore = reads().size();

    // Comes after the regular reading on purpose: the test then shows what happens to records that
    // already exist, not just that no new ones appear.
    becomeBlackAccount();
    receive(c.key, c.text.c_str());
    EXPECT_EQ(lobby_data_test::describeLobbyInfo(lobby()), c.recordsWhenBlack);
    if (c.filtered) {
        EXPECT_EQ(posted(), std::vector<std::string>{});
        EXPECT_EQ(downloads().size(), downloadsBefore);
        EXPECT_EQ(reads().size(), readsBefore);
    } else {
        // An unfiltered key must post the same for both kinds of account.
        EXPECT_EQ(posted(), regularPosts);
    }
}

// An empty text has two outcomes. For most filtered keys the earlier record is emptied, while the
// center number stays 4 and the notice list keeps its one entry, where an unfiltered second
// reading would have made it two.
INSTANTIATE_TEST_SUITE_P(
    Keys, LobbyInfoBlackAccount,
    testing::Values(
        FilterCase{"OnlineNumber", 28, "[12]", false, {"online 12"}},
        FilterCase{"LoadingBanner", 29, R"(["lb7","http://ads/lb7.png"])", true, {}},
        FilterCase{"StripBannersEmptied", 30, R"([["http://b/1.png","http://go/1"]])", true, {}},
        FilterCase{"BigBanner", 31, R"(["bb4","http://b/bb4.png",3,"http://go"])", true, {}},
        FilterCase{"Announce", 32, R"([[1,"T","C","a-1"],2,"u","b",0,1])", true, {}},
        FilterCase{"UpgradeGift", 34, R"([0,"12","13","a","b"])", true, {}},
        FilterCase{"Coupon", 35, "[1]", false, {}},
        FilterCase{"CenterMessageNumberKept", 36, "[4]", true, {"center 4"}},
        FilterCase{
            "NoticesKeptNoneAdded", 37, R"(["n1","T","C"])", true, {"notice serial=n1 title=T content=C"}},
        FilterCase{"EventTip", 39, R"({"accomplish":1,"new_event":1,"show":1,"item":0})", false, {}},
        FilterCase{"BackAds", 40, R"([{"id":"ad07","pic":"http://a/7.png","type":7,"link":""}])", true, {}},
        FilterCase{"DailyAward", 43, "{}", false, {}},
        FilterCase{"Marquee", 152, R"({"msg":"hi"})", false, {}}),
    lobby_data_test::caseName<FilterCase>);

TEST_F(LobbyDataFixture, ABlackAccountsPushPlanTakesBackThePlantedOnesAndPlantsNone)
{
    receive(38, R"([{"time":60,"message":"Come back","serial":"p1"}])");
    host().clearCalls();
    becomeBlackAccount();
    // Works like an empty plan: p1 from the stored list is taken back, p2 is neither added nor
    // stored, and the list ends as [].
    receive(38, R"([{"time":60,"message":"Come back","serial":"p2"}])");
    EXPECT_EQ(pushRequests(), std::vector<std::string>{"remove p1"});
    EXPECT_EQ(defaults().getStringForKey("PlantSerialJson"), "[]");
}

TEST_F(LobbyDataFixture, ABlackAccountIsNeverAskedForARating)
{
    lobby().setIsNeedToShowRating(true);
    becomeBlackAccount();
    lobby().needToShowRating();
    EXPECT_EQ(ratingDialogs(), 0);
    // The wish is held back, not used up: the flag is cleared when the dialog opens, and here it
    // did not.
    EXPECT_TRUE(lobby().getIsNeedToShowRating());
}

} // namespace
