// Cold starts through the login screen in the desktop host, each checked as the host calls the library makes
// (the lines sent among them) and the boxes it asks for, in order, from the login scene's arrival to the
// lobby's: a remembered account that logs in by itself, a guest's tap, and a failed login back to the idle
// panel.
#include "support/GameFixture.h"
#include "support/SessionTrace.h"

#include "host/desktop/DesktopOptions.h"
#include "host/desktop/DesktopSession.h"
#include "host/desktop/Transcript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kLoginSessionCheckoutRoot =
    std::filesystem::path(BLACKJACK_TEST_FIXTURES).parent_path().parent_path();

const std::string kLoginAliceProfile =
    R"({"fetch_ok":1,"cmoney":250000,"nick":"Alice","userid":"alice01@an","level":12,"game_info":{}})";

class LoginTranscript : public testing_support::GameFixture {
protected:
    std::string run(const std::vector<desktop::TranscriptLine>& lines, const std::string& account = "",
                    const std::string& password = "")
    {
        desktop::Options options;
        options.width = 1280;
        options.height = 720;
        options.assetFolder = BLACKJACK_ASSET_DIR;
        options.writableFolder = writablePath();
        options.httpFolder = (kLoginSessionCheckoutRoot / "tests/fixtures/http/").string();
        options.rememberedAccount = account;
        options.rememberedPassword = password;
        // The session's host still writes to the trace when its last scene leaves, at the fixture's end.
        testing_support::SessionTrace& trace =
            *traces_.emplace_back(std::make_unique<testing_support::SessionTrace>());
        desktop::runSession(options, lines, trace.out());
        return trace.text();
    }

    /// From the login scene's arrival: every host call ("-> ..."), every box
    /// (without its time) and the lobby's arrival, in order.
    static std::vector<std::string> fromLogin(const std::string& printed)
    {
        std::vector<std::string> kept;
        std::istringstream in(printed);
        std::string line;
        bool atLogin = false;
        while (std::getline(in, line)) {
            if (line.find(" s  scene LoginScene") != std::string::npos) {
                atLogin = true;
                continue;
            }
            if (!atLogin) continue;
            if (line.find(" s  scene LobbyScene") != std::string::npos) {
                kept.push_back("scene LobbyScene");
                break;
            }
            if (line.rfind("->", 0) == 0) kept.push_back(line);
            if (const auto box = line.find("message box:"); box != std::string::npos)
                kept.push_back(line.substr(box));
        }
        return kept;
    }

private:
    std::vector<std::unique_ptr<testing_support::SessionTrace>> traces_;
};

/// What the lobby asks for as it enters, before the trace names the new scene.
const std::vector<std::string> kLobbyEntryCalls = {
    R"(-> sendString "moods_backpack")",     R"(-> sendString "act_moods_backpack")",
    R"(-> sendString "lobby_loading_ad")",   R"(-> sendString "lobby_banner")",
    R"(-> sendString "show_coupon_info")",   R"(-> sendString "lobby_bigbanner")",
    R"(-> sendString "action_list")",        R"(-> sendString "invite_me")",
    R"(-> sendString "plant_push_notify")",  R"(-> sendString "lobby_logout_ad")",
    R"(-> sendString "lobby_announce_new")", R"(-> sendString "!EXTRA")",
    "-> getUUID_   (not on this host)",      "scene LobbyScene",
};

/// `calls`, then the lobby's entry.
std::vector<std::string> thenTheLobby(std::vector<std::string> calls)
{
    calls.insert(calls.end(), kLobbyEntryCalls.begin(), kLobbyEntryCalls.end());
    return calls;
}

// The guest button at (300, 216) of the layout, its column lowered by 60, on a 512-point-wide view (bonus
// 80).
const desktop::TranscriptLine kLoginGuestTap{3.5, "Tap", 0, "340 156"};

TEST_F(LoginTranscript, ARememberedAccountLogsInByItselfAndIsRememberedAgain)
{
    const std::string printed = run({{3.5, "ProfileData", 22, ""},
                                     {0.2, "ProfileData", 3, R"([1,"5f2c9a7e41d3"])"},
                                     {0.2, "ProfileData", 5, kLoginAliceProfile}},
                                    "alice01@an", "abc12345");
    // The trace's password argument is the trace's own business (it may mask it): the account is compared.
    std::vector<std::string> calls = fromLogin(printed);
    for (std::string& call : calls)
        if (const auto password = call.find(R"(@an" )"); password != std::string::npos)
            call.resize(password + 4);
    EXPECT_EQ(calls, thenTheLobby({
                         "-> getFacebookToken_   (not on this host)",
                         R"(-> loginByAccountAndPassword_ "alice01@an")",
                         R"(-> sendString "session_status [1]")",
                         R"(-> updateRememberedAccountPassword_ "alice01@an")",
                     }))
        << printed;
}

TEST_F(LoginTranscript, AGuestTapsAndTheServersAnswersLeadToTheLobby)
{
    const std::string printed = run({kLoginGuestTap,
                                     {0.3, "ProfileData", 22, ""},
                                     {0.3, "ProfileData", 23, ""},
                                     {0.3, "ProfileData", 24, ""},
                                     {0.3, "ProfileData", 25, ""},
                                     {0.3, "ProfileData", 12, R"([1,"5f2c9a7e41d3","g-1001"])"},
                                     {0.5, "ProfileData", 5, kLoginAliceProfile}});
    EXPECT_EQ(fromLogin(printed), thenTheLobby({
                                      "-> getFacebookToken_   (not on this host)",
                                      "-> loginByTrial_",
                                      R"(-> sendString "session_status [1]")",
                                  }))
        << printed;
}

TEST_F(LoginTranscript, AFailedGuestLoginShowsTheServersWordsAndDropsTheSocket)
{
    const std::string printed = run({kLoginGuestTap, {0.5, "ProfileData", 12, R"([0,"No+more+guests",""])"}});
    EXPECT_EQ(fromLogin(printed), (std::vector<std::string>{
                                      "-> getFacebookToken_   (not on this host)",
                                      "-> loginByTrial_",
                                      R"(-> decode "No+more+guests" "UTF-8")",
                                      "message box:  | No more guests [OK]",
                                      "-> disconnect_",
                                  }))
        << printed;
}

} // namespace
