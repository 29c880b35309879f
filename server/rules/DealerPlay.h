// The dealer's drawing rule.
#pragma once

#include "server/rules/Card.h"
#include "server/rules/RuleSet.h"

#include <span>

namespace server::rules {

/// True while the dealer must take another card.
bool dealerDraws(std::span<const Card> dealer, const RuleSet& rules);

} // namespace server::rules
