// Every card on the table: dealing, splitting, collecting, the card advice.
#pragma once

#include "engine/node/Layer.h"

#include <string>
#include <vector>

class PokerCard;
class QnSpriteBatchNode;

/// The cards of every hand, children of one batch on the card sheet: hand 0
/// cards above hand 1 cards. Cards arrive, turn, split and leave only on the
/// table engine's instructions; the totals they carry come from the server.
class PokersLayer : public engine::Layer {
public:
    /// A dealt card flies from the shoe to its place in this time, turning
    /// upright from the shoe's angle.
    static constexpr double kDealSeconds = 0.15;
    static constexpr double kShoeRotation = -65;
    /// The advice after a hit waits until the card has turned and its plate
    /// shows the new totals.
    static constexpr double kAdviceDelaySeconds = 0.8;
    /// Advice is for beginners: it stops after this many hands played.
    static constexpr int kLastAdvisedRound = 15;
    /// Split cards glide to their new hands in this time, trailing backs.
    static constexpr double kSplitSeconds = 0.6;
    static constexpr int kSplitTrailCount = 6;
    static constexpr double kSplitTrailInterval = 0.1;
    static constexpr double kSplitTrailFadeSeconds = 0.2;
    static constexpr int kSplitTrailOpacity = 150;
    /// The z-order of split cards in the batch and of trails on the layer:
    /// under everything dealt since.
    static constexpr int kUnderAllZ = -1;
    /// The round-end collection: turn face down, rest, spin to the table's
    /// centre, then slide off to the discard corner.
    static constexpr double kCollectRestSeconds = 0.3;
    static constexpr double kCollectSpinSeconds = 0.5;
    static constexpr double kCollectSlideSeconds = 0.75;
    static constexpr double kCollectSlideEaseRate = 5;
    static constexpr double kCollectSlideRotation = 10;
    static constexpr double kCollectSlideScale = 0.7;
    /// The tag of the delayed advice on the layer.
    static constexpr int kAdviceActionTag = 0x7C02;

    static PokersLayer* create();
    /// The live instance, or null.
    static PokersLayer* pokersLayer() { return instance_; }

    PokersLayer() = default;
    ~PokersLayer() override;
    PokersLayer(const PokersLayer&) = delete;
    PokersLayer& operator=(const PokersLayer&) = delete;

    bool init() override;

    /// Deals a face-up card from the shoe to its place in the hand, turns it
    /// over there and, unless the user has just doubled, gives the card
    /// advice 0.8 s later. Nothing without a table or for a place that cannot
    /// hold a card.
    void dellingCard(const std::string& code, int seat, int hand, int index, int largest, int smallest);
    /// Deals a face-down card from the shoe to its place.
    void dellingDefaultCard(int seat, int hand, int index);
    /// The card at that place, created face down there (without animation)
    /// when missing; null when the user's seat is not 0 to 2, without a table,
    /// or for a place that cannot hold a card.
    PokerCard* readPokerByIndex(int seat, int hand, int index);
    /// The table point of a card (index counted from 1); (0, 0) for a seat
    /// outside 0 to 3.
    engine::Point getCardPosition(int seat, int index, int hand) const;
    /// Where a hand's result mark goes: the middle of its cards, 5 points down.
    engine::Point getCardSetMiddlePosition(int seat, int hand) const;
    /// Turns a seat's two cards into two hands: card 1 becomes hand 1, card 2
    /// becomes hand 0; both glide to the split places. Call after the seat's
    /// split flag is set. Nothing for a seat that has split already.
    void splitPokersByPos(int seat);
    /// Whether that card exists face up; false when the user's seat is not 0
    /// to 2 or without a table.
    bool checkPokerExist(int seat, int hand, int index) const;
    /// Collects every card at the round end, then acknowledges or leaves.
    /// Cards already on their way back are not taken twice; with no card to
    /// collect nothing is sent.
    void allPokerCardBack();
    /// After the last collected card: the deferred leave or "ST_HD end_ok".
    void allPokerCardBackEnd();
    /// Removes every card at once.
    void removeAllPokerCard();
    /// The card advice after a hit on the user's own hand (from the third
    /// card, while the user is still a beginner).
    void showGameTipsLayer();

    /// Every card on the table, in drawing order.
    std::vector<PokerCard*> cards() const;

private:
    struct LastDealt {
        int seat = -1;
        int hand = 0;
        int cardCount = 0;
        int largest = 0;
        int smallest = 0;
    };

    PokerCard* findCard(int seat, int hand, int index) const;
    int countCards(int seat, int hand) const;
    /// Adds a card to the batch at its hand's z-order; false when there is no
    /// batch to hold it.
    bool addCard(PokerCard* card);
    /// A face-down card at the shoe, ready to fly to that place.
    PokerCard* cardAtShoe(int seat, int hand, int index);
    void glideToSplitPlace(PokerCard& card, int seat, int hand);
    void dropSplitTrail(const PokerCard& card);
    /// Whether the user's seat is one the card lookups may use.
    static bool userSeatKnown();

    static inline PokersLayer* instance_ = nullptr;

    QnSpriteBatchNode* batch_ = nullptr;
    LastDealt lastDealt_;
};
