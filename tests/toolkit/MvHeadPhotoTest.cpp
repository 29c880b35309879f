// The head photo: shop pictures, cached and downloaded photos, the accessory, the spinner and lifetimes.
#include "ToolkitWidgetFixture.h"

#include "DownloadTestSupport.h"

#include "toolkit/MvHeadPhoto.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/MvDownloader.h"
#include "toolkit/MvLoadingSprite.h"
#include "toolkit/ShopPicDownloadManage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using download_test::fileBytes;
using download_test::httpFixture;
using download_test::Transfer;
using download_test::TransferDesk;

// These sizes fix the scales the tests expect: an 8 x 8 shop picture in a 32 x 32 photo gives 32 /
// 8 = 4, a 4 x 4 one gives 32 / 4 = 8, and a 4 x 4 accessory gives 14 / 4 = 3.5.
constexpr engine::Size kPhotoSize{32, 32};
constexpr engine::Size kItemSize{14, 14};
// The address is not contacted; it goes out as a host call and the desk supplies the answer, so
// the bytes need not match its extension.
constexpr const char* kPhotoUrl = "https://photos.example.invalid/p.png";

// Reports its own destruction through a flag the test owns. The flag must outlive the downloader,
// because the destructor writes through the reference.
class WatchedPhotoDownloader : public MvDownloader {
public:
    explicit WatchedPhotoDownloader(bool& destroyed) : destroyed_(destroyed) {}
    ~WatchedPhotoDownloader() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

class MvHeadPhotoTest : public toolkit_test::ToolkitWidgetFixture {
protected:
    // The resource folder name is set before the data modal is created, and the shop folder and
    // search paths use that same "SD". The placeholder frame is registered before the photo
    // exists, so tests can recognise it by name. A failed ASSERT here makes gtest skip the test
    // body, while TearDown still runs.
    void SetUp() override
    {
        ToolkitWidgetFixture::SetUp();
        registerUsualHost();
        CodeUtility::s_szResourceFolder = "SD";
        GameGlobal::initDataModal(); // ShopData: the shop folder and the picture manager
        shopFolder = writablePath() + "shop/SD/";
        // The shop folder is on the search path, so a picture placed there can be found by its
        // bare name, such as "H-1.png".
        engine::FileUtils::getInstance()->setSearchPaths({shopFolder, "SD", ""});
        // The placeholder frame, 6 x 6 pixels.
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(
            engine::Image::createWithImageFile(httpFixture("photos/p1.png").string()), "placeholder");
        ASSERT_NE(texture, nullptr);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, {0, 0, 6, 6}), MvHeadPhoto::kPlaceholderFrame);
        photo = MvHeadPhoto::create();
        ASSERT_NE(photo, nullptr);
        scene->addChild(photo);
        frame();
    }
    // Open transfers are failed while the in-process host is still the backend, because the desk
    // finds them in that host's call record. This also ends the requests that several tests leave
    // unanswered on purpose.
    void TearDown() override
    {
        desk.failEverything();
        ToolkitWidgetFixture::TearDown();
    }

    /// A picture from the fixtures placed in the shop folder, as a download leaves it.
    void putShopPicture(const std::string& id, const char* fixture = "store/SD/H-1.png")
    {
        // copy_file neither creates directories nor overwrites: an id may be placed once per test,
        // and an id with a slash needs its subfolder made first.
        std::filesystem::copy_file(httpFixture(fixture), shopFolder + id + ".png");
    }
    /// Answers the outstanding shop download with a picture file.
    void deliverShopPicture(const char* fixture = "store/SD/H-1.png")
    {
        // single() reports a failure unless exactly one transfer is open, so this cannot be used
        // while two downloads are waiting.
        const Transfer download = desk.single();
        desk.answerWriteWithFile(download, fileBytes(httpFixture(fixture)));
    }

    bool spinning() const { return photo->getLoadingSprite()->isVisible(); }
    // Names what is on show: the sprite frame's name if it has one, otherwise the texture's name.
    // The bracketed results stand for no sprite and no texture, so a comparison fails readably
    // instead of dereferencing null.
    std::string photoName() const
    {
        const engine::Sprite* sprite = photo->getPhotoSprite();
        if (!sprite) return "<none>";
        if (!sprite->displayFrameName().empty()) return sprite->displayFrameName();
        return sprite->getTexture() ? sprite->getTexture()->getName() : "<no texture>";
    }
    // False both when no accessory sprite exists and when one exists but is hidden; the tests do
    // not tell these apart.
    bool accessoryShown() const { return photo->getItemSprite() && photo->getItemSprite()->isVisible(); }

    // Works on the global data modal, so it can be called only after SetUp has created it.
    static void setBlackAccount(bool black)
    {
        GameGlobal::dataModal->profileData()->getProfileParam()->setIsBlackAccount(black);
    }

    std::string shopFolder;
    // Not owned here: the scene holds the node. A test that removes it sets this to null, and from
    // then on must not call the helpers that read through it.
    MvHeadPhoto* photo = nullptr;
    TransferDesk desk;
};

