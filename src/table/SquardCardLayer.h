// The shuffle of a new shoe.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Layer.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <vector>

class QnSpriteBatchNode;

/// Shows a new shoe being shuffled: a deck of backs builds up, is cut three
/// times and flies to the shoe, four cards at a time; then the server is told
/// the shuffle has been shown ("ST_HD deal_ok"), once per shuffle.
class SquardCardLayer : public engine::Layer {
public:
    static constexpr int kDeckSize = 76;
    /// The deck builds two cards per step; the shuffle sound starts with the
    /// tenth card.
    static constexpr double kBuildInterval = 0.01;
    static constexpr int kCardsPerBuildStep = 2;
    static constexpr int kShuffleSoundCard = 10;
    /// Each card lies this much above the one below it.
    static constexpr double kCardRise = 1.65;
    /// The three cuts, each a block lifted out and laid on top.
    static constexpr int kCutCount = 3;
    static constexpr double kCutInterval = 0.45;
    static constexpr double kCutSideSeconds = 0.15;
    static constexpr double kCutLiftSeconds = 0.015;
    static constexpr double kCutSideDistance = 80;
    /// Sending to the shoe: four cards every 0.1 s, each flying 0.25 s.
    static constexpr int kCardsPerSend = 4;
    static constexpr double kSendInterval = 0.1;
    static constexpr double kSendFlightSeconds = 0.25;

    static SquardCardLayer* create();

    bool init() override;

    /// Builds the deck, cuts it, sends it to the shoe, then "ST_HD deal_ok".
    /// Called again while a shuffle runs, it starts over: the shuffle that was
    /// cut short sends nothing, so the server hears one reply.
    void startSendCard();

    /// Whether a shuffle is under way.
    bool isShuffling() const { return shuffling_; }
    /// The deck's cards, bottom first.
    const std::vector<engine::RefPtr<engine::Sprite>>& deck() const { return deck_; }
    /// The table point of the deck's k-th card from the bottom.
    engine::Point deckPoint(int k) const;

private:
    void stopShuffle();
    void buildStep();
    void cut();
    void startSending();
    void sendStep();
    void finish();

    engine::Size visibleSize_;
    double bonusWidth_ = 0;
    double bonusHeight_ = 0;
    std::uint8_t placed_ = 0;
    QnSpriteBatchNode* batch_ = nullptr;
    std::vector<engine::RefPtr<engine::Sprite>> deck_;
    bool shuffling_ = false;
};
