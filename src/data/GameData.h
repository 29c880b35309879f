// The table: room limits, seats, bets, lists, side-game figures and the queue of table messages.
#pragma once

#include "core/KeyValueParam.h"
#include "core/SocketKey.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

class GameAchieveParam;
class MvDataQueue;
class PlayerData;
class TableMessage;
class TargetNotifier;

/// The table's data object. Each server message is either handled at once
/// (records updated, notifications posted) or queued, in arrival order, for
/// the table command engine, which takes the messages at the pace of its
/// animations. Owned by the registry; not reference counted.
class GameData : public SocketMessageHandler {
public:
    /// Player seats 0 to 2; the dealer is seat 3.
    static constexpr int kSeatCount = 3;
    static constexpr int kDealerSeat = 3;

    /// Creates the three seat records and the replay queue, so the engine's
    /// director must exist.
    GameData();
    ~GameData() override;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // ---- Properties ----

    /// The seat an animated gesture is aimed at (-1: none); set by the gesture screens.
    virtual int getMotionTargetPos() const { return motionTargetPos_; }
    virtual void setMotionTargetPos(int seat) { motionTargetPos_ = seat; }
    /// Cards in the shoe, set by the shuffle command.
    virtual int getTotalCardNumber() const { return totalCardNumber_; }
    virtual void setTotalCardNumber(int count) { totalCardNumber_ = count; }
    virtual const char* getGameIDString() const { return gameIDString_.c_str(); }
    /// The room's name (table entry).
    virtual const char* getGameRoomTypeName() const { return gameRoomTypeName_.c_str(); }
    /// The room's number (table entry).
    virtual int getGameRoomTypeId() const { return gameRoomTypeId_; }
    virtual int getGameRoundTime() const { return gameRoundTime_; }
    /// The room is a VIP room (table entry).
    virtual bool getIsVip() const { return isVip_; }
    /// The room's bet and entry limits (table entry).
    virtual std::int64_t getMinBetIn() const { return minBetIn_; }
    virtual std::int64_t getMaxBetIn() const { return maxBetIn_; }
    virtual std::int64_t getMinEnterIn() const { return minEnterIn_; }
    virtual std::int64_t getMaxEnterIn() const { return maxEnterIn_; }
    /// The user's current bet limit (0: none).
    virtual std::int64_t getLimitBet() const { return limitBet_; }
    virtual void setLimitBet(std::int64_t limit) { limitBet_ = limit; }
    /// Chips the server supplied.
    virtual std::int64_t getSupplyMoney() const { return supplyMoney_; }
    /// Seconds a table alert stays up.
    virtual float getSimpleAlermLength() const { return simpleAlermLength_; }
    virtual void setSimpleAlermLength(float seconds) { simpleAlermLength_ = seconds; }
    /// The user occupies a seat (last seat update).
    virtual bool getHaveMe() const { return haveMe_; }
    /// Free slot plays left.
    virtual int getFreePlay_1() const { return freePlay1_; }
    virtual void setFreePlay_1(int plays) { freePlay1_ = plays; }
    virtual int getSlotPromote() const { return slotPromote_; }
    virtual void setSlotPromote(int promote) { slotPromote_ = promote; }
    /// The three reels of the last slot result.
    virtual const char* getSlotStop1() const { return slotStop1_.c_str(); }
    virtual void setSlotStop1(const char* stop) { assign(slotStop1_, stop); }
    virtual const char* getSlotStop2() const { return slotStop2_.c_str(); }
    virtual void setSlotStop2(const char* stop) { assign(slotStop2_, stop); }
    virtual const char* getSlotStop3() const { return slotStop3_.c_str(); }
    virtual void setSlotStop3(const char* stop) { assign(slotStop3_, stop); }
    virtual std::int64_t getSlotWinMoney() const { return slotWinMoney_; }
    virtual void setSlotWinMoney(std::int64_t money) { slotWinMoney_ = money; }
    virtual std::int64_t getSlotMyMoney() const { return slotMyMoney_; }
    virtual void setSlotMyMoney(std::int64_t money) { slotMyMoney_ = money; }
    virtual int getSlotResultType() const { return slotResultType_; }
    virtual void setSlotResultType(int type) { slotResultType_ = type; }
    virtual float getGoldenTime() const { return goldenTime_; }
    virtual void setGoldenTime(float time) { goldenTime_ = time; }
    /// The scratch card's prize and its three decoys.
    virtual std::int64_t getScratchWinMoney() const { return scratchWinMoney_; }
    virtual void setScratchWinMoney(std::int64_t money) { scratchWinMoney_ = money; }
    virtual std::int64_t getScratchFakeMoney1() const { return scratchFakeMoney1_; }
    virtual void setScratchFakeMoney1(std::int64_t money) { scratchFakeMoney1_ = money; }
    virtual std::int64_t getScratchFakeMoney2() const { return scratchFakeMoney2_; }
    virtual void setScratchFakeMoney2(std::int64_t money) { scratchFakeMoney2_ = money; }
    virtual std::int64_t getScratchFakeMoney3() const { return scratchFakeMoney3_; }
    virtual void setScratchFakeMoney3(std::int64_t money) { scratchFakeMoney3_ = money; }
    /// Seconds until the scratch card is ready; -1 for none.
    virtual int getScratchWaitSec() const { return scratchWaitSec_; }
    virtual void setScratchWaitSec(int seconds) { scratchWaitSec_ = seconds; }
    virtual bool getWillShowBJInfo() const { return willShowBJInfo_; }
    virtual void setWillShowBJInfo(bool show) { willShowBJInfo_ = show; }
    /// No seat update has arrived at this table yet.
    virtual bool getFirstUpdateSeat() const { return firstUpdateSeat_; }
    virtual void setFirstUpdateSeat(bool first) { firstUpdateSeat_ = first; }
    /// The room's three chip values (table entry).
    virtual std::int64_t getSmallBetMoney() const { return smallBetMoney_; }
    virtual void setSmallBetMoney(std::int64_t money) { smallBetMoney_ = money; }
    virtual std::int64_t getMiddleBetMoney() const { return middleBetMoney_; }
    virtual void setMiddleBetMoney(std::int64_t money) { middleBetMoney_ = money; }
    virtual std::int64_t getLargeBetMoney() const { return largeBetMoney_; }
    virtual void setLargeBetMoney(std::int64_t money) { largeBetMoney_ = money; }
    /// The table scene is up.
    virtual bool getIsInGameScene() const { return isInGameScene_; }
    virtual void setIsInGameScene(bool inScene) { isInGameScene_ = inScene; }

