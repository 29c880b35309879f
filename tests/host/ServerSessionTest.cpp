// The desktop host against its embedded server: a guest login, the lobby,
// quick play and rounds answered by the automatic player, on the simulated
// clock, through the real socket.
#include "support/GameFixture.h"
#include "support/SessionTrace.h"

#include "host/desktop/AutoPlayer.h"
#include "host/desktop/DesktopOptions.h"
#include "host/desktop/ServerSession.h"
#include "host/desktop/SessionChaos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Two levels up from the fixture folder: /w/tests/fixtures gives /w. A slash at the end of the
// fixture path would use up one of the two steps.
const std::filesystem::path kServerSessionCheckoutRoot =
    std::filesystem::path(BLACKJACK_TEST_FIXTURES).parent_path().parent_path();

class EmbeddedServerSession : public testing_support::GameFixture {
protected:
    // Fills the options directly, without the parser, so a test can change single fields before it
    // starts the session.
    desktop::Options options(int rounds)
    {
        desktop::Options made;
        made.width = 1280;
        made.height = 720;
        made.assetFolder = BLACKJACK_ASSET_DIR;
        made.writableFolder = writablePath();
        made.httpFolder = (kServerSessionCheckoutRoot / "tests/fixtures/http/").string();
        made.rounds = rounds;
        // A fixed seed makes the session repeatable, and the first test looks for this number in
        // the printed text.
        made.seed = 7;
        return made;
    }
    /// The session's output outlives the session: its last scene still prints when the fixture ends.
    testing_support::SessionTrace trace_;
};

// Counts the places where the part starts, overlaps included, because each search resumes one
// character after the last hit: "aa" is found twice in "aaa".
std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// Splits at line feeds. A last line without a feed is kept, and an empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(EmbeddedServerSession, LogsInAsAGuestReachesTheTableAndPlaysTwoRoundsToTheEnd)
{
    // The call returns when the session is over, so everything below reads a finished printout.
    const int code = desktop::runServerSession(options(2), trace_.out());
    const std::string printed = trace_.text();
    ASSERT_EQ(code, 0) << printed;

    // In order: the guest login over the socket, the lobby, quick play, the table.
    const auto login = printed.find("-> loginByTrial_");
    const auto phase = printed.find("<- ProfileData 25");
    const auto lobby = printed.find("scene LobbyScene");
    const auto quickPlay = printed.find("-> sendString \"quickJoinP\"");
    const auto table = printed.find("scene GameScene");
    // A text that is not found gives npos, the largest value. With the table known to be found,
    // the chain of comparisons below also fails if an earlier step is missing.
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
    const std::vector<std::string> lines = linesOf(printed);
    // Counts the lines that begin with one text and hold the other anywhere, so the figures
    // between them may vary.
    auto linesLike = [&lines](const std::string& start, const std::string& inside) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(start, 0) == 0 && line.find(inside) != std::string::npos;
        });
    };
    // The two spaces after the number belong to the match and keep round 1 apart from a round 10.
    for (const char* round : {"round 1  ", "round 2  "}) {
        EXPECT_EQ(linesLike(std::string(round) + "cards: you ", ", dealer "), 1) << round << printed;
        EXPECT_EQ(linesLike(std::string(round) + "result: hand 0 ", "; money "), 1) << round << printed;
    }
    EXPECT_NE(printed.find("player: 2 rounds played, money "), std::string::npos);

    // Every decision the player printed was its own tap on the bar, sent as the line of that decision.
    std::size_t decisions = 0, sent = 0;
    for (const char* word : {"hit", "stand", "double", "split", "surrender"}) {
        decisions += static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [word](const std::string& line) {
                // A decision line ends in a colon, a space and the word, as in ": hit". The length
                // check below comes before the subtraction, which would wrap around on a shorter
                // line.
                const std::string end = std::string(": ") + word;
                return line.rfind("round ", 0) == 0 && line.find(" against ") != std::string::npos &&
                       line.size() > end.size() &&
                       line.compare(line.size() - end.size(), end.size(), end) == 0;
            }));
        // The closing quote is part of the search, so the word must be the whole rest of the line
        // sent.
        sent += count(printed, std::string("-> sendString \"ST_HD ") + word + "\"");
    }
    // Without this check a session with no decisions would pass the comparison below as 0 equal to
    // 0.
    EXPECT_GT(decisions, 0u) << printed;
    EXPECT_EQ(decisions, sent) << printed;
}

