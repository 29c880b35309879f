// Hands written as the wire's card codes, for the rules' tables of cases.
#pragma once

#include "server/rules/Card.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace server::rules::testing {

inline std::vector<Card> cardsOf(std::initializer_list<std::string_view> codes)
{
    std::vector<Card> cards;
    for (std::string_view code : codes) {
        const auto card = parseCard(code);
        EXPECT_TRUE(card.has_value()) << code;
        if (card) cards.push_back(*card);
    }
    return cards;
}

} // namespace server::rules::testing
