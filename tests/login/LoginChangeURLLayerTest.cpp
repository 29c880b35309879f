// The zone picker's URL rewriting, as far as it exists: every URL is the production one.
#include "login/LoginChangeURLLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LoginChangeURLLayerTest, ReturnsTheUrlUnchangedAndRecordsIt)
{
    LoginChangeURLLayer::clearChangeURLCalls();
    EXPECT_EQ(LoginChangeURLLayer::getChangeURL("https://game.example/api?a=1&"),
              "https://game.example/api?a=1&");
    EXPECT_EQ(LoginChangeURLLayer::getChangeURL(nullptr), "");
    EXPECT_EQ(LoginChangeURLLayer::getChangeURLCalls(),
              (std::vector<std::string>{"https://game.example/api?a=1&", ""}));
    LoginChangeURLLayer::clearChangeURLCalls();
    EXPECT_TRUE(LoginChangeURLLayer::getChangeURLCalls().empty());
}

} // namespace
