// Item and achievement icons: the local file, the download, its answer, and hostile ids.
// Both records fetch their icons the same way; each case runs for both.
#include "data/GameDataTestSupport.h"

#include "engine/platform/FileUtils.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/ShopPicDownloadParam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using game_data_test::GameDataFixture;

// Runs the same icon scenarios against GameItemParam and GameAchieveParam. A test gives a record
// an icon id, calls goGetImage, and looks at the picture flag, the downloads asked of the host and
// the posts. Nothing arrives by itself: completeDownload plays the host's answer, and only a
// successful one sets the flag and posts the record's own notification. A last plain test covers
// the initial state of an item.
template <class Record> struct IconTraits;
// The general template has no body, so a record type added to the list without its own
// notification name fails to compile.
template <> struct IconTraits<GameItemParam> {
    static constexpr const char* kArrived = "NotifyGiftItemPicDownloadDone";
};
template <> struct IconTraits<GameAchieveParam> {
    static constexpr const char* kArrived = "NotifyGameAchievePicDownloadDone";
};

template <class Record> class IconDownload : public GameDataFixture {
protected:
    void SetUp() override
    {
        GameDataFixture::SetUp();
        // Has to match the folder written out in localIcon, or files placed by a test would not be
        // where the record looks.
        CodeUtility::s_szResourceFolder = "HD";
    }

    // The returned pointer holds a reference of its own, so the record outlives the wait for the
    // host's answer.
    engine::RefPtr<Record> make(const char* icon)
    {
        engine::RefPtr<Record> record(Record::create());
        record->setIcon(icon);
        return record;
    }
    void writeFile(const std::string& path, const std::string& content)
    {
        // An output stream does not create folders; without this the file would silently not be
        // written.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    std::string localIcon(const char* id) { return writablePath() + "shop/HD/" + id + ".png"; }
};

using Records = testing::Types<GameItemParam, GameAchieveParam>;
TYPED_TEST_SUITE(IconDownload, Records);

TYPED_TEST(IconDownload, AMissingIconIsDownloadedIntoTheShopFolderOfTheProfile)
{
    auto record = this->make("C-100");
    record->goGetImage();
    EXPECT_FALSE(record->getHavePic());
    // Stops the test here on a wrong count, because the next lines index the first download.
    ASSERT_EQ(this->downloads().size(), 1u);
    EXPECT_EQ(this->downloads()[0], ShopPicDownloadParam::remoteUrlFor("C-100"));
    EXPECT_TRUE(this->downloads()[0].ends_with("HD/C-100.png"));
    EXPECT_EQ(this->downloadPaths()[0], this->localIcon("C-100"));
    EXPECT_TRUE(this->posts().empty());

    this->completeDownload(0, true);
    EXPECT_TRUE(record->getHavePic());
    EXPECT_EQ(this->posts(), std::vector<std::string>{IconTraits<TypeParam>::kArrived});
}

TYPED_TEST(IconDownload, AFailedDownloadPostsNothingAndTheNextAskTriesAgain)
{
    auto record = this->make("C-100");
    record->goGetImage();
    this->completeDownload(0, false);
    EXPECT_FALSE(record->getHavePic());
    EXPECT_TRUE(this->posts().empty());
    record->goGetImage();
    EXPECT_EQ(this->downloads().size(), 2u);
    // The retry is a separate request with index 1. Index 0 is already answered, and
    // completeDownload ignores a second answer to it.
    this->completeDownload(1, true);
    EXPECT_TRUE(record->getHavePic());
}

TYPED_TEST(IconDownload, AnIconOnTheDeviceNeedsNoDownload)
{
    this->writeFile(this->localIcon("C-7"), "png bytes");
    auto record = this->make("C-7");
    record->goGetImage();
    EXPECT_TRUE(record->getHavePic());
    EXPECT_TRUE(this->downloads().empty());
    EXPECT_TRUE(this->posts().empty()) << "nothing is announced for a picture that was already there";
}

TYPED_TEST(IconDownload, AnEmptyFileCountsAsMissing)
{
    this->writeFile(this->localIcon("C-7"), "");
    auto record = this->make("C-7");
    record->goGetImage();
    EXPECT_FALSE(record->getHavePic());
    EXPECT_EQ(this->downloads().size(), 1u);
}

TYPED_TEST(IconDownload, AskingTwiceWhileTheDownloadRunsStartsTwoDownloadsToTheSameFile)
{
    auto record = this->make("C-100");
    record->goGetImage();
    record->goGetImage();
    ASSERT_EQ(this->downloadPaths().size(), 2u);
    EXPECT_EQ(this->downloadPaths()[0], this->downloadPaths()[1]);
    // Each request gets its own answer, although both write to the same path.
    this->completeDownload(0, true);
    this->completeDownload(1, true);
}

TYPED_TEST(IconDownload, HostileIdsAreNeverLookedUpNorDownloaded)
{
    // A file where "../../x" would lead from the shop folder: it must not be found.
    this->writeFile(this->writablePath() + "x.png", "png bytes");
    // Covers both kinds of separator, a leading dot, the parent folder itself and control
    // characters: 0x01 inside the id and 0x7F at its end.
    for (const char* id : {"../../x", "a/b", "a\\b", ".hidden", "..", "x\x01y", "x\x7F"}) {
        auto record = this->make(id);
        record->goGetImage();
        EXPECT_FALSE(record->getHavePic()) << id;
    }
    EXPECT_TRUE(this->downloads().empty());
    EXPECT_TRUE(this->posts().empty()) << "a picture that cannot be had ends like a failed download";
}

TEST(GameItemParamTest, StartsWithoutSeatsIconOrPicture)
{
    engine::RefPtr<GameItemParam> item(GameItemParam::create());
    EXPECT_EQ(item->getNum(), -1);
    EXPECT_EQ(item->getNum2(), -1);
    EXPECT_STREQ(item->getIcon(), "");
    EXPECT_FALSE(item->getHavePic());
    EXPECT_FALSE(item->getNotWearOn());
    // Null is taken as an empty id, so getIcon still returns a readable string.
    item->setIcon(nullptr);
    EXPECT_STREQ(item->getIcon(), "");
}

} // namespace
