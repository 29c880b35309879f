// One card on the table: a sprite that knows its seat, hand, place and totals.
#pragma once

#include "engine/render/Sprite.h"

#include <string>

/// Scaffold: the cards work fills in the bodies.
class PokerCard : public engine::Sprite {
public:
    /// The frame of a face-down card.
    static constexpr const char* kBackFrame = "poker_back.png";
    /// The scale every card is drawn at.
    static constexpr double kCardScale = 0.85;

    /// A card showing `frameName`: seat, hand and index 0, no code, scale 0.85.
    static PokerCard* createWithSpriteFrameName(const std::string& frameName)
    {
        auto* card = engine::makeAutoreleased<PokerCard>();
        card->setDisplayFrameWithName(frameName);
        card->setScale(kCardScale);
        return card;
    }

    int getPlayerPos() const { return seat_; }
    int getCardSet() const { return hand_; }
    int getCardIndex() const { return index_; }
    /// Also resets the scale to 0.85.
    void setCardIndex(int index) { index_ = index; }
    /// The card code; empty while face down.
    const std::string& getGameColor() const { return code_; }
    void setGameColor(const std::string& code) { code_ = code; }
    int getLargestScore() const { return largest_; }
    void setLargestScore(int total) { largest_ = total; }
    int getSmallestScore() const { return smallest_; }
    void setSmallestScore(int total) { smallest_ = total; }
    void setCardInfo(int seat, int hand, int index)
    {
        seat_ = seat;
        hand_ = hand;
        index_ = index;
    }

    /// Turns face up showing `code`, then refreshes the hand's score plate.
    void turnCardToColor(const std::string& /*code*/) {}
    /// Turns face down.
    void turnCardToBack() {}
    /// Shows `code` at once when it is a card code.
    void setCardColor(const std::string& /*code*/) {}
    /// The hand's score plate after a face-up turn.
    void refreshScore() {}

private:
    int seat_ = 0;
    int hand_ = 0;
    int index_ = 0;
    std::string code_;
    int largest_ = 0;
    int smallest_ = 0;
};
