// The profile record: what it starts with, the accessory copy, the black-account mark, and the photo.
#include "data/GameDataTestSupport.h"

#include "support/CaseNames.h"

#include "data/ProfileParam.h"
#include "engine/base/RefPtr.h"
#include "toolkit/MemoryFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using game_data_test::GameDataFixture;
using test_support::PrintTo;

// The returned pointer owns the record and takes over the reference that comes with the new
// object, so the tests never release it by hand.
engine::RefPtr<ProfileParam> makeProfile()
{
    return engine::RefPtr<ProfileParam>::adopt(new ProfileParam());
}

TEST(ProfileParamTableTest, TheAccessoryIsACopyAndNullClearsIt)
{
    auto profile = makeProfile();
    EXPECT_STREQ(profile->getItemAccessory(), "");
    std::string id = "C-910001";
    profile->setItemAccessory(id.c_str());
    // The source buffer changes after the call. A record that kept the pointer instead of the
    // characters could now read the new text.
    id.assign("overwritten");
    EXPECT_STREQ(profile->getItemAccessory(), "C-910001");
    // Null is a permitted way to clear the value, and the getter then gives an empty text and not
    // null, so callers can use the result as a string directly.
    profile->setItemAccessory(nullptr);
    EXPECT_STREQ(profile->getItemAccessory(), "");
}

TEST(ProfileParamTableTest, AnAccountIsNotMarkedUntilTheProfileSaysSo)
{
    auto profile = makeProfile();
    EXPECT_FALSE(profile->getIsBlackAccount());
    profile->setIsBlackAccount(true);
    EXPECT_TRUE(profile->getIsBlackAccount());
}

/// A field's initial value, read as text.
struct InitialValue {
    // As a test name suffix it says what the row claims about a new record.
    const char* name;
    std::function<std::string(const ProfileParam&)> read;
    std::string expected;
};

// Building a std::string from a null pointer is undefined. Here a null turns into a visible mark
// that makes the comparison fail with a readable message.
std::string orNull(const char* value)
{
    return value ? value : "<null>";
}

class ProfileParamStart : public testing::TestWithParam<InitialValue> {};

TEST_P(ProfileParamStart, BeforeAnyMessage)
{
    // The record is made directly, without the game data fixture, so no message or set-up can have
    // touched its fields.
    auto profile = makeProfile();
    EXPECT_EQ(GetParam().read(*profile), GetParam().expected);
}

// The values a screen reads before the first profile message; those that
// are not 0 or empty are the ones worth a row.
INSTANTIATE_TEST_SUITE_P(
    Fields, ProfileParamStart,
    testing::Values(
        InitialValue{"no_coupon", [](const ProfileParam& p) { return std::to_string(p.getCoupon()); }, "-1"},
        InitialValue{"not_male", [](const ProfileParam& p) { return std::to_string(p.getIsMale()); }, "0"},
        InitialValue{"account_login",
                     [](const ProfileParam& p) { return std::to_string(static_cast<int>(p.getLoginFlag())); },
                     "0"},
        InitialValue{"empty_texts",
                     [](const ProfileParam& p) {
                         // The texts are joined, and the result is empty only when all of them
                         // are. A null would add "<null>", so the row tells an empty text from a
                         // missing one.
                         return orNull(p.getNickname()) + orNull(p.getAccount()) + orNull(p.getLVName()) +
                                orNull(p.getPhotoUrl()) + orNull(p.getEmail()) +
                                orNull(p.getNextRankHintMessage()) + orNull(p.getMUID()) +
                                orNull(p.getEventUrl()) + orNull(p.getCustomCouponMSG()) +
                                orNull(p.getPurchaseMsg());
                     },
                     ""},
        InitialValue{"empty_title_list",
                     [](const ProfileParam& p) {
                         // The list has to exist and hold no entries. A missing list gives "null",
                         // which does not match "0".
                         return p.getTitleListArray() ? std::to_string(p.getTitleListArray()->count())
                                                      : "null";
                     },
                     "0"},
        InitialValue{"no_photo",
                     [](const ProfileParam& p) {
                         // The first digit says whether a photo is kept and the second whether the
                         // record counts it as fetched, so "00" covers both.
                         return std::to_string(p.getPhotoMemoryFile() != nullptr) +
                                std::to_string(p.getHaveGetPhotoImage());
                     },
                     "00"},
        InitialValue{"no_regions",
                     [](const ProfileParam& p) {
                         // Sizes cannot be negative, so a sum of 0 proves that both lists are
                         // empty.
                         return std::to_string(p.getAllRegionsArray().size() +
                                               p.getAllRegionsArray_quick().size());
                     },
                     "0"}),
    [](const testing::TestParamInfo<InitialValue>& test) { return std::string(test.param.name); });

// ---- The photo --------------------------------------------------------------

struct PhotoBytes {
    const char* name;
    // No bytes at all stands for a failed read, which the test passes on as a null pointer with
    // length 0.
    std::vector<unsigned char> bytes;
    /// Null when no photo is kept.
    const char* kept;
};

// The detected type and the length go into one text, so a row checks both how the bytes were
// recognised and that none were lost.
std::string describePhoto(const MemoryFile* photo)
{
    if (!photo) return "none";
    switch (photo->getFileType()) {
    case ImageFileType::Png:
        return "png " + std::to_string(photo->getFileLength());
    case ImageFileType::Jpeg:
        return "jpeg " + std::to_string(photo->getFileLength());
    case ImageFileType::Undetermined:
        return "unknown " + std::to_string(photo->getFileLength());
    }
    // The switch returns for the three named types, and this covers a value outside them so that
    // each path returns a text.
    return "?";
}