// The spinner's order of 300 puts it above the photo sprite at 100 and the accessory at 200, the
// orders checked in later tests.
TEST_F(MvHeadPhotoTest, StartsWithAStoppedWhiteSpinnerAboveEverything)
{
    MvLoadingSprite* spinner = photo->getLoadingSprite();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_DOUBLE_EQ(spinner->getScale(), 0.56);
    EXPECT_EQ(spinner->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(spinner->getZOrder(), 300);
    EXPECT_TRUE(photo->isCascadeOpacityEnabled());
    EXPECT_TRUE(photo->isCascadeColorEnabled());
}

// ---- The photo from the shop ----

TEST_F(MvHeadPhotoTest, AShopPictureThatIsThereShowsAtOnceScaledWithThePhotoOpacity)
{
    putShopPicture("H-1"); // 8 x 8
    // The opacity is set before there is a shop picture to apply it to, so the refresh has to
    // carry it over to the sprite it shows.
    photo->setPhotoOpacity(128);
    photo->refreshPhotos(nullptr, "k", "", "H-1", "", kPhotoSize, kItemSize);

    EXPECT_EQ(photoName(), "H-1.png");
    const engine::Sprite* sprite = photo->getPhotoSprite();
    EXPECT_DOUBLE_EQ(sprite->getScaleX(), 4.0);
    EXPECT_DOUBLE_EQ(sprite->getScaleY(), 4.0);
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(sprite->getZOrder(), 100);
    EXPECT_FALSE(spinning());
    // The whole call record is empty, so the picture came from disk without any transfer being
    // requested.
    EXPECT_TRUE(host().calls().empty());
}

// The photo is not refreshed a second time: the arrival of the file alone has to swap the
// placeholder for the picture and stop the spinner.
TEST_F(MvHeadPhotoTest, AMissingShopPictureIsFetchedWithTheSpinnerRunningUntilItArrives)
{
    photo->refreshPhotos(nullptr, "k", "", "H-1", "", kPhotoSize, kItemSize);
    EXPECT_EQ(photoName(), MvHeadPhoto::kPlaceholderFrame);
    EXPECT_TRUE(spinning());
    EXPECT_EQ(desk.single().path, shopFolder + "H-1.png");

    frame();
    deliverShopPicture();

    EXPECT_EQ(photoName(), "H-1.png");
    EXPECT_FALSE(spinning());
    EXPECT_TRUE(ShopPicDownloadManage::getSharedObj()->getPendingCount() == 0);
}

TEST_F(MvHeadPhotoTest, AShopPictureThatNeverComesStopsTheSpinnerAfterTheThirdAttempt)
{
    photo->refreshPhotos(nullptr, "k", "", "H-404", "", kPhotoSize, kItemSize);
    // Each failed answer but the last leads to a new transfer, which the next single() picks up.
    // The spinner is checked before every answer, so it must survive the first two failures and
    // stop only after the third.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_TRUE(spinning()) << attempt;
        frame();
        desk.answerWrite(desk.single(), false);
    }
    EXPECT_FALSE(spinning());
    EXPECT_EQ(photoName(), MvHeadPhoto::kPlaceholderFrame);
    // all() counts answered transfers too, so 3 means no fourth request followed the final
    // failure.
    EXPECT_EQ(desk.all().size(), 3u) << "the node does not ask again on the notification";
}