    // ---- Messages and the queue ----

    /// The table's message entry: each key is handled as its row of
    /// `GameDataProtocol` says. A message that arrives while the application
    /// is in the background is stored by the replay queue, which hands it
    /// back here after the return. A null text counts as the empty one.
    void processKeyValue(SocketKey key, const char* text) override;

    /// The table layer to wake when a message is queued; null clears it (weak).
    void setTarget(TargetNotifier* target) { target_ = target; }
    TargetNotifier* getTarget() const { return target_; }

    /// Appends a message (a copy of the text; null as the empty one) as the
    /// newest queued one. Wakes nobody.
    void addNewQueueElement(SocketKey key, const char* text);
    /// Takes the oldest queued message out: 0 when the queue is empty,
    /// otherwise 1, with the message copied into `out` when it is not null.
    int popQueuedMessage(KeyValueParam* out);
    /// Drops every queued message, then resets the three seat records.
    void cleanMessageQueue();
    /// How many messages are queued.
    std::size_t getQueuedMessageCount() const { return messageQueue_.size(); }

    // ---- Seats ----

    /// True for the player seats 0, 1 and 2.
    static bool isPlayerSeat(std::int64_t seat) { return seat >= 0 && seat < kSeatCount; }
    /// The record of seat 0, 1 or 2; null for any other number.
    PlayerData* getPlayerDataByPos(int seat) const;
    /// The number of occupied seats (records with an account).
    int getPlayerDataArrayCount() const;
    /// Resets the three seat records.
    void cleanPlayerDataArray();

    /// Per player seat, written by the command engine: the seat split this
    /// round, the seat surrendered, the seat's bet. Index only with a seat for
    /// which `isPlayerSeat` holds.
    std::array<bool, kSeatCount> splitFlags{};
    std::array<bool, kSeatCount> surrenderFlags{};
    std::array<std::int64_t, kSeatCount> seatBets{};

    // ---- Lists ----

    /// The achievements won at the table (`GameAchieveParam`), oldest first.
    GameAchieveParam* getAchieveMsgByIndex(std::size_t index) const;
    /// Nothing when the index is out of range.
    void removeAchieveMsgByIndex(std::size_t index);
    void removeAllAchieveMsg();
    std::size_t getAchieveMsgCount() const { return achieveMessages_->count(); }

    /// The user's animated gestures (`ShopItemParam`: item id, description, count).
    const engine::RefArray* getMotionList() const { return motionList_.get(); }
    /// The user's emoticon sets (`ShopItemParam`: item id, description,
    /// expiry), the five default sets first.
    const engine::RefArray* getMoodList() const { return moodList_.get(); }

