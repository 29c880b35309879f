// The lobby data's remembered counters, picture files and downloads, its batch of requests and its reset.
#include "data/LobbyDataTestSupport.h"

#include "support/CaseNames.h"

#include "toolkit/MemoryFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using lobby_data_test::LobbyDataFixture;
using test_support::PrintTo;

// Ten bytes that stand in for a finished read. The strip banner test expects them to be recognised
// as Png and to give a length of 10, so the two zeros at the end count too.
const std::vector<std::uint8_t> kPngBytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0};

// ---- Counters and plans kept in the user defaults ------------------------------

TEST_F(LobbyDataFixture, AnAnnouncementOpensByItselfOnlyTheFirstTime)
{
    // The fourth element of the inner array, a-17, is the announcement's id, and the flag in the
    // user defaults is stored under Announce_ followed by it.
    const char* const message = R"([[1,"T","C","a-17"],2,"u","b",0,1])";
    receive(32, message);
    EXPECT_EQ(posted(), std::vector<std::string>{R"(GetAnnounceDone "1")"});
    EXPECT_EQ(defaults().getIntegerForKey("Announce_a-17"), 1);
    // Drops the first post, so that the next comparison sees what the second message alone causes.
    recorder().clear();

    receive(32, message);
    // The flag is found this time, so the post goes out without its "1". The flag stays 1 and is
    // not counted up, and the record is still made.
    EXPECT_EQ(posted(), std::vector<std::string>{"GetAnnounceDone"});
    EXPECT_EQ(defaults().getIntegerForKey("Announce_a-17"), 1);
    ASSERT_NE(lobby().getAnnounceParam(), nullptr);
}

// The key joins account and level, so two messages for level 12 bring its counter to 2, while the
// message for level 13 starts a counter of its own at 1 and leaves the other alone.
TEST_F(LobbyDataFixture, TheGiftOfOneLevelIsCountedPerAccount)
{
    receive(34, R"([0,"12","13","a","b"])");
    EXPECT_EQ(defaults().getIntegerForKey("alice01@an,12"), 1);
    receive(34, R"([0,"12","13","a","b"])");
    EXPECT_EQ(defaults().getIntegerForKey("alice01@an,12"), 2);
    receive(34, R"([0,"13","14","a","b"])");
    EXPECT_EQ(defaults().getIntegerForKey("alice01@an,12"), 2);
    EXPECT_EQ(defaults().getIntegerForKey("alice01@an,13"), 1);
}

TEST_F(LobbyDataFixture, TheDefaultLoadingAdIsShownWhenTheServerHasNone)
{
    // Starts from false, and the check below also falls back to false, so a true can only have
    // been stored by the message.
    defaults().setBoolForKey("IsShowDefaultLodingAD", false);
    receive(29, R"(["0",""])");
    EXPECT_TRUE(defaults().getBoolForKey("IsShowDefaultLodingAD", false));
    EXPECT_EQ(downloads(), std::vector<std::string>{});
}