TEST_F(MvHeadPhotoTest, AnotherPicturesArrivalLeavesTheOwnWaitRunning)
{
    photo->refreshPhotos(nullptr, "k", "", "H-404", "", kPhotoSize, kItemSize);
    ShopPicDownloadManage::goGetShopPic("H-1");
    frame();
    // outstanding() lists the oldest first, so back() is the H-1 request made second, while the
    // photo's own H-404 stays open until TearDown fails it.
    desk.answerWriteWithFile(desk.outstanding().back(), fileBytes(httpFixture("store/SD/H-1.png")));
    EXPECT_TRUE(spinning());
    EXPECT_EQ(photoName(), MvHeadPhoto::kPlaceholderFrame);
}

// The id is a std::string rather than a C string so that a case can hold an embedded NUL. The
// separate name is needed because gtest accepts only letters, digits and underscores in a test's
// name.
struct HostileCase {
    const char* name;
    std::string id;
};

class MvHeadPhotoHostileIds : public MvHeadPhotoTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(MvHeadPhotoHostileIds, AreNeitherLookedUpNorFetchedAndStopTheSpinner)
{
    // A file where a lookup that followed the name would find one.
    std::filesystem::create_directories(shopFolder + "a");
    putShopPicture("a/b");
    // The same id is passed as photo and as accessory, so each case exercises both paths whichever
    // prefix it carries.
    photo->refreshPhotos(nullptr, "k", "", GetParam().id, GetParam().id, kPhotoSize, kItemSize);

    EXPECT_TRUE(host().calls().empty());
    EXPECT_FALSE(spinning());
    EXPECT_EQ(photoName(), MvHeadPhoto::kPlaceholderFrame);
    EXPECT_FALSE(accessoryShown());
}

// The NUL case gives its length, 5, explicitly: 'H', '-', '1', NUL, 'x'. Without it the string
// would end at the NUL and become the valid id "H-1".
INSTANTIATE_TEST_SUITE_P(
    Ids, MvHeadPhotoHostileIds,
    ::testing::Values(HostileCase{"SlashH", "a/b"}, HostileCase{"DotDotC", "../C-x"},
                      HostileCase{"LeadingDotH", ".H-1"}, HostileCase{"BackslashH", "H-\\1"},
                      HostileCase{"ControlByteC", "C-\x01"}, HostileCase{"NulH", std::string("H-1\0x", 5)}),
    [](const ::testing::TestParamInfo<HostileCase>& test) { return std::string(test.param.name); });

// ---- The photo from the texture cache or a download ----

TEST_F(MvHeadPhotoTest, ACachedPhotoIsUsedWithoutAsking)
{
    // The cache key is "ProfileIcon_" followed by the player key given to refreshPhotos, here
    // "ann". A texture under that key is used even though a downloader and a URL are supplied.
    engine::TextureCache::getInstance()->addImage(
        engine::Image::createWithImageFile(httpFixture("store/SD/C-5.png").string()), "ProfileIcon_ann");
    engine::RefPtr<MvDownloader> downloader = MvDownloader::create();
    photo->refreshPhotos(downloader.get(), "ann", kPhotoUrl, "", "", kPhotoSize, kItemSize);

    EXPECT_EQ(photoName(), "ProfileIcon_ann");
    EXPECT_DOUBLE_EQ(photo->getPhotoSprite()->getScaleX(), 8.0);
    EXPECT_TRUE(host().calls().empty());
    EXPECT_FALSE(spinning());
}

// One answer to the read and what should come of it. With no expected size, the placeholder must
// stay and nothing may be cached, whether the read failed or delivered bytes that do not decode.
struct UploadCase {
    const char* name;
    std::optional<std::vector<std::uint8_t>> answer; ///< none: the read failed
    /// The texture's pixel size; none: the placeholder stays.
    std::optional<engine::Size> pixels;
};

