// The plate that shows one hand's total.
#pragma once

#include "engine/node/Layer.h"

#include <string>

namespace engine {
class Label;
}

/// A small plate with the hand's total over it ("12", "7/17", "BJ"). It keeps
/// the totals the table sent last, which the card advice reads back.
class ScoreSet : public engine::LayerColor {
public:
    static ScoreSet* create()
    {
        auto* set = engine::makeAutoreleased<ScoreSet>();
        return set->init() ? set : nullptr;
    }

    /// The plate and its label "0".
    bool init() override;

    virtual int getBiggerScore() const { return bigger_; }
    virtual int getSmallerScore() const { return smaller_; }
    virtual int getPlayerPos() const { return seat_; }
    virtual int getScoreIdx() const { return hand_; }

    void setScoreInfo(int seat, int hand)
    {
        seat_ = seat;
        hand_ = hand;
    }
    /// Keeps both totals and shows "%d" of bigger when smaller is 0,
    /// otherwise "%d/%d" of smaller and bigger.
    void setScore(int bigger, int smaller);
    /// Shows the text; the totals stay.
    void setScoreString(const std::string& text);
    /// After the delay, shows the bigger total alone (a hand that stands).
    void setScoreStringWithDelay(float seconds);
    /// The text the plate shows.
    std::string getScoreText() const;

private:
    engine::Label* label() const;

    int bigger_ = 0;
    int smaller_ = 0;
    int seat_ = 0;
    int hand_ = 0;
};
