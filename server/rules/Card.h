// Playing cards as the wire writes them: a suit digit and a rank character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server::rules {

struct Card {
    /// 1 to 4.
    int suit = 1;
    /// '1' (ace), '2' to '9', 'T', 'J', 'Q', 'K'.
    char rank = '1';

    /// "1Q", "3T": suit digit then rank.
    std::string code() const;
    /// 1 for an ace, 10 for T, J, Q and K, else the rank's digit.
    int value() const;
    bool isAce() const { return rank == '1'; }
    bool operator==(const Card&) const = default;
};

/// A card from its two-character code; nothing for any other text.
std::optional<Card> parseCard(std::string_view code);

} // namespace server::rules
