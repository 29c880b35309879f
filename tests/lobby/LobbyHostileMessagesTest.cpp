// Hostile lobby messages reach a running lobby through the host's entry: whatever they hold, the
// lobby keeps running its pop-ups and banner checks, and its play and room-list buttons still work.
#include "LobbyTestSupport.h"

#include "support/CaseNames.h"

#include "bridge/HostEntries.h"
#include "core/SocketKey.h"
#include "engine/widgets/MenuItem.h"
#include "lobby/LobbyTableLayer.h"
#include "lobby/RoomLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

/// Every key of the lobby's two data objects.
const std::vector<SocketKey> kHostileLobbyKeys{28, 29, 30, 31, 32, 34, 35, 36,
                                               37, 38, 39, 40, 41, 42, 43, 152};

std::string hostileNesting(int depth, const std::string& inner)
{
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

struct HostileLobbyCase {
    const char* name;
    std::string text;
};

class LobbyUnderHostileMessages : public lobby_test::LobbyFixture,
                                  public testing::WithParamInterface<HostileLobbyCase> {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        profile()->setCMoney(100000);
        lobby_ = enterLobby();
    }

    /// Every key, to both objects, as the host delivers them; then time for the lobby's checks.
    void deliverToEveryKey(const std::string& text)
    {
        for (SocketKey key : kHostileLobbyKeys) {
            host_entry::processKeyValue(host_entry::MessageReceiver::LobbyInfo, key, text.c_str());
            host_entry::processKeyValue(host_entry::MessageReceiver::LobbyAction, key, text.c_str());
        }
        advance(8.0);
    }
    void tapOn(const engine::Node* button)
    {
        ASSERT_NE(button, nullptr);
        tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }

    LobbyScene* lobby_ = nullptr;
};

TEST_P(LobbyUnderHostileMessages, LeaveALobbyWhoseButtonsStillWork)
{
    deliverToEveryKey(GetParam().text);
    ASSERT_EQ(running(), lobby_);
    // None of them opened a pop-up that would take the taps: nothing in them reads as a promotion to show.
    host().clearCalls();

    LobbyTableLayer* tables = lobby_->getLobbyLayer()->getTableLayer();
    ASSERT_NE(tables, nullptr);
    tapOn(tables->getPlayButton());
    frame();
    EXPECT_EQ(sent(), std::vector<std::string>{"quickJoinP"});

    tapOn(tables->getRoomListButton());
    advance(1.0);
    const NavigationStack& stack = lobby_->getNavigationStack();
    ASSERT_EQ(stack.size(), 2u);
    bool roomList = false;
    for (const engine::Node* child : stack.getTop()->getChildren())
        roomList = roomList || dynamic_cast<const RoomLayer*>(child) != nullptr;
    EXPECT_TRUE(roomList) << "the room list opened";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LobbyUnderHostileMessages,
    testing::Values(
        HostileLobbyCase{"Empty", ""}, HostileLobbyCase{"NotJson", "}{"},
        HostileLobbyCase{"DeepArrays", hostileNesting(5000, "1")},
        HostileLobbyCase{"DeepObject", std::string(3000, '{')},
        HostileLobbyCase{"ArrayOfWrongTypes", R"([{},[],null,true,1.5,-1e300])"},
        HostileLobbyCase{"ArrayOfHugeNumbers",
                         R"([1e300,-9223372036854775808,18446744073709551615,"99999999999999999999",1e19])"},
        HostileLobbyCase{"HostileSerialsAndLinks",
                         R"x(["../../x","javascript:alert(1)",3,"file:///etc/passwd",1,"intent://x"])x"},
        HostileLobbyCase{
            "ObjectsOfHostileSerials",
            R"([{"id":"../up","pic":"http://a"},{"id":{},"pic":[]},{"time":1e30,"message":[]}])"},
        HostileLobbyCase{"EventOfWrongTypes",
                         R"({"accomplish":1e40,"new_event":"x","show":[],"item":"../7"})"},
        HostileLobbyCase{"ActionWithDeepResult",
                         R"({"show":"lobby_action","lobby_action":{"status":1e99,"result":)" +
                             hostileNesting(250, "1") + "}}"}),
    [](const testing::TestParamInfo<HostileLobbyCase>& test) { return std::string(test.param.name); });

} // namespace
