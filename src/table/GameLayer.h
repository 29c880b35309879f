// The table's root layer and command engine; for now the part the table data calls.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/node/Layer.h"

/// Grows with the table command engine. For now it keeps the single-instance
/// pointer, the user's seat (current and last, as the server announces it) and
/// the table-change flag, and reports the calls it receives from the table
/// data to the stand-in recorder, so tests can tell what the table data asked
/// of it.
class GameLayer : public engine::LayerColor, public TargetNotifier {
public:
    /// A new autoreleased table layer, or null when initialisation fails.
    static GameLayer* create();
    /// The live table layer, or null while no table exists.
    static GameLayer* gameLayer() { return instance_; }

    GameLayer() = default;
    ~GameLayer() override;
    GameLayer(const GameLayer&) = delete;
    GameLayer& operator=(const GameLayer&) = delete;

    /// Becomes the live instance.
    bool init() override;

    /// A table message was queued. For now the call is only reported.
    void notifyNewMessage(void* unused) override;

    /// The user's seat: the current seat when it is 0 or more, otherwise the
    /// seat held before the server announced -1 (-1 when there was none).
    int getMyPos() const { return currentSeat_ >= 0 ? currentSeat_ : lastSeat_; }
    /// The server's announcement of the user's seat (-1: not seated). For now
    /// only the seat tracking: the seat held before a -1 is kept as the last
    /// seat. The sit-down handling and the engine release come with the engine.
    void myPosProcess(int seat);

    /// A table change or a leave is in progress.
    bool getIsReplaceRoomFlag() const { return isReplaceRoomFlag_; }
    void setIsReplaceRoomFlag(bool flag);

private:
    static GameLayer* instance_;

    /// Seat announced last; 0 before any announcement.
    int currentSeat_ = 0;
    /// Seat held before the current seat became -1.
    int lastSeat_ = -1;
    bool isReplaceRoomFlag_ = false;
};
