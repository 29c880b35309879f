// One result mark over a settled hand: the word, the money and its animation.
#pragma once

#include "engine/node/Layer.h"

#include <cstdint>

/// Scaffold: the results work fills in the bodies.
class ResultSet : public engine::LayerColor {
public:
    enum ResultType {
        kLose = 0,
        kBust = 1,
        kSurrender = 2,
        kPush = 3,
        kWin = 4,
        kBlackjack = 5,
        kFiveDragon = 6,
        kTripleSeven = 7,
        kFlushStraight = 8,
        kInsurance = 9,
    };

    static ResultSet* create()
    {
        auto* set = engine::makeAutoreleased<ResultSet>();
        return set->init() ? set : nullptr;
    }

    virtual float getAnimationDelay() const { return delay_; }
    virtual ResultType getResultType() const { return type_; }
    virtual int getPlayerPos() const { return seat_; }
    virtual int getResultSetIdx() const { return hand_; }
    virtual std::int64_t getMoney() const { return money_; }
    virtual bool getIsWin() const { return isWin_; }

    void setResultInfo(ResultType type, int seat, int hand, std::int64_t /*money*/, float delay)
    {
        type_ = type;
        seat_ = seat;
        hand_ = hand;
        delay_ = delay;
    }
    void play(bool /*flash*/) {}

private:
    float delay_ = 0;
    ResultType type_ = kLose;
    int seat_ = 0;
    int hand_ = 0;
    std::int64_t money_ = 0;
    bool isWin_ = false;
};
