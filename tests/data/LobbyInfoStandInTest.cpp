// The lobby's opening page is a stand-in until the lobby protocol keeps it: each call is reported.
#include "support/GameFixture.h"

#include "data/LobbyInfo.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

namespace {

class LobbyInfoStandIn : public testing_support::GameFixture {};

TEST_F(LobbyInfoStandIn, ReportsEachPageToOpen)
{
    engine::RefPtr<LobbyInfo> info = engine::RefPtr<LobbyInfo>::adopt(new LobbyInfo());
    info->setToLobbyOpenPage(0);
    info->setToLobbyOpenPage(3);
    EXPECT_EQ(standIns().argumentsOf(info.get(), "setToLobbyOpenPage"), (std::vector<std::string>{"0", "3"}));
}

} // namespace
