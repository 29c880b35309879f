// The server commands that refresh the user's backpack after a purchase.
#pragma once

namespace backpack_request {

inline constexpr char kMoodsBackpack[] = "moods_backpack";
inline constexpr char kActMoodsBackpack[] = "act_moods_backpack";

/// Asks the server for the user's moods and then for the acts in the backpack.
void refresh();

} // namespace backpack_request
