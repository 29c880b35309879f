// The table rules a server runs with.
#pragma once

namespace server::rules {

struct RuleSet {
    /// Decks in the shoe; 0 deals from an infinite shoe (every card drawn
    /// with replacement), for simulations.
    int decks = 6;
    bool dealerHitsSoft17 = false;
    bool doubleAfterSplit = false;
    /// Late surrender: on the first decision, after the dealer has peeked.
    bool surrender = true;
    /// The dealer looks at the hole card under an ace or a ten and ends the
    /// round at once on a blackjack.
    bool dealerPeeks = true;
    /// At most two hands per seat: a split hand is not split again.
    bool resplit = false;
    /// Each split ace gets one card and no decision.
    bool splitAcesOneCard = true;
    /// Part of the shoe dealt before a new shoe is shuffled (finite shoes).
    double penetration = 0.75;

    /// The rules of this game: the decisions the client's action bar offers.
    static RuleSet game() { return {}; }
    /// A common set to compare with published figures: 6 decks, dealer hits
    /// soft 17, double after split, no surrender.
    static RuleSet standard()
    {
        RuleSet rules;
        rules.dealerHitsSoft17 = true;
        rules.doubleAfterSplit = true;
        rules.surrender = false;
        return rules;
    }
};

} // namespace server::rules
