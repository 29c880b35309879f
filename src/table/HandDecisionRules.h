// What the rules of blackjack let the user do with a hand, and what the table's money allows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class PokersLayer;

namespace hand_rules {

/// The rank character of a card code (the second character: "4Q" is a
/// queen); none for a code shorter than two characters, such as the empty
/// code of a card still face down.
std::optional<char> rankOf(const std::string& code);
/// "T", "J", "Q" and "K" count ten.
bool isTenValued(char rank);
/// Two cards the user may split: the same rank, or both ten-valued. Cards
/// without a rank never make a pair.
bool isSplittablePair(const std::string& first, const std::string& second);

/// The code of a card lying on the table, or the empty code when there is no
/// such card (or it is being collected). Unlike `PokersLayer::readPokerByIndex`
/// this never puts a missing card on the table.
std::string cardCodeAt(const PokersLayer* pokers, int seat, int hand, int index);

/// How many cards of the hand lie on the table (collected ones do not count).
int cardsInHand(const PokersLayer* pokers, int seat, int hand);

/// What insurance costs: half the stake, rounded towards zero.
std::int64_t insuranceCost(std::int64_t stake);

} // namespace hand_rules
