// One seat box: photo, nickname, money, gift button, action word and turn timer.
#pragma once

#include "engine/node/Layer.h"

class PlayerData;
class CountDownLayer;

/// Scaffold: the seats work fills in the bodies.
class Player : public engine::LayerColor {
public:
    enum PlayerState {
        kStateSplit = 0,
        kStateSurrender = 1,
        kStateDouble = 2,
        kStateInsurance = 3,
        kStateNone = 4,
    };

    static Player* createWithPosition(unsigned char seat)
    {
        auto* player = engine::makeAutoreleased<Player>();
        return player->initWithPosition(seat) ? player : nullptr;
    }
    bool initWithPosition(unsigned char seat)
    {
        if (!engine::LayerColor::init()) return false;
        seat_ = seat;
        return true;
    }

    int getGamePosition() const { return seat_; }
    void setGamePosition(int seat) { seat_ = seat; }
    bool getInGame() const { return inGame_; }
    void setInGame(bool inGame) { inGame_ = inGame; }
    PlayerData* getPlayerData() const { return nullptr; }
    void setPlayerData(PlayerData* /*record*/) {}

    void refreshPlayerInfo(PlayerData* /*record*/) {}
    void refreshPlayerChip() {}
    void refreshImage() {}
    void refreshAccessoryImage() {}
    void setPlayerState(PlayerState /*state*/) {}
    void playTargetCircleAnimation(bool /*on*/) {}
    void setPlayerVisibleNoAni(bool /*visible*/) {}
    void setPlayerVisibleWithAni(bool /*visible*/) {}
    void setPlayerInVisible() {}
    void setPlayerStateUnVisible() {}
    void resetPlayer() {}
    void startProgress(int /*seconds*/) {}
    void stopProgress() {}
    void playTurnToSelfAnimation() {}
    void stopTurnToSelfAnimation() {}
    void playerTouchSelfDown(engine::RefCounted* /*object*/) {}
    void playerTouchAccessoryDown(engine::RefCounted* /*object*/) {}
    /// The turn timer.
    CountDownLayer* getCountDownLayer() const { return nullptr; }

private:
    int seat_ = 0;
    bool inGame_ = false;
};
