// The three seat boxes, the table points of the seats and the dealer.
#pragma once

#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"

#include <array>
#include <string>

class Player;
class PlayerData;

/// Owns the boxes of seats 0, 1 and 2 (index = seat), knows the fixed table
/// point of every seat and of the dealer (3), and fans table events out to
/// the seats. One live instance at a time (`playersLayer()`).
class PlayersLayer : public engine::LayerColor {
public:
    static constexpr int kSeatCount = 3;
    static constexpr int kDealerIndex = 3;
    static constexpr int kPlayerZOrder = 4;
    static constexpr const char* kSeeTableEvent = "SeeTable";

    static PlayersLayer* create();
    /// The live instance, or null.
    static PlayersLayer* playersLayer() { return instance_; }

    PlayersLayer() = default;
    ~PlayersLayer() override;
    PlayersLayer(const PlayersLayer&) = delete;
    PlayersLayer& operator=(const PlayersLayer&) = delete;

    bool init() override;

    /// Seat 0 to 2; null for any other number.
    Player* getPlayerByPos(int seat) const;
    /// Seats 0 to 2 and the dealer (3); (0, 0) for any other number.
    engine::Point getPlayerPointByPos(int index) const;
    /// The index whose point equals `point` exactly (the dealer first), or -1.
    int getPlayerPosByPoint(engine::Point point) const;
    /// Refreshes the three seats from the table data, then releases the engine.
    void setPlayerDatas();
    /// Will-visible 3 hides the box at once and keeps its record; otherwise
    /// the box redraws from `record`.
    void setOnePlayerDatas(Player* player, PlayerData* record);
    void resetAllPlayers();
    /// Hides every action word.
    void initAllPlayers();
    /// Redraws every gift button; the user's seat also asks for its profile.
    void updatePlayersItem();
    /// The seat's turn timer for `seconds` (whole seconds); only the user's
    /// own seat may warn by vibration.
    void startProgress(float seconds, int seat);
    void stopProgress();
    void playTurnToSelfAnimation(int seat);
    void stopTurnToSelfAnimation(int seat);
    /// Seats whose record has an account.
    int getAllPlayersCount() const;
    /// Occupied seats with a stake in hand slot 0 or 1.
    int getAllPlayingPlayersCount() const;
    /// The accounts of the occupied seats in seat order, each in double
    /// quotes, joined by ","; empty when no seat is occupied.
    std::string getAllPlayersID() const;
    bool getIsMeFold() const { return isMeFold_; }
    void setIsMeFold(bool fold) { isMeFold_ = fold; }

    /// The user's own seat takes the profile's money (counting) or level.
    void notifyRefreshMoney(engine::RefCounted* object);
    void notifyRefreshLevel(engine::RefCounted* object);

private:
    /// The box of the seat the user holds now, or null (also while standing).
    Player* mySeatedPlayer() const;

    static inline PlayersLayer* instance_ = nullptr;
    // Children of this layer.
    std::array<Player*, kSeatCount> players_{};
    bool isMeFold_ = false;
    engine::ObserverRegistration refreshMoney_;
    engine::ObserverRegistration refreshLevel_;
};
