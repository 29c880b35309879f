// The profile the server sends after `session_status` (key 5).
#pragma once

#include "server/game/AccountBook.h"

#include <string>

namespace server {

/// Every member of the profile, filled from the account and its player.
std::string profileText(const Account& account);

} // namespace server
