// The lobby data's messages: each key's records and posts, the black-account filter, and the edges of each.
#include "data/LobbyDataTestSupport.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lobby_data_test::LobbyDataFixture;
using test_support::PrintTo;

/// A message, the lobby data's records after it, what it posted and what it asked of the host.
struct LobbyMessageCase {
    const char* name;
    // Selects the reader. Key 41 is in the table as one this object does not handle, so it must
    // leave no trace.
    SocketKey key;
    // Length matters for many keys: a loading banner needs two elements, a big banner or notice
    // three, an upgrade gift five and an event tip four members. A shorter message is ignored as a
    // whole.
    std::string text;
    // Lines from describeLobbyInfo, which leaves out what is unset: an online number of -5 gives
    // no line at all, although its post is still sent.
    std::vector<std::string> records;
    // Each post is one string, its name followed by its argument. The event tip and the marquee
    // appear only here, since they leave no line in the records.
    std::vector<std::string> posts;
    // Pictures that go to a file. The default lets a row leave this out, and leaving it out is a
    // check too: the test then expects no download.
    std::vector<std::string> downloads = {};
    // Pictures that go into memory, used by the strip banners of key 30. It comes last, so a row
    // with reads has to spell out its empty downloads.
    std::vector<std::string> reads = {};
};

// Takes its parameter through WithParamInterface, since the fixture already supplies the
// testing::Test base.
class LobbyInfoMessages : public LobbyDataFixture, public testing::WithParamInterface<LobbyMessageCase> {};

TEST_P(LobbyInfoMessages, FillTheirRecordsAndPost)
{
    const LobbyMessageCase& c = GetParam();
    // One message on a fresh fixture, so the four comparisons below describe that message alone.
    receive(c.key, c.text.c_str());
    EXPECT_EQ(lobby_data_test::describeLobbyInfo(lobby()), c.records);
    EXPECT_EQ(posted(), c.posts);
    // Compared even for rows that name no download, so an unexpected request fails the test.
    EXPECT_EQ(downloads(), c.downloads);
    EXPECT_EQ(reads(), c.reads);
}

// The front part of an event picture's address; the item number and .png follow, so item 501 ends
// in goods/501.png. It has to match the address the lobby data builds.
const char* const kGoods = "https://assets.example.invalid/goods/";

