// One result mark over a settled hand: the word, the money and its animation.
#pragma once

#include "engine/node/Layer.h"

#include <cstdint>
#include <string>
#include <vector>

class ResultNumber;

/// The word picture in a word node of its own and, for a player seat, the
/// money won or lost above it; `play` animates them by the kind of result.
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
    ResultSet() = default;
    /// Gives back the animations it loaded.
    ~ResultSet() override;
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;

    /// The empty word node.
    bool init() override;

    virtual float getAnimationDelay() const { return delay_; }
    virtual ResultType getResultType() const { return type_; }
    virtual int getPlayerPos() const { return seat_; }
    virtual int getResultSetIdx() const { return hand_; }
    virtual std::int64_t getMoney() const { return money_; }
    virtual bool getIsWin() const { return isWin_; }

    /// Keeps the result and builds its parts. The dealer (seat 3) wins when
    /// `money` is not 0 and shows no money; a player seat wins the money when
    /// it is not 0, and otherwise loses its current bet.
    void setResultInfo(ResultType type, int seat, int hand, std::int64_t money, float delay);
    /// Starts the result's animation; `flash` shows the word only briefly.
    void play(bool flash);

    /// The node that holds the word picture; null once a flashed word removed itself.
    engine::Node* getWordNode() const;
    /// The money shown above the word; null for the dealer.
    ResultNumber* getNumber() const;

private:
    void playLoss();
    void playWinWord(bool flash);
    void playBigWin();
    /// Sparkles blinking around the word.
    void starSpreadingAnimation();
    /// The explosion of a bust and its sound.
    void burstAnimation();

    float delay_ = 0;
    ResultType type_ = kLose;
    int seat_ = 0;
    int hand_ = 0;
    std::int64_t money_ = 0;
    bool isWin_ = false;
    /// One entry per animation this mark loaded, given back when it goes.
    std::vector<std::string> loadedAnimations_;
};
