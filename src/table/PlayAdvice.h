// The advice a beginner gets for a hand against the dealer's up card: one table of rules.
#pragma once

#include "table/GameTipsBtnType.h"

#include <string>

namespace play_advice {

/// What the advice looks at: the server's totals of the hand and the cards
/// lying on the table (a card code is empty where no such card lies).
struct AdviceHand {
    /// The hand's bigger total and its smaller one (the same for a hand
    /// without an ace counted as 11).
    int bigger = 0;
    int smaller = 0;
    std::string firstCard;
    std::string secondCard;
    bool hasThirdCard = false;
    bool seatHasSplit = false;
    std::string dealerUpCard;
};

struct Advice {
    GameTipsBtnType type = kNoAdvice;
    /// 1, 2 or 3 when the advice was decided on a hard 9, 10 or 11; 0 otherwise.
    int specifyType = 0;
};

/// The first rule of the advice table that the hand meets; no advice for a
/// hand none of them covers (a bust, say).
Advice adviseOn(const AdviceHand& hand);

} // namespace play_advice
