// A seat box's pictures: the photo (own, downloaded, missing, undecodable, hidden for a black account) and
// the gift button.
#include "SeatFixture.h"

#include "engine/base/BoxedValue.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/MenuItem.h"
#include "toolkit/ShopPicDownloadManage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using seat_test::kMyAccount;
using test_support::PrintTo;
using testing_support::Bytes;
using testing_support::makeJpeg;
using testing_support::makePng;

constexpr const char* kBobPhotoUrl = "https://photos.example.invalid/bob.png";

class PlayerPhotoTest : public seat_test::SeatFixture {
protected:
    /// What the photo shows: its frame name, or the name of its texture.
    static std::string photoOf(const Player& box)
    {
        // The frame name comes first, so a placeholder answers with its picture's name, and a
        // delivered photo, which has no frame, with its texture's cache key. The words in angle
        // brackets tell a missing sprite from a missing texture in a failure.
        const engine::Sprite* photo = box.getPhotoSprite();
        if (!photo) return "<none>";
        if (!photo->displayFrameName().empty()) return photo->displayFrameName();
        return photo->getTexture() ? photo->getTexture()->getName() : "<no texture>";
    }
    static void expectPhotoPlacement(const Player& box)
    {
        const engine::Sprite* photo = box.getPhotoSprite();
        // ASSERT_NE leaves just this helper; the calling test goes on, with the failure recorded.
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->getPosition(), (engine::Point{-28, 0}));
        EXPECT_EQ(photo->getZOrder(), 3);
        // The place is 49.5 by 49.5 whatever the picture's size, so each axis has its own scale:
        // the 8 by 10 photo below needs 49.5 / 8 = 6.1875 across and 4.95 down.
        EXPECT_DOUBLE_EQ(photo->getContentSize().width * photo->getScaleX(), 49.5);
        EXPECT_DOUBLE_EQ(photo->getContentSize().height * photo->getScaleY(), 49.5);
        int photos = 0;
        for (const engine::Node* child : box.getChildren())
            if (child->getZOrder() == 3) ++photos;
        EXPECT_EQ(photos, 1) << "the old photo is gone";
    }
    std::size_t photoRequests() { return host().callsOf("readFileFromHttpURL_").size(); }
    // Takes its own copy of the bytes, because the call is handed a writable pointer and the test
    // data are constants shared by several rows.
    static void deliverPhoto(PlayerData& record, Bytes bytes)
    {
        record.notifyFileReadDone(bytes.data(), static_cast<unsigned int>(bytes.size()), nullptr);
    }
    static std::string imageOf(const engine::Node* node)
    {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (!sprite) return "<none>";
        if (!sprite->displayFrameName().empty()) return sprite->displayFrameName();
        return sprite->getTexture() ? sprite->getTexture()->getName() : "<no texture>";
    }
};

struct PhotoCase {
    const char* name;
    // Chooses the account sent for seat 1 and, with it, the way the bytes arrive: through the
    // profile for the user, through the seat's record for bob.
    bool ownSeat;
    bool blackAccount;
    bool male;
    /// The bytes the profile (own seat) or the download (other seat) holds; empty: none.
    Bytes bytes;
    std::string shown;
    // Whether the refresh starts a download. One row expects it, bob's seat with no bytes yet;
    // bytes that cannot be decoded do not cause another request.
    bool asksForThePhoto;
};

class PlayerPhotos : public PlayerPhotoTest, public testing::WithParamInterface<PhotoCase> {};

TEST_P(PlayerPhotos, ShowTheRightPictureAtThePhotoPlace)
{
    const PhotoCase& c = GetParam();
    openTable(1);
    profile().setIsBlackAccount(c.blackAccount);
    const char* account = c.ownSeat ? kMyAccount : "bob";
    const std::string seats = std::string(R"([{},{"userid":")") + account + R"(","gender":")" +
                              (c.male ? "m" : "f") + R"(","photo_url":")" + kBobPhotoUrl + R"("},{}])";
    // The seat list is stored without the engine playing it: the refresh under test is the one below.
    data().setTarget(nullptr);
    // The order matters: with the target detached the list is stored, then the queued message is
    // thrown away, and the table is attached again afterwards, so it has no list left to play.
    send(72, seats.c_str());
    data().popQueuedMessage(nullptr);
    data().setTarget(&table());
    PlayerData& record = *data().getPlayerDataByPos(1);
    if (!c.bytes.empty()) {
        if (c.ownSeat) {
            Bytes bytes = c.bytes;
            profile().notifyFileReadDone(bytes.data(), static_cast<unsigned int>(bytes.size()), nullptr);
        } else {
            deliverPhoto(record, c.bytes);
        }
    }
    // Forgets the requests made while the data was being set up; photoRequests then counts those
    // of the refresh alone.
    host().clearCalls();
    players().setPlayerDatas();

    EXPECT_EQ(photoOf(seat(1)), c.shown);
    expectPhotoPlacement(seat(1));
    EXPECT_EQ(photoRequests(), c.asksForThePhoto ? 1u : 0u);
}

const Bytes kSeatPhotoPng = makePng(8, 10);
const Bytes kSeatPhotoJpeg = makeJpeg(12, 12, 10, 20, 30);
const Bytes kSeatPhotoGarbage{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};

