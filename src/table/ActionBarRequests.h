// The lines the action bar, its option menu and the betting panel send to the game server.
#pragma once

#include <cstdint>

namespace action_bar_requests {

/// A decision on the user's hand, as the server names it.
enum class Decision { Hit, Stand, Double, Split, Surrender };

/// "ST_HD hit", "ST_HD stand", "ST_HD double", "ST_HD split" or "ST_HD surrender".
void sendDecision(Decision decision);
/// "ST_HD insurance 1" when the user takes insurance, "ST_HD insurance 0" otherwise.
void sendInsurance(bool accepted);
/// "moods_backpack": the emoticon sets the user owns.
void sendMoodsRequest();
/// "stand_up": the user leaves the seat and watches.
void sendStandUp();
/// "quickJoinP <room type>": another table of the same room type.
void sendQuickJoin(int roomTypeId);
/// "ST_HD set_bet %lld": the bet the server places for the user every round; 0 withdraws it.
void sendStandingBet(std::int64_t amount);
/// The standing bet withdrawn, then "toLobby": the bet is cleared before the table is left.
void sendBackToLobby();

} // namespace action_bar_requests