/// The first chaos seed that sends the game to the background in its first round.
std::uint64_t seedWithATripInTheFirstRound()
{
    // Seeds are tried from 0 upwards with no upper limit, so the loop ends at the first one that
    // fits. The draws depend on the seed alone, so each run finds the same one.
    for (std::uint64_t seed = 0;; ++seed) {
        // A fresh chaos for each seed, with disconnects off as in the session that will use the
        // seed.
        desktop::SessionChaos chaos(seed, false);
        // Forty frames of a quarter second, all counted as inside one round.
        for (double now = 0; now < 10; now += 0.25)
            if (chaos.step(now, true) == desktop::SessionChaos::Action::EnterBackground) return seed;
    }
}

TEST_F(EmbeddedServerSession, AChaoticSessionGoesToTheBackgroundMidRoundAndStillPlaysItsRounds)
{
    desktop::Options chaotic = options(3);
    chaotic.chaosSeed = seedWithATripInTheFirstRound();
    chaotic.chaosDisconnects = false;
    const int code = desktop::runServerSession(chaotic, trace_.out());
    const std::string printed = trace_.text();
    ASSERT_EQ(code, 0) << printed;
    const auto away = printed.find("chaos: to the background");
    const auto back = printed.find("chaos: back to the foreground");
    ASSERT_NE(away, std::string::npos) << printed;
    // The first stake must be printed before the trip starts; otherwise the trip would have come
    // before the round.
    EXPECT_LT(printed.find("round 1  stake "), away) << "mid-round";
    EXPECT_LT(away, back);
    EXPECT_NE(printed.find("chaos: 0 connections lost, "), std::string::npos) << printed;
    // A three-round session reports its memory after its last round and never gets as far as round
    // 100.
    EXPECT_NE(printed.find("memory after round 3: VmRSS "), std::string::npos);
    EXPECT_EQ(printed.find("memory after round 100"), std::string::npos);
}

TEST_F(EmbeddedServerSession, ASessionCutShortOfItsRoundsEndsWithTheFailureCode)
{
    // One round is wanted but the session gets a single second, so it ends with the round still
    // owed and must not return 0.
    desktop::Options cut = options(1);
    cut.seconds = 1;
    cut.secondsGiven = true;
    EXPECT_EQ(desktop::runServerSession(cut, trace_.out()), desktop::kExitPlayerFailed) << trace_.text();
}

TEST_F(EmbeddedServerSession, APlayerThatNeverReachesATableFailsOnceItsBoundHasPassed)
{
    // No session runs here: the player's frames are called by hand with chosen times, so two
    // minutes pass without waiting.
    startLibrary(1280, 720);
    desktop::AutoPlayer player(1, trace_.out());
    EXPECT_EQ(player.frame(0, false), desktop::AutoPlayer::Outcome::Playing);
    // The bound is 120 s, as the message below says: at 119 s the player is still trying, and at
    // 121 s it has given up.
    EXPECT_EQ(player.frame(desktop::AutoPlayer::kReachTableSeconds - 1, true),
              desktop::AutoPlayer::Outcome::Playing);
    EXPECT_EQ(player.frame(desktop::AutoPlayer::kReachTableSeconds + 1, true),
              desktop::AutoPlayer::Outcome::Failed);
    EXPECT_EQ(player.failure(), "no seat at a table within 120 s");
}

} // namespace
