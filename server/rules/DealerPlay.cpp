// The dealer draws to 17; a soft 17 draws only where the table says so.
#include "server/rules/DealerPlay.h"

#include "server/rules/HandTotals.h"

namespace server::rules {

bool dealerDraws(std::span<const Card> dealer, const RuleSet& rules)
{
    const Totals totals = totalsOf(dealer);
    if (totals.largest < 17) return true;
    return totals.largest == 17 && totals.smallest != 0 && rules.dealerHitsSoft17;
}

} // namespace server::rules
