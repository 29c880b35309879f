// The desktop host against its embedded server: a guest login, the lobby,
// quick play and rounds answered by the automatic player, on the simulated
// clock, through the real socket.
#include "support/GameFixture.h"
#include "support/SessionTrace.h"

#include "host/desktop/DesktopOptions.h"
#include "host/desktop/ServerSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>

namespace {

const std::filesystem::path kServerSessionCheckoutRoot =
    std::filesystem::path(BLACKJACK_TEST_FIXTURES).parent_path().parent_path();

class EmbeddedServerSession : public testing_support::GameFixture {
protected:
    desktop::Options options(int rounds)
    {
        desktop::Options made;
        made.width = 1280;
        made.height = 720;
        made.assetFolder = BLACKJACK_ASSET_DIR;
        made.writableFolder = writablePath();
        made.httpFolder = (kServerSessionCheckoutRoot / "tests/fixtures/http/").string();
        made.rounds = rounds;
        made.seed = 7;
        return made;
    }
    /// The session's output outlives the session: its last scene still prints when the fixture ends.
    testing_support::SessionTrace trace_;
};

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

TEST_F(EmbeddedServerSession, LogsInAsAGuestReachesTheTableAndPlaysTwoRoundsToTheEnd)
{
    const int code = desktop::runServerSession(options(2), trace_.out());
    const std::string printed = trace_.text();
    ASSERT_EQ(code, 0) << printed;

    // In order: the guest login over the socket, the lobby, quick play, the table.
    const auto login = printed.find("-> loginByTrial_");
    const auto phase = printed.find("<- ProfileData 25");
    const auto lobby = printed.find("scene LobbyScene");
    const auto quickPlay = printed.find("-> sendString \"quickJoinP\"");
    const auto table = printed.find("scene GameScene");
    ASSERT_NE(table, std::string::npos) << printed;
    EXPECT_LT(login, phase);
    EXPECT_LT(phase, lobby);
    EXPECT_LT(lobby, quickPlay);
    EXPECT_LT(quickPlay, table);
    EXPECT_NE(printed.find("embedded server on 127.0.0.1:"), std::string::npos);
    EXPECT_NE(printed.find(", seed 7"), std::string::npos);

    // Each round: its stake, at least one decision or none (a blackjack on either side), the cards and the
    // result.
    EXPECT_EQ(count(printed, "round 1  stake "), 1u) << printed;
    EXPECT_EQ(count(printed, "round 2  stake "), 1u) << printed;
    EXPECT_EQ(count(printed, "round 3  stake "), 0u) << "the session ends after its rounds";
    const std::regex result("round [12]  result: hand 0 [a-z0-9]+ [0-9]+.*; money [0-9]+\n");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(printed.begin(), printed.end(), result), std::sregex_iterator()),
        2)
        << printed;
    const std::regex cards("round [12]  cards: you [AKQJT2-9 ]+ \\([0-9/]+\\).*, dealer [AKQJT2-9 ]+\n");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(printed.begin(), printed.end(), cards), std::sregex_iterator()), 2)
        << printed;
    EXPECT_NE(printed.find("player: 2 rounds played, money "), std::string::npos);
    // Every decision the player made was its own tap on the bar, answered by the server's next message.
    const std::regex decision("round [12]  hand [01] [AKQJT2-9 ]+ \\([0-9/]+\\) against (A|[0-9]+): "
                              "(hit|stand|double|split|surrender)\n");
    const auto decisions =
        std::distance(std::sregex_iterator(printed.begin(), printed.end(), decision), std::sregex_iterator());
    EXPECT_EQ(static_cast<std::size_t>(decisions), count(printed, "-> sendString \"ST_HD hit\"") +
                                                       count(printed, "-> sendString \"ST_HD stand\"") +
                                                       count(printed, "-> sendString \"ST_HD double\"") +
                                                       count(printed, "-> sendString \"ST_HD split\"") +
                                                       count(printed, "-> sendString \"ST_HD surrender\""))
        << printed;
}

} // namespace
