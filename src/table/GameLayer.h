// The table's root layer and command engine: plays the queued table messages at the pace of their animations.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"

#include <string>

class AnimationPlayer;
class BackgroundLayer;
class ChipsLayer;
class GameData;
class GameMessageLayer;
class ItemsLayer;
class PlayersLayer;
class PokersLayer;
class ResultLayer;
class ScoreLayer;
class SitsLayer;
class SquardCardLayer;
struct KeyValueParam;
struct TableCommandEnd;

/// The root layer of the blackjack table and its command engine. It takes
/// the table data's queued messages one at a time and runs each one's
/// command (see `TableCommands`); a command continues with the next message
/// at once, holds the engine for a fixed time, holds it until an animation
/// reports back through `busydone`, or leaves it idle until the next
/// arrival. One live instance at most (`gameLayer()`).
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

    /// Becomes the live instance, builds the eleven sub-layers in drawing
    /// order, then plays what was queued while the scene was being built.
    bool init() override;
    /// Becomes the table data's target; the table is not live yet.
    void onEnter() override;
    /// Stops receiving messages and stops the table music.
    void onExit() override;

    // ---- Engine ----

    /// A table message was queued: one engine step.
    void notifyNewMessage(void* unused) override;
    /// One engine step: plays queued messages until one holds the engine, one
    /// leaves it idle, or the queue is empty. Called while a step is already
    /// running it does nothing; the running step goes on.
    void getCommandArrayObject();
    /// An engine step, for commands that finish at once.
    void nextCmd();
    /// Clears the busy flag, then one engine step. Sub-layers call it when an
    /// animation that holds the engine ends. Does not lift a freeze (key 78).
    void busydone();
    /// The same as `busydone`; the end of a timed hold.
    void busydoneDelay();
    /// Holds the engine for `seconds`, then `busydoneDelay`. A newer hold
    /// replaces one still running. `label` names the hold for diagnostics.
    void prebusydoneDelay(float seconds, const char* label);
    /// Sets the busy flag: a command that holds the engine until done.
    void setBusy() { busy_ = true; }
    /// True while a command holds the engine or it is frozen.
    bool getIsBusy() const { return busy_ || frozen_; }
    /// The label of the timed hold running now; empty when none runs.
    const std::string& getHoldLabel() const { return holdLabel_; }
    /// Holds the engine until `initGame` or a new table layer (key 78).
    void freeze();
    bool getIsFrozen() const { return frozen_; }

    // ---- Seats ----

    /// The user's seat: the current seat when it is 0 or more, otherwise the
    /// seat held before the server announced -1 (-1 when there was none).
    int getMyPos() const { return currentSeat_ >= 0 ? currentSeat_ : lastSeat_; }
    /// Whether `seat` is the seat the user holds now (never while standing).
    bool isMySeat(int seat) const { return currentSeat_ >= 0 && currentSeat_ == seat; }
    /// The seat announced last (-1: not seated).
    int getCurrentSeat() const { return currentSeat_; }
    /// The server's announcement of the user's seat (-1: not seated), then
    /// releases the engine.
    void myPosProcess(int seat);

    // ---- Resets and leaving ----

    /// Clears the felt and the seats' round state, lifts a freeze, then
    /// releases the engine.
    void initGame();
    /// A table change at once: resets the seats, then `initGame`.
    void replaceProcess();
    /// Going back to the lobby at once: the table stops receiving messages.
    void leaveProcess();

    // ---- Scheduled callbacks (the elapsed time is ignored) ----

    /// The change-table and stand-up buttons become usable 6.0 s from now
    /// (after a sit-down, and after the answer to the user's sit request).
    void scheduleLeaveButtons();
    /// The keys the two openers are scheduled under.
    static constexpr const char* kStandButtonTimer = "openStandButton";
    static constexpr const char* kReplaceButtonTimer = "openReplaceButton";

    /// Enables the stand-up button once the action bar exists.
    void openStandButton(float elapsed);
    /// Enables the change-table button once the action bar exists.
    void openReplaceButton(float elapsed);
    /// Starts the table's background music.
    void inGameProcess(float elapsed);
    /// The dealer's peek at the face-down card.
    void scheduleSquintCard(float elapsed);

    // ---- Sub-layers (children of this layer, in drawing order) ----

    BackgroundLayer* getBackgroundLayer() const { return backgroundLayer_; }
    SquardCardLayer* getSquardCardLayer() const { return squardCardLayer_; }
    PlayersLayer* getPlayersLayer() const { return playersLayer_; }
    PokersLayer* getPokersLayer() const { return pokersLayer_; }
    ChipsLayer* getChipsLayer() const { return chipsLayer_; }
    ScoreLayer* getScoreLayer() const { return scoreLayer_; }
    ResultLayer* getResultLayer() const { return resultLayer_; }
    SitsLayer* getSitsLayer() const { return sitsLayer_; }
    ItemsLayer* getItemsLayer() const { return itemsLayer_; }
    GameMessageLayer* getGameMessageLayer() const { return gameMessageLayer_; }
    AnimationPlayer* getAnimationPlayer() const { return animationPlayer_; }

    /// Puts `tip` (a coaching tip) under the tip tag, replacing the one
    /// shown; null only removes it.
    void replaceTip(engine::Node* tip);

    // ---- Properties ----

    GameLeaveType getGameLeaveType() const { return leaveType_; }
    void setGameLeaveType(GameLeaveType type) { leaveType_ = type; }
    bool getIsSentSeeTable() const { return isSentSeeTable_; }
    void setIsSentSeeTable(bool sent) { isSentSeeTable_ = sent; }
    /// A table change or a leave is in progress.
    bool getIsReplaceRoomFlag() const { return isReplaceRoomFlag_; }
    void setIsReplaceRoomFlag(bool flag) { isReplaceRoomFlag_ = flag; }
    /// Suppresses the no-money dialog and the idle warning.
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
    /// The user has not been seated yet since this layer was created.
    bool getIsFirstInTable() const { return isFirstInTable_; }
    void setIsFirstInTable(bool first) { isFirstInTable_ = first; }
    int getnowPlayerIdx() const { return nowPlayerIdx_; }
    void setnowPlayerIdx(int hand) { nowPlayerIdx_ = hand; }
    int getnowPlayerPos() const { return nowPlayerPos_; }
    void setnowPlayerPos(int seat) { nowPlayerPos_ = seat; }
    /// The table is live; table sounds play only then.
    bool getRemovedLoadingView() const { return removedLoadingView_; }
    /// Hands the user has played; coaching shows while it is 15 or less.
    int getTotalRound() const { return totalRound_; }
    void setTotalRound(int rounds) { totalRound_ = rounds; }
    /// The idle warning was raised since the last table reset.
    bool getIdleDialogShown() const { return idleDialogShown_; }
    void setIdleDialogShown(bool shown) { idleDialogShown_ = shown; }

    /// Coaching tips show only while `TotalRound` is at most this.
    static constexpr int kLastCoachedRound = 15;
    /// Whether coaching tips show now.
    bool isCoaching() const { return totalRound_ <= kLastCoachedRound; }

