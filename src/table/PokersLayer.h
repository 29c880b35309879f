// Every card on the table: dealing, splitting, collecting, the card advice.
#pragma once

#include "engine/node/Layer.h"

#include <string>

class PokerCard;

/// Scaffold: the cards work fills in the bodies.
class PokersLayer : public engine::Layer {
public:
    static PokersLayer* create()
    {
        auto* layer = engine::makeAutoreleased<PokersLayer>();
        return layer->init() ? layer : nullptr;
    }
    /// The live instance, or null.
    static PokersLayer* pokersLayer() { return instance_; }

    PokersLayer() = default;
    ~PokersLayer() override
    {
        if (instance_ == this) instance_ = nullptr;
    }
    PokersLayer(const PokersLayer&) = delete;
    PokersLayer& operator=(const PokersLayer&) = delete;

    bool init() override
    {
        if (!engine::Layer::init()) return false;
        instance_ = this;
        return true;
    }

    /// Deals a face-up card from the shoe to its place in the hand.
    void dellingCard(const std::string& /*code*/, int /*seat*/, int /*hand*/, int /*index*/, int /*largest*/,
                     int /*smallest*/)
    {
    }
    /// Deals a face-down card.
    void dellingDefaultCard(int /*seat*/, int /*hand*/, int /*index*/) {}
    /// The card at that place, created face down when missing; null when the
    /// user's seat is not 0 to 2.
    PokerCard* readPokerByIndex(int /*seat*/, int /*hand*/, int /*index*/) { return nullptr; }
    /// The table point of a card (index counted from 1).
    engine::Point getCardPosition(int /*seat*/, int /*index*/, int /*hand*/) const { return {}; }
    /// Where a hand's result mark goes.
    engine::Point getCardSetMiddlePosition(int /*seat*/, int /*hand*/) const { return {}; }
    /// Turns a seat's two cards into two hands.
    void splitPokersByPos(int /*seat*/) {}
    /// Whether that card exists face up.
    bool checkPokerExist(int /*seat*/, int /*hand*/, int /*index*/) const { return false; }
    /// Collects every card at the round end, then acknowledges or leaves.
    void allPokerCardBack() {}
    /// After the last collected card: the deferred leave or "ST_HD end_ok".
    void allPokerCardBackEnd() {}
    /// Removes every card at once.
    void removeAllPokerCard() {}
    /// The card advice after a hit.
    void showGameTipsLayer() {}

private:
    static inline PokersLayer* instance_ = nullptr;
};
