// One card on the table: a sprite that knows its seat, hand, place and totals.
#pragma once

#include "engine/render/Sprite.h"

#include <string>

namespace engine {
class FiniteTimeAction;
}

/// A card of a hand. It shows its code's face, or the back while its code is
/// empty; it turns over as an engine action and, once face up, shows its
/// hand's totals on the hand's score plate.
class PokerCard : public engine::Sprite {
public:
    /// The frame of a face-down card.
    static constexpr const char* kBackFrame = "poker_back.png";
    /// The scale every card is drawn at.
    static constexpr double kCardScale = 0.85;
    /// Half a turn-over: the card narrows to nothing, or widens back.
    static constexpr double kHalfTurnSeconds = 0.15;
    /// The tag of the running turn-over, so a new turn replaces it.
    static constexpr int kTurnActionTag = 0x7C01;

    /// A card showing `frameName`: seat, hand and index 0, no code, scale 0.85.
    /// Null when the frame is not loaded.
    static PokerCard* createWithSpriteFrameName(const std::string& frameName);
    /// Whether `code` names a card face: two characters or more, and not "-1",
    /// which the server sends for a card it does not show.
    static bool isCardCode(const std::string& code);

    int getPlayerPos() const { return seat_; }
    int getCardSet() const { return hand_; }
    int getCardIndex() const { return index_; }
    /// Also resets the scale to 0.85.
    void setCardIndex(int index);
    /// The card code; empty while face down.
    const std::string& getGameColor() const { return code_; }
    void setGameColor(const std::string& code) { code_ = code; }
    /// The hand's larger total after this card, as the server sent it.
    int getLargestScore() const { return largest_; }
    void setLargestScore(int total) { largest_ = total; }
    /// The hand's smaller total, 0 when the hand has one total.
    int getSmallestScore() const { return smallest_; }
    void setSmallestScore(int total) { smallest_ = total; }
    void setCardInfo(int seat, int hand, int index);

    /// Turns face up showing `code` (0.15 s narrowing, 0.15 s widening, with
    /// the turn sound), then refreshes the hand's score plate. Nothing without
    /// a table.
    void turnCardToColor(const std::string& code);
    /// Turns face down in the same 0.3 s; the code becomes empty halfway.
    void turnCardToBack();
    /// Shows `code`'s face at once when it is a card code; otherwise nothing
    /// changes.
    void setCardColor(const std::string& code);
    /// The hand's score plate after a face-up turn: "BJ" or "21" for a
    /// two-card 21, otherwise the totals. Creates the plate when missing.
    void refreshScore();

    /// Whether the round-end collection has taken this card.
    bool isCollected() const { return collected_; }
    void setCollected() { collected_ = true; }

private:
    /// The back, and an empty code.
    void showBack();
    void runTurn(engine::FiniteTimeAction* atHalfway, engine::FiniteTimeAction* atEnd);

    int seat_ = 0;
    int hand_ = 0;
    int index_ = 0;
    std::string code_;
    int largest_ = 0;
    int smallest_ = 0;
    bool collected_ = false;
};
