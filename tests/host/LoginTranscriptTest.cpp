// Cold starts through the login screen in the desktop host: a guest's tap and the server's answers to the
// lobby, and a failed login back to the idle panel, each checked as the host calls and lines the library
// makes, in order.
#include "support/GameFixture.h"

#include "host/desktop/DesktopOptions.h"
#include "host/desktop/DesktopSession.h"
#include "host/desktop/Transcript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kLoginSessionCheckoutRoot =
    std::filesystem::path(BLACKJACK_TEST_FIXTURES).parent_path().parent_path();

class LoginTranscript : public testing_support::GameFixture {
protected:
    std::string run(const std::vector<desktop::TranscriptLine>& lines)
    {
        desktop::Options options;
        options.width = 1280;
        options.height = 720;
        options.assetFolder = BLACKJACK_ASSET_DIR;
        options.writableFolder = writablePath();
        options.httpFolder = (kLoginSessionCheckoutRoot / "tests/fixtures/http/").string();
        char* buffer = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&buffer, &size);
        desktop::runSession(options, lines, out);
        std::fclose(out);
        std::string printed(buffer, size);
        std::free(buffer);
        return printed;
    }
    /// The login's own lines: the login host calls, the lines sent, the boxes and the scene changes.
    static std::vector<std::string> loginLines(const std::string& printed)
    {
        std::vector<std::string> kept;
        std::istringstream in(printed);
        std::string line;
        while (std::getline(in, line)) {
            for (const char* mark : {"-> loginBy", "-> sendString", "-> disconnect_", "-> updateRemembered",
                                     "message box:", "LoginScene", "LobbyScene"}) {
                if (line.find(mark) == std::string::npos || line.find("tag=") != std::string::npos) continue;
                kept.push_back(line.substr(line.find_first_not_of(' ')));
                break;
            }
        }
        return kept;
    }
};

// The guest button at (300, 216) of the layout, its column lowered by 60, on a 512-point-wide view (bonus
// 80).
const desktop::TranscriptLine kGuestTap{3.5, "Tap", 0, "340 156"};

TEST_F(LoginTranscript, AGuestTapsAndTheServersAnswersLeadToTheLobby)
{
    const std::string printed = run(
        {kGuestTap,
         {0.3, "ProfileData", 22, ""},
         {0.3, "ProfileData", 23, ""},
         {0.3, "ProfileData", 24, ""},
         {0.3, "ProfileData", 25, ""},
         {0.3, "ProfileData", 12, R"([1,"5f2c9a7e41d3","g-1001"])"},
         {0.5, "ProfileData", 5,
          R"({"fetch_ok":1,"cmoney":250000,"nick":"Guest","userid":"g-1001","level":1,"game_info":{}})"}});
    const std::vector<std::string> lines = loginLines(printed);
    std::vector<std::string> calls;
    for (const std::string& line : lines)
        if (line.rfind("->", 0) == 0) calls.push_back(line);
    EXPECT_EQ(calls, (std::vector<std::string>{"-> loginByTrial_", "-> sendString \"session_status [1]\""}))
        << printed;
    EXPECT_NE(printed.find("LobbyScene"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("message box:"), std::string::npos) << printed;
}

TEST_F(LoginTranscript, AFailedGuestLoginShowsTheServersWordsAndDropsTheSocket)
{
    const std::string printed = run({kGuestTap, {0.5, "ProfileData", 12, R"([0,"No+more+guests",""])"}});
    const std::vector<std::string> lines = loginLines(printed);
    std::vector<std::string> calls;
    for (const std::string& line : lines)
        if (line.rfind("->", 0) == 0 || line.find("message box:") != std::string::npos) calls.push_back(line);
    ASSERT_EQ(calls.size(), 3u) << printed;
    EXPECT_EQ(calls[0], "-> loginByTrial_");
    EXPECT_NE(calls[1].find("message box:  | No more guests [OK]"), std::string::npos) << calls[1];
    EXPECT_EQ(calls[2], "-> disconnect_");
    EXPECT_EQ(printed.find("LobbyScene"), std::string::npos) << printed;
}

} // namespace
