// Card codes as the wire writes them.
#include "server/rules/Card.h"

namespace server::rules {

std::string Card::code() const
{
    // Braces build a string of exactly these two characters, so suit 3 with rank 'T' gives "3T";
    // parentheses would take the first as a repeat count.
    return std::string{static_cast<char>('0' + suit), rank};
}

int Card::value() const
{
    if (rank == '1') return 1;
    if (rank >= '2' && rank <= '9') return rank - '0';
    // Any rank outside '1' to '9' counts ten; parseCard admits only T, J, Q and K of those.
    return 10;
}

std::optional<Card> parseCard(std::string_view code)
{
    if (code.size() != 2) return std::nullopt;
    const char suit = code[0];
    const char rank = code[1];
    if (suit < '1' || suit > '4') return std::nullopt;
    // '0' is refused, since a ten is written 'T'.
    const bool digit = rank >= '1' && rank <= '9';
    const bool ten = rank == 'T' || rank == 'J' || rank == 'Q' || rank == 'K';
    if (!digit && !ten) return std::nullopt;
    return Card{suit - '0', rank};
}

} // namespace server::rules
