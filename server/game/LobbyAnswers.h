// What the server answers to the lines a lobby sends as it opens.
#pragma once

#include <optional>
#include <string_view>

namespace server {

struct LobbyAnswer {
    int key = 0;
    std::string_view text;
};

/// Whether `line` is one of the lobby's opening requests.
bool isLobbyRequest(std::string_view line);
/// The answer to a lobby request; nothing for one left unanswered.
std::optional<LobbyAnswer> lobbyAnswer(std::string_view line);

} // namespace server