    /// The replay queue for messages that arrive in the background.
    MvDataQueue* getDataQueue() const { return dataQueue_.get(); }

private:
    // The steps of the keys, named by the protocol's rows.
    friend struct GameDataProtocol;

    static void assign(std::string& field, const char* text) { field = text ? text : ""; }

    /// Appends the message and wakes the target.
    void queue(SocketKey key, const std::string& text);
    /// The user's seat record, when a table layer exists and the user sits in seat 0 to 2.
    PlayerData* mySeatRecord() const;

    // Each step acts on a message of its keys at once and returns whether it
    // accepted it; the protocol's row says what the message needs first and
    // whether it is queued afterwards.
    bool handleGift(const TableMessage& message);
    bool handleTableEntered(const TableMessage& message);
    bool handleSeatData(const TableMessage& message);
    bool handleAccessoryWorn(const TableMessage& message);
    bool handleAccessoryRemoved(const TableMessage& message);
    bool handleBetLimit(const TableMessage& message);
    bool handleChipsSupplied(const TableMessage& message);
    bool handleNoTableAffordable(const TableMessage& message);
    bool handleTableMinimumNotMet(const TableMessage& message);
    bool handleAchievements(const TableMessage& message);
    bool handleMoodList(const TableMessage& message);
    bool handleMotionList(const TableMessage& message);
    bool handleMotionCount(const TableMessage& message);
    bool handleSitFailed(const TableMessage& message);
    bool handlePlayerProfile(const TableMessage& message);
    bool handleEventItems(const TableMessage& message);
    bool handleTableTip(const TableMessage& message);
    bool handleAddFriendResult(const TableMessage& message);
    bool handleLeaveNotice(const TableMessage& message);
    bool handleReward(const TableMessage& message);
    bool handleFreePlayEvent(const TableMessage& message);
    bool handleJackpot(const TableMessage& message);
    bool handleSlotResult(const TableMessage& message);
    bool handleFreePlays(const TableMessage& message);
    bool handleBetOff(const TableMessage& message);
    bool handleMoney(const TableMessage& message);
    bool handleBonusMoney(const TableMessage& message);
    bool handleScratchCountdown(const TableMessage& message);
    bool handleScratchReady(const TableMessage& message);
    bool handleServerError(const TableMessage& message);
    bool handleScratchCard(const TableMessage& message);
    /// The local notification of a turn that arrives in the background.
    void noticeTurnInBackground(const std::string& text);

    int motionTargetPos_ = -1;
    int totalCardNumber_ = 0;
    std::string gameIDString_;
    std::string gameRoomTypeName_;
    int gameRoomTypeId_ = 0;
    int gameRoundTime_ = 0;
    bool isVip_ = false;
    std::int64_t minBetIn_ = 0;
    std::int64_t maxBetIn_ = 0;
    std::int64_t minEnterIn_ = 0;
    std::int64_t maxEnterIn_ = 0;
    std::int64_t limitBet_ = 0;
    std::int64_t supplyMoney_ = 0;
    float simpleAlermLength_ = 0;
    bool haveMe_ = false;
    int freePlay1_ = 0;
    int slotPromote_ = 0;
    std::string slotStop1_;
    std::string slotStop2_;
    std::string slotStop3_;
    std::int64_t slotWinMoney_ = 0;
    std::int64_t slotMyMoney_ = 0;
    int slotResultType_ = 0;
    float goldenTime_ = 0;
    std::int64_t scratchWinMoney_ = 0;
    std::int64_t scratchFakeMoney1_ = 0;
    std::int64_t scratchFakeMoney2_ = 0;
    std::int64_t scratchFakeMoney3_ = 0;
    int scratchWaitSec_ = 0;
    bool willShowBJInfo_ = true;
    bool firstUpdateSeat_ = true;
    std::int64_t smallBetMoney_ = 0;
    std::int64_t middleBetMoney_ = 0;
    std::int64_t largeBetMoney_ = 0;
    bool isInGameScene_ = false;

    std::array<engine::RefPtr<PlayerData>, kSeatCount> seats_;
    engine::RefPtr<engine::RefArray> achieveMessages_;
    engine::RefPtr<engine::RefArray> motionList_;
    engine::RefPtr<engine::RefArray> moodList_;
    std::deque<KeyValueParam> messageQueue_;
    TargetNotifier* target_ = nullptr;
    engine::RefPtr<MvDataQueue> dataQueue_;
};