class MvHeadPhotoUpload : public MvHeadPhotoTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(MvHeadPhotoUpload, AnIdleDownloaderIsStartedAndItsAnswerShown)
{
    const UploadCase& c = GetParam();
    engine::RefPtr<MvDownloader> downloader = MvDownloader::create();
    photo->refreshPhotos(downloader.get(), "bob", kPhotoUrl, "", "", kPhotoSize, kItemSize);
    EXPECT_TRUE(spinning());
    const Transfer read = desk.single();
    EXPECT_EQ(read.url, kPhotoUrl);
    // The photo registers itself as the downloader's notifier, which is how the answer below
    // reaches it.
    EXPECT_EQ(downloader->getNotifier(), photo);

    frame();
    // A null pointer makes the desk report a failed read, which differs from delivering bytes that
    // are not an image.
    desk.answerRead(read, c.answer ? &*c.answer : nullptr);

    EXPECT_FALSE(spinning());
    engine::Texture2D* cached = engine::TextureCache::getInstance()->textureForKey("ProfileIcon_bob");
    if (c.pixels) {
        EXPECT_EQ(photoName(), "ProfileIcon_bob");
        ASSERT_NE(cached, nullptr);
        EXPECT_EQ(cached->getContentSizeInPixels(), *c.pixels);
        // The sprite must share the cached texture itself, not hold a second upload of the same
        // picture.
        EXPECT_EQ(photo->getPhotoSprite()->getTexture(), cached);
        EXPECT_EQ(photo->getPhotoSprite()->getZOrder(), 100);
    } else {
        EXPECT_EQ(photoName(), MvHeadPhoto::kPlaceholderFrame);
        EXPECT_EQ(cached, nullptr);
    }
}

