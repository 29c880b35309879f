// The three seat boxes, the table points of the seats and the dealer.
#pragma once

#include "engine/node/Layer.h"

#include <string>

class Player;
class PlayerData;

/// Scaffold: the seats work fills in the bodies.
class PlayersLayer : public engine::LayerColor {
public:
    static PlayersLayer* create()
    {
        auto* layer = engine::makeAutoreleased<PlayersLayer>();
        return layer->init() ? layer : nullptr;
    }
    /// The live instance, or null.
    static PlayersLayer* playersLayer() { return instance_; }

    PlayersLayer() = default;
    ~PlayersLayer() override
    {
        if (instance_ == this) instance_ = nullptr;
    }
    PlayersLayer(const PlayersLayer&) = delete;
    PlayersLayer& operator=(const PlayersLayer&) = delete;

    bool init() override
    {
        if (!engine::LayerColor::init()) return false;
        instance_ = this;
        return true;
    }

    /// Seat 0 to 2; null for any other number.
    Player* getPlayerByPos(int /*seat*/) const { return nullptr; }
    /// Seats 0 to 2 and the dealer (3); (0, 0) for any other number.
    engine::Point getPlayerPointByPos(int /*index*/) const { return {}; }
    int getPlayerPosByPoint(engine::Point /*point*/) const { return -1; }
    /// Refreshes the three seats from the table data, then releases the engine.
    void setPlayerDatas() {}
    void setOnePlayerDatas(Player* /*player*/, PlayerData* /*record*/) {}
    void resetAllPlayers() {}
    void initAllPlayers() {}
    void updatePlayersItem() {}
    void startProgress(float /*seconds*/, int /*seat*/) {}
    void stopProgress() {}
    void playTurnToSelfAnimation(int /*seat*/) {}
    void stopTurnToSelfAnimation(int /*seat*/) {}
    int getAllPlayersCount() const { return 0; }
    int getAllPlayingPlayersCount() const { return 0; }
    std::string getAllPlayersID() const { return {}; }
    bool getIsMeFold() const { return isMeFold_; }
    void setIsMeFold(bool fold) { isMeFold_ = fold; }

private:
    static inline PlayersLayer* instance_ = nullptr;
    bool isMeFold_ = false;
};
