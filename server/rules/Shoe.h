// The cards a table deals from: shuffled by a seed, so a round can be played again.
#pragma once

#include "server/rules/Card.h"

#include <cstdint>
#include <random>
#include <vector>

namespace server::rules {

class Shoe {
public:
    /// `decks` 0 is an infinite shoe.
    Shoe(int decks, std::uint64_t seed, double penetration = 0.75);

    Card draw();
    /// Cards left before the end of the shoe (an infinite shoe: always its nominal 52 × 6).
    int left() const;
    /// The shoe's full size ("312" for six decks).
    int size() const;
    /// True once the cut card is reached: shuffle before the next round.
    bool needsShuffle() const;
    /// A new shoe from the same random stream.
    void shuffle();
    std::uint64_t seed() const { return seed_; }
    /// Cards dealt next, in this order, before the shuffled ones: a test or
    /// a replay deals a round it chose.
    void stack(std::vector<Card> top);

private:
    int decks_;
    std::uint64_t seed_;
    double penetration_;
    std::mt19937_64 random_;
    std::vector<Card> cards_;
    std::size_t next_ = 0;
    std::vector<Card> stacked_;
};

} // namespace server::rules