private:
    static GameLayer* instance_;

    /// Runs the command of one message and says how it ends.
    TableCommandEnd runCommand(const KeyValueParam& message);
    /// Seat data (key 72): refreshes the seat boxes once the user has been seated here.
    void seatDataProcess(TableCommandEnd& end);
    /// The table goes live after the first seat refresh while seated.
    void goLive();
    /// Games-played analytics, on "NotifyGameSuccess".
    void notifyGameSuccess();
    /// The table music for this room.
    const char* tableMusic() const;

    /// A step is running; nested calls leave the work to it.
    bool stepping_ = false;
    bool busy_ = false;
    /// Key 78: only `initGame` or a new layer lifts it.
    bool frozen_ = false;
    std::string holdLabel_;

    /// Seat announced last; 0 before any announcement.
    int currentSeat_ = 0;
    /// Seat held before the current seat became -1.
    int lastSeat_ = -1;
    bool idleDialogShown_ = false;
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

    BackgroundLayer* backgroundLayer_ = nullptr;
    SquardCardLayer* squardCardLayer_ = nullptr;
    PlayersLayer* playersLayer_ = nullptr;
    PokersLayer* pokersLayer_ = nullptr;
    ChipsLayer* chipsLayer_ = nullptr;
    ScoreLayer* scoreLayer_ = nullptr;
    ResultLayer* resultLayer_ = nullptr;
    SitsLayer* sitsLayer_ = nullptr;
    ItemsLayer* itemsLayer_ = nullptr;
    GameMessageLayer* gameMessageLayer_ = nullptr;
    AnimationPlayer* animationPlayer_ = nullptr;

    engine::ObserverRegistration gameSuccess_;

    friend struct TableCommands;
};