class ProfilePhotoBytes : public GameDataFixture, public testing::WithParamInterface<PhotoBytes> {};

TEST_P(ProfilePhotoBytes, ReplaceThePhotoAndAreAnnounced)
{
    ProfileParam& record = profile();
    // An earlier photo of 5 bytes is put in place first. If new bytes failed to replace it, or a
    // failed read left it there, the result would be "jpeg 5" and match no row.
    std::vector<unsigned char> first{0xFF, 0xD8, 0xFF, 0xE0, 1};
    record.notifyFileReadDone(first.data(), static_cast<unsigned int>(first.size()), nullptr);
    recorder().clear();

    std::vector<unsigned char> bytes = GetParam().bytes;
    record.notifyFileReadDone(bytes.empty() ? nullptr : bytes.data(), static_cast<unsigned int>(bytes.size()),
                              nullptr);
    // The caller's buffer is filled with zeros after the call. The rows that keep a photo begin
    // with a byte other than 0, so a record that held on to the buffer would fail the first byte
    // check below.
    bytes.assign(bytes.size(), 0);
    EXPECT_EQ(describePhoto(record.getPhotoMemoryFile()), GetParam().kept);
    if (const MemoryFile* photo = record.getPhotoMemoryFile()) {
        EXPECT_EQ(photo->getData()[0], GetParam().bytes[0]) << "a copy of the caller's bytes";
    }
    // The announcement comes once for any outcome, a failed read included, so a listener must
    // check whether there is a photo.
    EXPECT_EQ(posts(), std::vector<std::string>{"GetProfileImageDone"});
}

// The png row is the eight-byte PNG signature plus one byte, hence 9. The jpeg row needs no more
// than FF D8 to be recognised. Four bytes of the PNG signature are too few, so the type stays
// undetermined, but the bytes are kept all the same.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProfilePhotoBytes,
    testing::Values(PhotoBytes{"png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0}, "png 9"},
                    PhotoBytes{"jpeg", {0xFF, 0xD8, 0x00}, "jpeg 3"},
                    PhotoBytes{"short_png_claim", {0x89, 'P', 'N', 'G'}, "unknown 4"},
                    PhotoBytes{"failed_read", {}, "none"}),
    [](const testing::TestParamInfo<PhotoBytes>& test) { return std::string(test.param.name); });

struct ProfilePhotoRequestCase {
    const char* name;
    const char* url;
    // When set, the test makes one successful request before the one it measures.
    bool alreadyRequested;
    bool asked;
};

class ProfilePhotoRequest : public GameDataFixture,
                            public testing::WithParamInterface<ProfilePhotoRequestCase> {};

TEST_P(ProfilePhotoRequest, AsksTheHostOnlyForARealPhotoOnce)
{
    ProfileParam& record = profile();
    record.setPhotoUrl(GetParam().url);
    if (GetParam().alreadyRequested) {
        ASSERT_TRUE(record.goGetImage());
    }
    // The reads so far are counted so that the comparison covers the measured call alone and not
    // the earlier request.
    const std::size_t before = reads().size();
    EXPECT_EQ(record.goGetImage(), GetParam().asked);
    const std::vector<std::string> all = reads();
    const std::vector<std::string> asked(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    // A refused request must leave no new read behind, and a granted one must ask for exactly the
    // address that was set.
    EXPECT_EQ(asked,
              GetParam().asked ? std::vector<std::string>{GetParam().url} : std::vector<std::string>{});
}

// The default picture is known by its file name within the address. The query row has another host
// and text after the name, so comparing the full address or just its end would miss it.
INSTANTIATE_TEST_SUITE_P(
    Urls, ProfilePhotoRequest,
    testing::Values(ProfilePhotoRequestCase{"photo", "http://img.example.com/p/alice01.jpg", false, true},
                    ProfilePhotoRequestCase{"no_url", "", false, false},
                    ProfilePhotoRequestCase{"default_picture", "http://img.example.com/personalinfo_pic.gif",
                                            false, false},
                    ProfilePhotoRequestCase{"default_picture_with_query",
                                            "http://img/personalinfo_pic.gif?v=2", false, false},
                    ProfilePhotoRequestCase{"asked_before", "http://img.example.com/p/alice01.jpg", true,
                                            false}),
    [](const testing::TestParamInfo<ProfilePhotoRequestCase>& test) { return std::string(test.param.name); });

TEST_F(GameDataFixture, AnAnsweredPhotoIsNotAskedForAgainUntilTheRecordIsReset)
{
    ProfileParam& record = profile();
    record.setPhotoUrl("http://img.example.com/p/alice01.jpg");
    ASSERT_TRUE(record.goGetImage());
    // The read ends with a JPEG start, so the record now holds a photo while the request mark is
    // still set.
    completeRead(0, {0xFF, 0xD8, 1});
    ASSERT_NE(record.getPhotoMemoryFile(), nullptr);
    EXPECT_FALSE(record.goGetImage()) << "the answer does not clear the request";

    // The reset drops the photo, the address and the request mark together. The new address has to
    // be set after it, because the reset empties whatever address is there.
    record.resetImage();
    EXPECT_EQ(record.getPhotoMemoryFile(), nullptr);
    EXPECT_STREQ(record.getPhotoUrl(), "");
    EXPECT_FALSE(record.getHaveGetPhotoImage());
    record.setPhotoUrl("http://img.example.com/p/bob77.jpg");
    EXPECT_TRUE(record.goGetImage());
    // The full list has two entries, which also shows that the refused call between them reached
    // the host with nothing.
    EXPECT_EQ(reads(), (std::vector<std::string>{"http://img.example.com/p/alice01.jpg",
                                                 "http://img.example.com/p/bob77.jpg"}));
}

} // namespace
