// The lobby dialog's stand-in reports the kind and the text it was opened with.
#include "support/GameFixture.h"

#include "lobby/LobbyDialogLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LobbyDialogStandIn = testing_support::GameFixture;

TEST_F(LobbyDialogStandIn, ReportsItsKindAndText)
{
    LobbyDialogLayer* withText = LobbyDialogLayer::create(25, "Table closed!");
    LobbyDialogLayer* withoutText = LobbyDialogLayer::create(24, nullptr);
    ASSERT_NE(withText, nullptr);
    ASSERT_NE(withoutText, nullptr);
    EXPECT_EQ(standIns().callsOf(withText), std::vector<std::string>{"create(25 Table closed!)"});
    EXPECT_EQ(standIns().callsOf(withoutText), std::vector<std::string>{"create(24 )"});
}

} // namespace
