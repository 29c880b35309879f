// The profile data's stand-in parts: its record, session key and login flags.
#include "support/GameFixture.h"

#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::GameFixture;

using ProfileDataTest = GameFixture;

TEST_F(ProfileDataTest, OwnsOneRecordForItsWholeLife)
{
    ProfileData profile;
    ProfileParam* record = profile.getProfileParam();
    ASSERT_NE(record, nullptr);
    frame();
    EXPECT_EQ(profile.getProfileParam(), record);
    EXPECT_EQ(record->refCount(), 1u) << "owned, not left to the frame's pool";
}

TEST_F(ProfileDataTest, OpeningTheAppClearsBothWaitingLogins)
{
    ProfileData profile;
    EXPECT_FALSE(profile.getOpenApp());
    profile.setFacebookLoginWaiting(true);
    profile.setTwitterLoginWaiting(true);
    profile.setOpenApp();
    EXPECT_TRUE(profile.getOpenApp());
    EXPECT_FALSE(profile.getFacebookLoginWaiting());
    EXPECT_FALSE(profile.getTwitterLoginWaiting());
}

TEST_F(ProfileDataTest, NullTextsCountAsEmpty)
{
    ProfileData profile;
    profile.setSessionKey("a1b2");
    profile.setSessionKey(nullptr);
    EXPECT_EQ(profile.getSessionKey(), "");
    profile.getProfileParam()->setAccount("guest@an1");
    profile.getProfileParam()->setAccount(nullptr);
    EXPECT_STREQ(profile.getProfileParam()->getAccount(), "");
}

TEST(ProfileParamTest, KeepsACopyOfTheLastPhotoBytes)
{
    auto record = engine::RefPtr<ProfileParam>::adopt(new ProfileParam());
    std::vector<unsigned char> bytes{0xff, 0xd8, 0xff};
    record->notifyFileReadDone(bytes.data(), 3, nullptr);
    bytes.assign(3, 0);
    EXPECT_EQ(record->getLastPhotoBytes(), (std::vector<unsigned char>{0xff, 0xd8, 0xff}));
    EXPECT_FALSE(record->getLastPhotoWasNull());

    record->notifyFileReadDone(nullptr, 0, nullptr);
    EXPECT_TRUE(record->getLastPhotoBytes().empty());
    EXPECT_TRUE(record->getLastPhotoWasNull());
    EXPECT_EQ(record->getPhotoDeliveryCount(), 2);
}

} // namespace
