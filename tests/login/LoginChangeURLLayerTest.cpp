// The zone picker's URL rewriting, as far as it exists: every URL is the production one.
#include "support/GameFixture.h"

#include "login/LoginChangeURLLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LoginChangeURLLayerTest = testing_support::GameFixture;

TEST_F(LoginChangeURLLayerTest, ReturnsTheUrlUnchangedAndReportsIt)
{
    EXPECT_EQ(LoginChangeURLLayer::getChangeURL("https://game.example/api?a=1&"),
              "https://game.example/api?a=1&");
    EXPECT_EQ(LoginChangeURLLayer::getChangeURL(nullptr), "");
    EXPECT_EQ(standIns().argumentsOf(nullptr, "LoginChangeURLLayer::getChangeURL"),
              (std::vector<std::string>{"https://game.example/api?a=1&", ""}));
}

} // namespace
