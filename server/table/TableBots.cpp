#include "server/table/TableBots.h"

#include <algorithm>
#include <string>

namespace server::table {

std::shared_ptr<Player> makeBot(int number, std::int64_t money)
{
    auto bot = std::make_shared<Player>();
    bot->client = 0;
    bot->userid = "bot" + std::to_string(number) + "@an";
    bot->nick = "Bot " + std::to_string(number);
    bot->money = money;
    return bot;
}

std::int64_t botStake(const RoomSettings& room)
{
    return std::max<std::int64_t>(room.betMin, 1);
}

std::int64_t botBankroll(const RoomSettings& room)
{
    // Doubles and splits need more than the stake; a hundred stakes keep a bot
    // playing for a long while between refills.
    return std::max(room.enterMin, botStake(room) * 100);
}

rules::Decision botDecision(const SeatPlay& play, std::size_t handIndex, rules::Card dealerUp,
                            const rules::RuleSet& rules)
{
    const PlayHand& hand = play.hands[handIndex];
    return rules::basicStrategy(hand.cards, dealerUp, rules, offeredFor(play, handIndex, rules));
}

} // namespace server::table
