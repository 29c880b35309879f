// The bots that take the seats nobody takes: who they are and how they play.
#pragma once

#include "server/game/ServerTypes.h"
#include "server/rules/BasicStrategy.h"
#include "server/table/SeatPlay.h"

#include <memory>

namespace server::table {

/// Bot `number` (1, 2, ...): "bot<N>@an", "Bot N", no client.
std::shared_ptr<Player> makeBot(int number, std::int64_t money);

/// The money a bot sits down with, and is given again when it runs out: enough
/// for many rounds at the table's minimum.
std::int64_t botBankroll(const RoomSettings& room);

/// What a bot bets every round.
std::int64_t botStake(const RoomSettings& room);

/// The bot's decision on its hand: basic strategy among the decisions offered.
rules::Decision botDecision(const SeatPlay& play, std::size_t handIndex, rules::Card dealerUp,
                            const rules::RuleSet& rules);

} // namespace server::table
