// A purchase in the lobby through the real library and socket: the mall, the
// buy, its answer and the refresh that shows the money taken.
#include "tests/e2e/EndToEndFixture.h"

#include "engine/director/Director.h"
#include "lobby/LobbyScene.h"
#include "shop/ShopCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace e2e {
namespace {

class LobbyPurchase : public EndToEnd {
protected:
    bool receivedLine(const std::string& line) const
    {
        // One container is bound here so that begin() and end() belong to the same one; a const
        // reference also keeps a returned temporary alive to the end of the method.
        const auto& lines = received();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(LobbyPurchase, TheMallTheBuyAndTheRefreshedMoney)
{
    loginAsGuest();
    waitFor("the lobby", [] {
        const auto* lobby =
            dynamic_cast<const LobbyScene*>(engine::Director::getInstance()->getRunningScene());
        // The cast gives null while another scene runs, so this stays false until the lobby scene
        // is up and has its layer.
        return lobby && lobby->getLobbyLayer();
    });
    then("the mall", [] {
        shop_commands::requestMallList();
        return true;
    });
    waitFor("the mall's goods", [this] { return !receivedFrom(56).empty(); });
    then("the buy", [] { return shop_commands::buyMallItem("M20031"); });
    waitFor("the purchase's answer", [this] { return receivedLine("57 [1]"); });
    waitFor("the refreshed profile", [this] {
        // The first key 5 comes with the login, so only the second can show the purchase: 250000
        // less 1000 leaves 249000.
        const auto profiles = receivedFrom(5, 2);
        return !profiles.empty() && profiles.front().find("\"cmoney\":249000") != std::string::npos;
    });
    runScript(60);

    const std::vector<std::string> sent = sentFrom("store");
    // Stops the test here when lines are missing, since sent[0] and sent[1] below would read past
    // the end.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0], R"(store ["A","B","C","M","N","U"])");
    EXPECT_EQ(sent[1], "buy_mall_item M20031");
    EXPECT_NE(std::find(sent.begin(), sent.end(), "session_status [1]"), sent.end());
    EXPECT_NE(receivedFrom(56).front().find("%E7%8E%AB%E7%91%B0"), std::string::npos);
}

} // namespace
} // namespace e2e
