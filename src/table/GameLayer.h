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
    /// The deferred leave: what to do once the round has ended.
    enum GameLeaveType {
        kLeaveNone = 0,
        kLeaveStandUp = 1,
        kLeaveChangeRoom = 2,
        kLeaveToLobby = 3,
    };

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

    // ---- Engine ----

    /// A table message was queued: one engine step.
    void notifyNewMessage(void* unused) override;
    void getCommandArrayObject() {}
    void nextCmd() {}
    /// Clears the busy flag, then one engine step.
    void busydone() {}
    void busydoneDelay() {}
    void prebusydoneDelay(float /*seconds*/, const char* /*label*/) {}
    bool getIsBusy() const { return false; }

    // ---- Seats ----

    /// The user's seat: the current seat when it is 0 or more, otherwise the
    /// seat held before the server announced -1 (-1 when there was none).
    int getMyPos() const { return currentSeat_ >= 0 ? currentSeat_ : lastSeat_; }
    /// Whether `seat` is the seat the user holds now (never while standing).
    bool isMySeat(int seat) const { return currentSeat_ >= 0 && currentSeat_ == seat; }
    /// The seat announced last (-1: not seated).
    int getCurrentSeat() const { return currentSeat_; }
    /// The server's announcement of the user's seat (-1: not seated).
    void myPosProcess(int seat);

    // ---- Resets and leaving ----

    void initGame() {}
    void replaceProcess() {}
    void leaveProcess() {}

    // ---- Scheduled callbacks ----

    void openStandButton(float /*elapsed*/) {}
    void openReplaceButton(float /*elapsed*/) {}
    void inGameProcess(float /*elapsed*/) {}
    void scheduleSquintCard(float /*elapsed*/) {}

    // ---- Properties ----

    GameLeaveType getGameLeaveType() const { return leaveType_; }
    void setGameLeaveType(GameLeaveType type) { leaveType_ = type; }
    bool getIsSentSeeTable() const { return isSentSeeTable_; }
    void setIsSentSeeTable(bool sent) { isSentSeeTable_ = sent; }
    /// A table change or a leave is in progress.
    bool getIsReplaceRoomFlag() const { return isReplaceRoomFlag_; }
    void setIsReplaceRoomFlag(bool flag);
    bool getHadShowNeedPay() const { return hadShowNeedPay_; }
    void setHadShowNeedPay(bool shown) { hadShowNeedPay_ = shown; }
    bool getWasClickStand() const { return wasClickStand_; }
    void setWasClickStand(bool clicked) { wasClickStand_ = clicked; }
    bool getWasClickSit() const { return wasClickSit_; }
    void setWasClickSit(bool clicked) { wasClickSit_ = clicked; }
    bool getWasClickDouble() const { return wasClickDouble_; }
    void setWasClickDouble(bool clicked) { wasClickDouble_ = clicked; }
    bool getHadRecieveSnapShot() const { return hadRecieveSnapShot_; }
    void setHadRecieveSnapShot(bool received) { hadRecieveSnapShot_ = received; }
    bool getIsFirstInTable() const { return isFirstInTable_; }
    void setIsFirstInTable(bool first) { isFirstInTable_ = first; }
    int getnowPlayerIdx() const { return nowPlayerIdx_; }
    void setnowPlayerIdx(int hand) { nowPlayerIdx_ = hand; }
    int getnowPlayerPos() const { return nowPlayerPos_; }
    void setnowPlayerPos(int seat) { nowPlayerPos_ = seat; }
    /// The table is live; table sounds play only then.
    bool getRemovedLoadingView() const { return removedLoadingView_; }
    int getTotalRound() const { return totalRound_; }
    void setTotalRound(int rounds) { totalRound_ = rounds; }

private:
    static GameLayer* instance_;

    /// Seat announced last; 0 before any announcement.
    int currentSeat_ = 0;
    /// Seat held before the current seat became -1.
    int lastSeat_ = -1;
    GameLeaveType leaveType_ = kLeaveNone;
    bool isSentSeeTable_ = false;
    bool isReplaceRoomFlag_ = false;
    bool hadShowNeedPay_ = false;
    bool wasClickStand_ = false;
    bool wasClickSit_ = false;
    bool wasClickDouble_ = false;
    bool hadRecieveSnapShot_ = false;
    bool isFirstInTable_ = true;
    int nowPlayerIdx_ = 0;
    int nowPlayerPos_ = 0;
    bool removedLoadingView_ = false;
    int totalRound_ = 0;
};
