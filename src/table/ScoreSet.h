// The plate that shows one hand's total.
#pragma once

#include "engine/node/Layer.h"

#include <string>

/// Scaffold: the scores work fills in the bodies.
class ScoreSet : public engine::LayerColor {
public:
    static ScoreSet* create()
    {
        auto* set = engine::makeAutoreleased<ScoreSet>();
        return set->init() ? set : nullptr;
    }

    virtual int getBiggerScore() const { return bigger_; }
    virtual int getSmallerScore() const { return smaller_; }
    virtual int getPlayerPos() const { return seat_; }
    virtual int getScoreIdx() const { return hand_; }

    void setScoreInfo(int seat, int hand)
    {
        seat_ = seat;
        hand_ = hand;
    }
    /// "%d" of bigger when smaller is 0, otherwise "%d/%d" of smaller and bigger.
    void setScore(int bigger, int smaller)
    {
        bigger_ = bigger;
        smaller_ = smaller;
    }
    /// Shows the text; the totals stay.
    void setScoreString(const std::string& /*text*/) {}
    /// After the delay, shows the larger total alone.
    void setScoreStringWithDelay(float /*seconds*/) {}
    /// The text the plate shows.
    std::string getScoreText() const { return {}; }

private:
    int bigger_ = 0;
    int smaller_ = 0;
    int seat_ = 0;
    int hand_ = 0;
};