// The generator runs when gtest registers the tests, before any fixture is set up, so it may read
// fixture files but not fixture members. Two rows deliver files with a .jpg name, although every
// row is requested through the same .png address.
INSTANTIATE_TEST_SUITE_P(
    Answers, MvHeadPhotoUpload,
    ::testing::Values(UploadCase{"Png", fileBytes(httpFixture("photos/p1.png")), engine::Size{6, 6}},
                      UploadCase{"PngUnderAJpegName", fileBytes(httpFixture("photos/tagged-wrong.jpg")),
                                 engine::Size{3, 5}},
                      UploadCase{"Jpeg", fileBytes(httpFixture("photos/p2.jpg")), engine::Size{5, 3}},
                      UploadCase{"NotAnImage", std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a'},
                                 std::nullopt},
                      UploadCase{"Failed", std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<UploadCase>& test) { return std::string(test.param.name); });

TEST_F(MvHeadPhotoTest, APhotoTaggedWithTheWrongFormatStillDecodesByItsContent)
{
    engine::RefPtr<MvDownloader> downloader = MvDownloader::create();
    downloader->goGetImage("cy", kPhotoUrl);
    frame();
    const std::vector<std::uint8_t> png = fileBytes(httpFixture("photos/p1.png"));
    desk.answerRead(desk.single(), &png);
    // The tag is changed after the bytes have arrived and before the photo sees them. The refresh
    // then meets PNG bytes marked as JPEG and must still yield the 6 x 6 picture.
    downloader->getPhotoMemoryFile()->setFileType(ImageFileType::Jpeg);

    photo->refreshPhotos(downloader.get(), "cy", kPhotoUrl, "", "", kPhotoSize, kItemSize);

    EXPECT_EQ(photoName(), "ProfileIcon_cy");
    EXPECT_EQ(photo->getPhotoSprite()->getTexture()->getContentSizeInPixels(), (engine::Size{6, 6}));
    // The one transfer is the test's own goGetImage; the refresh uses the finished download
    // instead of asking again.
    EXPECT_EQ(desk.all().size(), 1u);
}

// The second refresh finds the same download under way. It must neither start another read nor
// take the waiting state for a finished one and stop the spinner.
TEST_F(MvHeadPhotoTest, ARefreshWhileTheDownloadIsOnItsWayKeepsTheSpinnerRunning)
{
    engine::RefPtr<MvDownloader> downloader = MvDownloader::create();
    photo->refreshPhotos(downloader.get(), "bob", kPhotoUrl, "", "", kPhotoSize, kItemSize);
    photo->refreshPhotos(downloader.get(), "bob", kPhotoUrl, "", "", kPhotoSize, kItemSize);
    EXPECT_TRUE(spinning());
    EXPECT_EQ(desk.all().size(), 1u);
}

// A downloader alone is not enough to start a read: with an empty URL it stays idle, and the
// spinner does not wait for an answer that cannot come.
TEST_F(MvHeadPhotoTest, NoPhotoUrlAsksNothingAndLeavesNoSpinner)
{
    engine::RefPtr<MvDownloader> downloader = MvDownloader::create();
    photo->refreshPhotos(downloader.get(), "bob", "", "", "", kPhotoSize, kItemSize);
    EXPECT_TRUE(host().calls().empty());
    EXPECT_FALSE(spinning());
    EXPECT_EQ(photoName(), MvHeadPhoto::kPlaceholderFrame);
    EXPECT_EQ(downloader->getState(), MvDownloader::State::Idle);
}

// The first downloader still holds ann's finished picture. If the photo kept it when given null,
// the next refresh could store that picture under zed's key, so both ends of the link and the
// cache are checked.
TEST_F(MvHeadPhotoTest, ANewPlayerWithoutADownloaderDropsTheLastOnesDownloader)
{
    engine::RefPtr<MvDownloader> first = MvDownloader::create();
    first->goGetImage("ann", kPhotoUrl);
    frame();
    const std::vector<std::uint8_t> png = fileBytes(httpFixture("photos/p1.png"));
    desk.answerRead(desk.single(), &png);
    photo->refreshPhotos(first.get(), "ann", kPhotoUrl, "", "", kPhotoSize, kItemSize);
    ASSERT_EQ(photoName(), "ProfileIcon_ann");

    photo->refreshPhotos(nullptr, "zed", kPhotoUrl, "", "", kPhotoSize, kItemSize);

    EXPECT_EQ(photo->getDownloader(), nullptr);
    EXPECT_EQ(first->getNotifier(), nullptr);
    EXPECT_EQ(photoName(), MvHeadPhoto::kPlaceholderFrame) << "not ann's photo under zed's name";
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("ProfileIcon_zed"), nullptr);
}

// ---- The accessory ----

struct ItemCase {
    const char* name;
    const char* itemId;
    bool blackAccount;
    bool hidden;
};

// Each row's expected result is the hidden flag; the accessory's visibility must be its exact
// opposite.
class MvHeadPhotoItem : public MvHeadPhotoTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(MvHeadPhotoItem, ShowsUnlessThereIsNoneOrTheUserIsFlagged)
{
    const ItemCase& c = GetParam();
    // The C-5 picture is on disk for every row, so the black account row is hidden because of the
    // account and not for lack of a file.
    putShopPicture("C-5", "store/SD/C-5.png");
    setBlackAccount(c.blackAccount);
    photo->refreshPhotos(nullptr, "k", "", "", c.itemId, kPhotoSize, kItemSize);