// Some rows hold less obvious rules. Of four strip entries, the one with a single element and the
// plain string are dropped, and the number 7 is read as the link "7". The exit ads skip the
// element 5, yet their count line says 3, the length of the message. An announcement opens by
// itself only if its last element is 1, but a first one carries "1" in its post either way.
// Marquee text is URL-decoded, Big+win%21 becoming Big win!, and its colours are held to 0 to 255,
// so 300, -4 and "128" give 255, 0 and 128.
INSTANTIATE_TEST_SUITE_P(
    Keys, LobbyInfoMessages,
    testing::Values(
        LobbyMessageCase{"OnlineNumber", 28, "[1234]", {"online 1234"}, {"GetOnlineNumberDone"}},
        LobbyMessageCase{"OnlineNumberAboveTheSigned32BitRange",
                         28,
                         "[3000000000]",
                         {"online 3000000000"},
                         {"GetOnlineNumberDone"}},
        LobbyMessageCase{"OnlineNumberNegativeIsNone", 28, "[-5]", {}, {"GetOnlineNumberDone"}},
        LobbyMessageCase{"OnlineNumberEmptyArrayIgnored", 28, "[]", {}, {}},
        LobbyMessageCase{"LoadingBannerNewSerialDownloads",
                         29,
                         R"(["lb7","http://ads/lb7.png"])",
                         {"loading serial=lb7 url=http://ads/lb7.png link= type=0 loading"},
                         {},
                         {"http://ads/lb7.png"}},
        LobbyMessageCase{"LoadingBannerDefaultDownloadsNothing",
                         29,
                         R"(["0",""])",
                         {"loading serial=0 url= link= type=0 loading"},
                         {}},
        LobbyMessageCase{"LoadingBannerOneElementIgnored", 29, R"(["lb7"])", {}, {}},
        LobbyMessageCase{"StripBannersReadIntoMemory",
                         30,
                         R"([["http://b/1.png","http://go/1"],["http://b/2.png"],"x",["http://b/3.png",7]])",
                         {"strip serial= url=http://b/1.png link=http://go/1 type=0",
                          "strip serial= url=http://b/3.png link=7 type=0"},
                         {},
                         {},
                         {"http://b/1.png", "http://b/3.png"}},
        LobbyMessageCase{"StripBannerWithoutPictureAsksNothing",
                         30,
                         R"([["","http://go/1"]])",
                         {"strip serial= url= link=http://go/1 type=0"},
                         {}},
        LobbyMessageCase{"BigBannerDownloads",
                         31,
                         R"(["bb4","http://b/bb4.png",3,"http://go"])",
                         {"big serial=bb4 url=http://b/bb4.png link=http://go type=3 big"},
                         {},
                         {"http://b/bb4.png"}},
        LobbyMessageCase{
            "BigBannerWithoutLink", 31, R"(["bb4","",6])", {"big serial=bb4 url= link= type=6 big"}, {}},
        LobbyMessageCase{"BigBannerTwoElementsIgnored", 31, R"(["bb4","http://b/bb4.png"])", {}, {}},
        LobbyMessageCase{"AnnounceFirstTime",
                         32,
                         R"([[9000000000,"News","Hello","a-17"],2,"http://x","Go",0,1])",
                         {"announce number=9000000000 title=News content=Hello id=a-17 type=2 url=http://x "
                          "button=Go auto"},
                         {R"(GetAnnounceDone "1")"}},
        LobbyMessageCase{"AnnounceAutoShowOnlyForOne",
                         32,
                         R"([[1,"T","C","a-2"],0,"","",0,2])",
                         {"announce number=1 title=T content=C id=a-2 type=0 url= button="},
                         {R"(GetAnnounceDone "1")"}},
        LobbyMessageCase{"AnnounceHeadOfThreeMakesNothing", 32, R"([[1,"T","C"],2,"u","b",0,1])", {}, {}},
        LobbyMessageCase{"AnnounceHeadNotAnArray", 32, R"(["x",2])", {}, {}},
        LobbyMessageCase{"UpgradeGift",
                         34,
                         R"([0,"12","13","500 chips","1000 chips"])",
                         {"gift level=12 next=13 now=500 chips nextgift=1000 chips key=alice01@an,12"},
                         {"GetUpgradeGiftDone"}},
        LobbyMessageCase{"UpgradeGiftFourElementsIgnored", 34, R"([0,"12","13","500"])", {}, {}},
        LobbyMessageCase{"CouponWanted", 35, "[2]", {}, {"NotifyNeedShowCoupon"}},
        LobbyMessageCase{"CouponNone", 35, "[0]", {}, {}},
        LobbyMessageCase{"CenterMessageNumber", 36, "[4]", {"center 4"}, {"GetCenterMessageNumber"}},
        LobbyMessageCase{"LobbyNotice",
                         37,
                         R"(["n-3301","Title","Body"])",
                         {"notice serial=n-3301 title=Title content=Body"},
                         {"NotifyLobbyNotifyDone"}},
        LobbyMessageCase{"LobbyNoticeTwoElementsIgnored", 37, R"(["n-3301","Title"])", {}, {}},
        LobbyMessageCase{"EventTipDownloadsItsPicture",
                         39,
                         R"({"accomplish":3,"new_event":1,"show":1,"item":501})",
                         {},
                         {"NotifyUpdateEventTip event accomplish=3 new=1 show=1 item=501 no-image"},
                         {std::string(kGoods) + "501.png"}},
        LobbyMessageCase{"EventTipOfNoItemDownloadsNothing",
                         39,
                         R"({"accomplish":0,"new_event":0,"show":0,"item":0})",
                         {},
                         {"NotifyUpdateEventTip event accomplish=0 new=0 show=0 item=0 no-image"}},
        LobbyMessageCase{
            "EventTipOfThreeMembersIgnored", 39, R"({"accomplish":3,"new_event":1,"item":501})", {}, {}},
        LobbyMessageCase{
            "BackAds",
            40,
            R"([{"id":"ad07","pic":"http://a/7.png","type":7,"link":"http://go"},5,{"id":"ad08"}])",
            {"backad serial=ad07 url=http://a/7.png link=http://go type=7 backad",
             "backad serial=ad08 url= link= type=0 backad", "backad count 3"},
            {},
            {"http://a/7.png"}},
        LobbyMessageCase{
            "DailyAwardPostsTheWholeText", 43, R"({"code":1})", {}, {R"(NotifyGetDailyAward "{"code":1}")"}},
        LobbyMessageCase{"DailyAwardOfAnyText", 43, "not json", {}, {R"(NotifyGetDailyAward "not json")"}},
        LobbyMessageCase{"Marquee",
                         152,
                         R"({"msg":"Big+win%21","R":255,"G":200,"B":0})",
                         {},
                         {R"(NotifyLobbyPattiCast marquee "Big win!" 255,200,0)"}},
        LobbyMessageCase{"MarqueeColourDefaultsToBlack",
                         152,
                         R"({"msg":"hi"})",
                         {},
                         {R"(NotifyLobbyPattiCast marquee "hi" 0,0,0)"}},
        LobbyMessageCase{"MarqueeColourHeldToTheByte",
                         152,
                         R"({"msg":"hi","R":300,"G":-4,"B":"128"})",
                         {},
                         {R"(NotifyLobbyPattiCast marquee "hi" 255,0,128)"}},
        LobbyMessageCase{"MarqueeEmptyTextPostsNothing", 152, R"({"msg":"","R":1})", {}, {}},
        LobbyMessageCase{"KeyOfAnotherObjectIgnored", 41, R"({"show":"lobby_action"})", {}, {}}),
    lobby_data_test::caseName<LobbyMessageCase>);

} // namespace
