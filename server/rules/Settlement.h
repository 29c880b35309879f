// What a finished hand returns to its seat.
#pragma once

#include "server/rules/Card.h"

#include <cstdint>
#include <span>
#include <string>

namespace server::rules {

/// One of the seat's hands at the end of a round.
struct FinishedHand {
    std::span<const Card> cards;
    /// The stake on the hand (doubled already when the hand doubled).
    std::int64_t stake = 0;
    bool fromSplit = false;
    bool surrendered = false;
};

struct Settlement {
    /// The wire's result word: "lose", "bust", "surrender", "push", "win", "blackjack".
    std::string word;
    /// What the hand gives back to the seat, stake included; 0 for a loss.
    /// A blackjack pays 3:2 rounded down (stake + stake * 3 / 2).
    std::int64_t returned = 0;
};

Settlement settle(const FinishedHand& hand, std::span<const Card> dealer);

/// What an insurance stake gives back when the dealer has blackjack (stake + 2:1).
std::int64_t insuranceReturn(std::int64_t insuranceStake);

} // namespace server::rules
