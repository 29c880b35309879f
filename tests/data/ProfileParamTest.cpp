// The profile record's parts the table uses: the worn accessory and the black-account mark.
#include "data/ProfileParam.h"

#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
    id.assign("overwritten");
    EXPECT_STREQ(profile->getItemAccessory(), "C-910001");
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

} // namespace
