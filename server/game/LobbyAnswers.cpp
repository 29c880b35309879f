#include "server/game/LobbyAnswers.h"

#include <array>

namespace server {
namespace {

struct LobbyRequest {
    std::string_view line;
    /// 0: known, left unanswered.
    int key;
    std::string_view text;
};

// Minimal valid texts: nothing to show, no download, no dialog. The big banner
// and the announcement are left unanswered, as a lobby without them expects.
// Three elements of the invitation turn the invite button off.
constexpr std::array<LobbyRequest, 11> kLobbyRequests{{
    {"moods_backpack", 118, "[]"},
    {"act_moods_backpack", 119, "[]"},
    {"lobby_loading_ad", 29, "[\"0\",\"\"]"},
    {"lobby_banner", 30, "[]"},
    {"show_coupon_info", 35, "[0]"},
    {"lobby_bigbanner", 0, ""},
    {"action_list", 41, "{\"show\":\"\"}"},
    {"invite_me", 44, "[\"0\",\"\",0]"},
    {"plant_push_notify", 38, "[]"},
    {"lobby_logout_ad", 40, "[]"},
    {"lobby_announce_new", 0, ""},
}};

const LobbyRequest* findLobbyRequest(std::string_view line)
{
    for (const LobbyRequest& request : kLobbyRequests)
        if (request.line == line) return &request;
    return nullptr;
}

} // namespace

bool isLobbyRequest(std::string_view line)
{
    return findLobbyRequest(line) != nullptr;
}

std::optional<LobbyAnswer> lobbyAnswer(std::string_view line)
{
    const LobbyRequest* request = findLobbyRequest(line);
    if (!request || request->key == 0) return std::nullopt;
    return LobbyAnswer{request->key, request->text};
}

} // namespace server
