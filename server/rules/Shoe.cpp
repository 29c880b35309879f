// The shoe: a seeded shuffle of whole decks, or an endless draw with replacement.
#include "server/rules/Shoe.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace server::rules {
namespace {

constexpr char shoeRanks[] = "123456789TJQK";
constexpr int shoeDeckSize = 52;
// What an infinite shoe reports as its size and as the cards it has left.
constexpr int shoeNominalSize = 6 * shoeDeckSize;

// A uniform number below `bound` from the generator's raw output. The
// library's distributions and std::shuffle differ between standard
// libraries; this does not, so a seed deals the same cards everywhere.
std::uint64_t shoeIndexBelow(std::mt19937_64& random, std::uint64_t bound)
{
    // Values under `rejected` would make the low remainders more likely.
    const std::uint64_t rejected = (std::numeric_limits<std::uint64_t>::max() - bound + 1) % bound;
    for (;;) {
        const std::uint64_t value = random();
        if (value >= rejected) return value % bound;
    }
}

Card shoeCardAt(int index)
{
    return Card{index / 13 + 1, shoeRanks[index % 13]};
}

} // namespace

Shoe::Shoe(int decks, std::uint64_t seed, double penetration)
    // A negative count from a configuration is read as the infinite shoe,
    // rather than as a shoe with no cards to deal.
    : decks_(std::max(decks, 0)), seed_(seed), penetration_(penetration), random_(seed)
{
    shuffle();
}

void Shoe::shuffle()
{
    cards_.clear();
    next_ = 0;
    if (decks_ == 0) return;
    cards_.reserve(static_cast<std::size_t>(decks_) * shoeDeckSize);
    for (int deck = 0; deck < decks_; ++deck)
        for (int index = 0; index < shoeDeckSize; ++index)
            cards_.push_back(shoeCardAt(index));
    // Fisher-Yates from the last place down.
    for (std::size_t place = cards_.size() - 1; place > 0; --place)
        std::swap(cards_[place], cards_[shoeIndexBelow(random_, place + 1)]);
}

Card Shoe::draw()
{
    if (!stacked_.empty()) {
        const Card card = stacked_.front();
        stacked_.erase(stacked_.begin());
        // The chosen card leaves the shoe as if it had been dealt from it,
        // so the count of cards left and the shoe's make-up stay true.
        const auto rest = cards_.begin() + static_cast<std::ptrdiff_t>(next_);
        const auto found = std::find(rest, cards_.end(), card);
        if (found != cards_.end()) {
            std::iter_swap(rest, found);
            ++next_;
        }
        return card;
    }
    if (decks_ == 0) return shoeCardAt(static_cast<int>(shoeIndexBelow(random_, shoeDeckSize)));
    // A round that outruns the cut card and then the whole shoe goes on
    // with a fresh shoe instead of dealing past its end.
    if (next_ >= cards_.size()) shuffle();
    return cards_[next_++];
}

int Shoe::left() const
{
    if (decks_ == 0) return shoeNominalSize;
    return static_cast<int>(cards_.size() - next_);
}

int Shoe::size() const
{
    if (decks_ == 0) return shoeNominalSize;
    return static_cast<int>(cards_.size());
}

bool Shoe::needsShuffle() const
{
    if (decks_ == 0) return false;
    return static_cast<double>(next_) >= penetration_ * static_cast<double>(cards_.size());
}

void Shoe::stack(std::vector<Card> top)
{
    stacked_.insert(stacked_.end(), top.begin(), top.end());
}

} // namespace server::rules