    EXPECT_EQ(photo->getIsHideItem(), c.hidden);
    EXPECT_EQ(accessoryShown(), !c.hidden);
    if (!c.hidden) {
        EXPECT_EQ(photo->getItemSprite()->getZOrder(), 200);
        EXPECT_DOUBLE_EQ(photo->getItemSprite()->getScaleX(), 3.5);
    }
    // Nothing is fetched for the hidden rows either, including "C-910160", for which no picture
    // was placed.
    EXPECT_TRUE(host().calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Items, MvHeadPhotoItem,
                         ::testing::Values(ItemCase{"Worn", "C-5", false, false},
                                           ItemCase{"NoAccessoryId", "C-910160", false, true},
                                           ItemCase{"NoItem", "", false, true},
                                           ItemCase{"BlackAccount", "C-5", true, true},
                                           ItemCase{"NoAccessoryIdAndBlackAccount", "C-910160", true, true}),
                         [](const ::testing::TestParamInfo<ItemCase>& test) {
                             return std::string(test.param.name);
                         });

// The photo id and URL are empty, so the accessory is the one thing being waited for, and single()
// must find its transfer alone.
TEST_F(MvHeadPhotoTest, AMissingAccessoryIsFetchedAndShownWhenItArrives)
{
    photo->refreshPhotos(nullptr, "k", "", "", "C-5", kPhotoSize, kItemSize);
    EXPECT_FALSE(accessoryShown());
    EXPECT_EQ(desk.single().path, shopFolder + "C-5.png");
    EXPECT_FALSE(spinning()) << "the accessory has no spinner";

    frame();
    deliverShopPicture("store/SD/C-5.png");
    EXPECT_TRUE(accessoryShown());
}

// No C-6 picture was placed, so the second refresh has nothing to show yet and must hide ann's C-5
// rather than leave it on zed.
TEST_F(MvHeadPhotoTest, ANewPlayerWhoseAccessoryIsMissingShowsNotTheLastOnes)
{
    putShopPicture("C-5", "store/SD/C-5.png");
    photo->refreshPhotos(nullptr, "ann", "", "", "C-5", kPhotoSize, kItemSize);
    ASSERT_TRUE(accessoryShown());
    photo->refreshPhotos(nullptr, "zed", "", "", "C-6", kPhotoSize, kItemSize);
    EXPECT_FALSE(accessoryShown());
}

// ---- Lifetime ----

TEST_F(MvHeadPhotoTest, APhotoGoneBeforeTheAnswerFreesItsDownloaderAndHearsNothing)
{
    bool destroyed = false;
    // Created with new, so the test holds the first reference. Releasing it after the refresh
    // leaves the photo and the pending request as holders, which lets the flag show when the last
    // one lets go.
    auto* downloader = new WatchedPhotoDownloader(destroyed);
    photo->refreshPhotos(downloader, "bob", kPhotoUrl, "", "", kPhotoSize, kItemSize);
    downloader->release(); // the photo and the request hold it now
    frame();
    photo->removeFromParent();
    photo = nullptr;
    frame();
    ASSERT_FALSE(destroyed) << "the pending request still holds it";

    const std::vector<std::uint8_t> png = fileBytes(httpFixture("photos/p1.png"));
    // Answering ends the request and with it the last reference. No texture is cached for bob,
    // since the photo that would have uploaded it is gone.
    desk.answerRead(desk.single(), &png);

    EXPECT_TRUE(destroyed);
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("ProfileIcon_bob"), nullptr);
}

// A downloader has one notifier, and the second photo's refresh takes it over. When the first
// photo goes away it may clear the notifier only if it is still its own, or the second would wait
// for an answer it never hears.
TEST_F(MvHeadPhotoTest, APhotoGoingAwayLeavesAnotherPhotosAttachmentAlone)
{
    engine::RefPtr<MvDownloader> downloader = MvDownloader::create();
    photo->refreshPhotos(downloader.get(), "bob", kPhotoUrl, "", "", kPhotoSize, kItemSize);
    MvHeadPhoto* second = MvHeadPhoto::create();
    scene->addChild(second);
    second->refreshPhotos(downloader.get(), "bob", kPhotoUrl, "", "", kPhotoSize, kItemSize);
    photo->removeFromParent();
    photo = nullptr;
    frame();

    EXPECT_EQ(downloader->getNotifier(), second);
    frame();
    const std::vector<std::uint8_t> png = fileBytes(httpFixture("photos/p1.png"));
    // single() also shows that the two photos shared one read.
    desk.answerRead(desk.single(), &png);
    EXPECT_EQ(second->getPhotoSprite()->getTexture()->getName(), "ProfileIcon_bob");
}

} // namespace
