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

} // namespace