// The texture key ends in the seat number, 1. A black account gets a stock picture for another
// player, chosen by gender, even when the photo is there, yet its own photo stays.
INSTANTIATE_TEST_SUITE_P(
    Seats, PlayerPhotos,
    testing::Values(
        PhotoCase{"own_photo_from_the_profile", true, false, true, kSeatPhotoPng, "playerTextureKey_1",
                  false},
        PhotoCase{"own_seat_without_a_photo", true, false, true, {}, "common_headpic.png", false},
        PhotoCase{"downloaded_png", false, false, true, kSeatPhotoPng, "playerTextureKey_1", false},
        PhotoCase{"downloaded_jpeg", false, false, true, kSeatPhotoJpeg, "playerTextureKey_1", false},
        PhotoCase{"not_downloaded_yet", false, false, true, {}, "common_headpic.png", true},
        PhotoCase{"undecodable", false, false, true, kSeatPhotoGarbage, "common_headpic.png", false},
        PhotoCase{"black_account_sees_a_man", false, true, true, kSeatPhotoPng, "photo_male.png", false},
        PhotoCase{"black_account_sees_a_woman", false, true, false, kSeatPhotoPng, "photo_female.png", false},
        PhotoCase{"black_account_still_sees_its_own", true, true, false, kSeatPhotoPng, "playerTextureKey_1",
                  false}),
    [](const testing::TestParamInfo<PhotoCase>& row) { return std::string(row.param.name); });

TEST_F(PlayerPhotoTest, PhotoThatArrivesLaterReplacesThePlaceholderAndItsOldTexture)
{
    openTable();
    seatUpdate(R"([{},{"userid":"bob","photo_url":"https://photos.example.invalid/bob.png"},{}])");
    ASSERT_EQ(photoOf(seat(1)), "common_headpic.png");
    PlayerData& record = *data().getPlayerDataByPos(1);

    // No refresh is called here: the delivery itself has to reach the box.
    deliverPhoto(record, makePng(8, 8));
    EXPECT_EQ(photoOf(seat(1)), "playerTextureKey_1");
    expectPhotoPlacement(seat(1));
    EXPECT_EQ(photoOf(seat(0)), "common_headpic.png") << "a box without a record keeps its placeholder";

    // Sized differently from the first photo, since both are cached under the same key: a width of
    // 16 can come only from the second one, and an entry left over from before would give 8.
    deliverPhoto(record, makePng(16, 4));
    engine::Texture2D* cached = engine::TextureCache::getInstance()->textureForKey("playerTextureKey_1");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->getPixelsWide(), 16) << "the new photo, not the one cached before";
    EXPECT_EQ(seat(1).getPhotoSprite()->getTexture(), cached);
}

TEST_F(PlayerPhotoTest, GiftButtonShowsTheWornAccessoryOrTheGift)
{
    struct Case {
        const char* name;
        const char* accessory;
        bool pictureThere;
        std::string normal;
        bool requested;
    };
    // The last id is not a plain file name, so it brings neither a picture nor a download, unlike
    // C-200, which is merely not there yet and becomes pending.
    const Case cases[] = {
        {"no accessory", "", false, "game_users_gift.png", false},
        {"accessory at hand", "C-100", true, "C-100.png", false},
        {"accessory not downloaded", "C-200", false, "game_users_gift.png", true},
        {"accessory id that is no file name", "../C-300", false, "game_users_gift.png", false},
    };
    // The picture is 14 by 7 pixels, so filling the 28 by 28 button takes a scale of 2 across and
    // 4 down; one common scale would fail the size checks.
    putFile("C-100.png", makePng(14, 7));
    ShopPicDownloadManage* pictures = ShopPicDownloadManage::getSharedObj();
    ASSERT_NE(pictures, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTable();
        const std::string seats =
            std::string(R"([{"userid":"bob","accessory":")") + c.accessory + R"("},{},{}])";
        seatUpdate(seats.c_str());
        engine::MenuItemSprite* gift = seat(0).getGiftButton();
        EXPECT_EQ(imageOf(gift->getNormalImage()), c.normal);
        EXPECT_EQ(imageOf(gift->getSelectedImage()), c.normal);
        // The pressed look is the same picture at opacity 150 of 255, so both images have to be
        // replaced together.
        EXPECT_EQ(gift->getSelectedImage()->getOpacity(), 150);
        EXPECT_EQ(gift->getNormalImage()->getOpacity(), 255);
        if (c.pictureThere) {
            for (const engine::Node* image : {gift->getNormalImage(), gift->getSelectedImage()}) {
                EXPECT_DOUBLE_EQ(image->getContentSize().width * image->getScaleX(), 28);
                EXPECT_DOUBLE_EQ(image->getContentSize().height * image->getScaleY(), 28);
            }
            EXPECT_EQ(gift->getContentSize(), (engine::Size{28, 28}));
        }
        EXPECT_EQ(pictures->isPending(c.accessory), c.requested);
    }
}

TEST_F(PlayerPhotoTest, DownloadedAccessoryReplacesTheGift)
{
    openTable();
    seatUpdate(R"([{},{},{"userid":"bob","accessory":"C-400"}])");
    ASSERT_EQ(imageOf(seat(2).getGiftButton()->getNormalImage()), "game_users_gift.png");
    // The file has to be in place before the post, which carries the id and makes the box look for
    // the picture again.
    putFile("C-400.png", makePng(28, 28));
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyShopPicDownloadDone,
                                                                engine::BoxedString::create("C-400"));
    EXPECT_EQ(imageOf(seat(2).getGiftButton()->getNormalImage()), "C-400.png");
}

TEST_F(PlayerPhotoTest, PicturesOfABoxWithoutARecordStayAsBuilt)
{
    openTable();
    Player& box = seat(0);
    // Keeps the pointers, not the names: a rebuilt placeholder would have the same name but be
    // another object.
    engine::Node* gift = box.getGiftButton()->getNormalImage();
    engine::Sprite* photo = box.getPhotoSprite();
    box.refreshImage();
    box.refreshAccessoryImage();
    EXPECT_EQ(box.getPhotoSprite(), photo);
    EXPECT_EQ(box.getGiftButton()->getNormalImage(), gift);
    EXPECT_EQ(photoRequests(), 0u);
}

} // namespace