TEST_F(LobbyDataFixture, ALoadingBannerTheDeviceKnowsIsNotFetchedAgain)
{
    // The remembered serial equals the one in the message, which is what suppresses the download.
    // The banner still gets its record.
    defaults().setStringForKey("loadingBannerSerial", "lb7");
    receive(29, R"(["lb7","http://ads/lb7.png"])");
    EXPECT_EQ(downloads(), std::vector<std::string>{});
    EXPECT_EQ(lobby().getBannerAtLoadingArray()->count(), 1U);
}

TEST_F(LobbyDataFixture, ANewLoadingBannerWhoseFileIsThereShowsItAndFetchesItAgain)
{
    defaults().setBoolForKey("IsShowDefaultLodingAD", true);
    // The file name is loadingbanner_ plus the serial. No serial is remembered here, so the
    // download is asked for although the file exists, while the flag for the default picture is
    // cleared at once without waiting for that download.
    putFile("loadingbanner_lb8.png");
    receive(29, R"(["lb8","http://ads/lb8.png"])");
    EXPECT_FALSE(defaults().getBoolForKey("IsShowDefaultLodingAD", true));
    EXPECT_EQ(downloadPaths(), std::vector<std::string>{writablePath() + "loadingbanner_lb8.png"});
}

TEST_F(LobbyDataFixture, APushPlanReplacesThePlantedOneEvenWhenItIsEmpty)
{
    // Four entries, of which one is planted: the second has an empty message, the third has no
    // message and an empty serial, and the fourth is not an object.
    receive(38, R"([{"time":3600,"message":"Come back","serial":"p1","background_img":"bg","big_img":"big",)"
                R"("sound":"snd"},{"time":60,"message":"","serial":"p2"},{"serial":""},"x"])");
    // The serial is taken back before it is added. The stored list is wider than what was planted:
    // it also holds p2 and the empty serial, because it records the serial of each object in the
    // plan.
    EXPECT_EQ(pushRequests(), (std::vector<std::string>{"remove p1", "add 3600 [Come back|p1|bg|big|snd]"}));
    EXPECT_EQ(defaults().getStringForKey("PlantSerialJson"), R"(["p1","p2",""])");
    host().clearCalls();

    // The removal works from the stored list ["p1","p2",""], so p2 is taken back although it was
    // not planted, and the empty serial is passed over. The list is then overwritten with an empty
    // one.
    receive(38, "[]");
    EXPECT_EQ(pushRequests(), (std::vector<std::string>{"remove p1", "remove p2"}));
    EXPECT_EQ(defaults().getStringForKey("PlantSerialJson"), "[]");
}

TEST_F(LobbyDataFixture, APlantedListThatDoesNotParseTakesNothingBack)
{
    // Nothing can be read from this text, so no removal is asked for. It is still replaced by [],
    // which gives the next plan a list that parses.
    defaults().setStringForKey("PlantSerialJson", "{not a list");
    receive(38, "[]");
    EXPECT_EQ(pushRequests(), std::vector<std::string>{});
    EXPECT_EQ(defaults().getStringForKey("PlantSerialJson"), "[]");
}

TEST_F(LobbyDataFixture, NoticesAccumulate)
{
    // Key 37 appends to what is there, unlike the banner keys 30 and 40, which start their lists
    // afresh.
    receive(37, R"(["n1","A","a"])");
    receive(37, R"(["n2","B","b"])");
    EXPECT_EQ(lobby_data_test::describeLobbyInfo(lobby()),
              (std::vector<std::string>{"notice serial=n1 title=A content=a",
                                        "notice serial=n2 title=B content=b"}));
}

TEST_F(LobbyDataFixture, EachBannerMessageReplacesItsList)
{
    // The second message is shorter than the first, so an entry left over from the first would
    // show up in the records.
    receive(30, R"([["http://b/1.png","l1"],["http://b/2.png","l2"]])");
    receive(30, R"([["http://b/3.png","l3"]])");
    receive(40, R"([{"id":"a1"},{"id":"a2"}])");
    receive(40, R"([{"id":"a3"}])");
    EXPECT_EQ(lobby_data_test::describeLobbyInfo(lobby()),
              (std::vector<std::string>{"strip serial= url=http://b/3.png link=l3 type=0",
                                        "backad serial=a3 url= link= type=0 backad", "backad count 1"}));
}

// ---- Picture files -------------------------------------------------------------

TEST_F(LobbyDataFixture, ABigBannerWhoseFileIsThereIsAnnouncedAtOnce)
{
    // The file is named bigbanner_ plus the serial. When it exists, the post that otherwise
    // follows a finished download is sent while the message is read.
    putFile("bigbanner_bb4.png");
    receive(31, R"(["bb4","http://b/bb4.png",3])");
    EXPECT_EQ(posted(), std::vector<std::string>{"NotifyBigBannerDone"});
    EXPECT_EQ(downloads(), std::vector<std::string>{});
}

TEST_F(LobbyDataFixture, AnExitAdWhoseFileIsThereIsNotFetched)
{
    // The check is made for each ad separately: ad07 has its file and is skipped, ad08 has none
    // and is fetched.
    putFile("backadbanner_ad07.png");
    receive(40, R"([{"id":"ad07","pic":"http://a/7.png"},{"id":"ad08","pic":"http://a/8.png"}])");
    EXPECT_EQ(downloadPaths(), std::vector<std::string>{writablePath() + "backadbanner_ad08.png"});
}

TEST_F(LobbyDataFixture, AnEventTipWhosePictureIsThereHasIt)
{
    // Event pictures lie one level below the writable folder, so the folder is made before the
    // file is put there. Item 501 belongs to event/501.png.
    std::filesystem::create_directories(writablePath() + "event");
    putFile("event/501.png");
    receive(39, R"({"accomplish":3,"new_event":1,"show":1,"item":501})");
    EXPECT_EQ(posted(), std::vector<std::string>{
                            "NotifyUpdateEventTip event accomplish=3 new=1 show=1 item=501 have-image"});
    EXPECT_EQ(downloads(), std::vector<std::string>{});
}

/// A banner message, the file its picture goes to, and what the finished download posts.
struct DownloadCase {
    const char* name;
    SocketKey key;
    std::string text;
    // Relative to the writable folder; the test puts that folder in front.
    std::string file;
    // Empty for the exit ad and the loading banner, whose finished downloads post nothing.
    std::vector<std::string> postsOnSuccess;
};

class LobbyPictureDownloads : public LobbyDataFixture, public testing::WithParamInterface<DownloadCase> {};

TEST_P(LobbyPictureDownloads, GoToTheirFileAndAnnounceOnlySuccess)
{
    const DownloadCase& c = GetParam();
    receive(c.key, c.text.c_str());
    // Requires exactly one transfer, since the lines below answer it by its index.
    ASSERT_EQ(downloadPaths(), std::vector<std::string>{writablePath() + c.file});
    recorder().clear();
    completeDownload(0, false);
    EXPECT_EQ(posted(), std::vector<std::string>{});

    // A failed download is not remembered as done: the same message asks for the picture again.
    // The first transfer stays in the recorded list, so the new one has index 1.
    receive(c.key, c.text.c_str());
    // Cleared after the message and before the answer, because the event message posts
    // NotifyUpdateEventTip by itself and that would mix with the post of the download.
    recorder().clear();
    completeDownload(1, true);
    EXPECT_EQ(posted(), c.postsOnSuccess);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LobbyPictureDownloads,
    testing::Values(
        DownloadCase{
            "BigBanner", 31, R"(["bb4","http://b/bb4.png",3])", "bigbanner_bb4.png", {"NotifyBigBannerDone"}},
        DownloadCase{"ExitAd", 40, R"([{"id":"ad07","pic":"http://a/7.png"}])", "backadbanner_ad07.png", {}},
        DownloadCase{"LoadingBanner", 29, R"(["lb7","http://ads/lb7.png"])", "loadingbanner_lb7.png", {}},
        DownloadCase{"EventPicture",
                     39,
                     R"({"accomplish":3,"new_event":1,"show":1,"item":501})",
                     "event/501.png",
                     {"NotifyDownloadEventImageDone event accomplish=3 new=1 "
                      "show=1 item=501 have-image"}}),
    lobby_data_test::caseName<DownloadCase>);

TEST_F(LobbyDataFixture, AFinishedLoadingBannerLetsTheLoadingScreenShowIt)
{
    defaults().setBoolForKey("IsShowDefaultLodingAD", true);
    receive(29, R"(["lb7","http://ads/lb7.png"])");
    // A failed transfer must leave the flag set, so that the loading screen still has the default
    // picture. The successful one further down clears it.
    completeDownload(0, false);
    EXPECT_TRUE(defaults().getBoolForKey("IsShowDefaultLodingAD", false));
    receive(29, R"(["lb7","http://ads/lb7.png"])");
    completeDownload(1, true);
    EXPECT_FALSE(defaults().getBoolForKey("IsShowDefaultLodingAD", true));
}

TEST_F(LobbyDataFixture, AStripBannersPictureIsKeptInMemory)
{
    receive(30, R"([["http://b/1.png","l1"],["http://b/2.png","l2"]])");
    completeRead(0, kPngBytes);
    // An empty result stands for a picture that could not be read. It still posts BannerImageDone,
    // but its banner keeps a null image, so whoever handles the post has to check for that.
    completeRead(1, {});
    EXPECT_EQ(posted(), (std::vector<std::string>{"BannerImageDone", "BannerImageDone"}));
    const engine::RefArray* banners = lobby().getBannerArray();
    const MemoryFile* first = banners->objectAtIndexAs<LobbyBannerParam>(0)->getImage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getFileType(), ImageFileType::Png);
    EXPECT_EQ(first->getFileLength(), kPngBytes.size());
    EXPECT_EQ(banners->objectAtIndexAs<LobbyBannerParam>(1)->getImage(), nullptr);
}

TEST_F(LobbyDataFixture, ABigBannerReadIntoMemoryAnnouncesItsOwnName)
{
    engine::RefPtr<LobbyBannerParam> banner(LobbyBannerParam::create());
    banner->setIsBigBanner(true);
    // With null data and a length of zero the post is sent all the same; the big banner flag only
    // selects its name.
    banner->notifyFileReadDone(nullptr, 0, nullptr);
    EXPECT_EQ(posted(), std::vector<std::string>{"BigBannerImageDone"});
}

// ---- Operations ----------------------------------------------------------------

TEST_F(LobbyDataFixture, TheLobbyAsksForEverythingInOneBatch)
{
    lobby().startGetLobbyCommand();
    // Vectors compare element by element, so the order of the eleven commands is fixed here as
    // well as their presence. A new command has to be added at its place.
    EXPECT_EQ(sent(), (std::vector<std::string>{"moods_backpack", "act_moods_backpack", "lobby_loading_ad",
                                                "lobby_banner", "show_coupon_info", "lobby_bigbanner",
                                                "action_list", "invite_me", "plant_push_notify",
                                                "lobby_logout_ad", "lobby_announce_new"}));
}

TEST_F(LobbyDataFixture, TheRatingIsAskedForOnceWhenWanted)
{
    lobby().needToShowRating();
    EXPECT_EQ(ratingDialogs(), 0);
    lobby().setIsNeedToShowRating(true);
    lobby().needToShowRating();
    // The call before has cleared the wish when it opened the dialog, so this one does nothing and
    // the count stays at 1.
    lobby().needToShowRating();
    EXPECT_EQ(ratingDialogs(), 1);
    EXPECT_FALSE(lobby().getIsNeedToShowRating());
}

TEST_F(LobbyDataFixture, LeavingTheLobbyResetsTheLobbysOwnPromotionsAndTheShop)
{
    // Fills the lists and records first, so that the reset has something to remove or to keep.
    receive(29, R"(["lb7","http://ads/lb7.png"])");
    receive(30, R"([["http://b/1.png","l1"]])");
    receive(31, R"(["bb4","http://b/bb4.png",3])");
    receive(32, R"([[1,"T","C","a-1"],2,"u","b",0,1])");
    receive(34, R"([0,"12","13","a","b"])");
    receive(37, R"(["n1","A","a"])");
    receive(40, R"([{"id":"ad07"}])");
    ShopData* shop = GameGlobal::dataModal->shopData();
    shop->processKeyValue(ShopData::kMallListKey, R"([{"mallid":"M20031"}])");
    // Without this the later check for false could pass on a shop that had never received its
    // list.
    ASSERT_TRUE(shop->getGetShopItemDone());

    lobby().resetAllValue();
    // Loading banners and exit ads survive the reset. The strip, the big banner, the announcement,
    // the gift and the notice are gone.
    EXPECT_EQ(lobby_data_test::describeLobbyInfo(lobby()),
              (std::vector<std::string>{"loading serial=lb7 url=http://ads/lb7.png link= type=0 loading",
                                        "backad serial=ad07 url= link= type=0 backad", "backad count 1"}));
    EXPECT_FALSE(shop->getGetShopItemDone()) << "the mall list is asked for again in the next lobby";
    EXPECT_TRUE(shop->getShopItemArrayByType(shop_type::kMall)->empty());
}

TEST_F(LobbyDataFixture, ThePageToOpenIsWhatWasLastSet)
{
    EXPECT_EQ(lobby().getToLobbyOpenPage(), 0);
    lobby().setToLobbyOpenPage(4);
    EXPECT_EQ(lobby().getToLobbyOpenPage(), 4);
}

} // namespace
