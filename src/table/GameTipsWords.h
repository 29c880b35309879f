// What each coaching bubble says: its lines of English and the captions of the decisions it names.
#pragma once

#include "table/GameTipsBtnType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tips_words {

/// The figures a bubble's lines are written with.
struct TipFigures {
    /// The hand's bigger and smaller totals.
    int bigger = 0;
    int smaller = 0;
    /// The rank character of the hand's first card ("1" an ace, "T" a ten).
    std::string firstRank;
    /// The chips given at the end of the introduction.
    std::int64_t amount = 0;
};

struct TipWords {
    /// Shown as they are: the coaching is in English in every language.
    std::vector<std::string> lines;
    /// The decisions' captions, keys of the "blackJackString" table, in order.
    std::vector<std::string> captions;
};

/// The words of a kind, its numbers in the currency form; none for a value
/// outside the kinds.
TipWords tipWords(GameTipsBtnType type, const TipFigures& figures);

} // namespace tips_words
