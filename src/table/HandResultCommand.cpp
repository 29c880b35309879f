// One hand's result: the seat's money, the result mark, the coaching tips, the chips and the celebration.
#include "table/RoundCommands.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/MusicUtility.h"
#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "table/ChipMoney.h"
#include "table/ChipsLayer.h"
#include "table/GameLayer.h"
#include "table/GameTipsLayer.h"
#include "table/HandPlace.h"
#include "table/PlayersLayer.h"
#include "table/ResultLayer.h"
#include "table/ResultSet.h"
#include "table/TableCommandText.h"
#include "table/TableCommands.h"
#include "table/WinEffectParam.h"

#include <cstdint>
#include <string>

namespace hand_result_detail {

/// A first-time tip: the user-default counter that limits it and the tip's type.
struct FirstTimeTip {
    const char* counter;
    GameTipsBtnType tipType;
};
constexpr FirstTimeTip kBustTip{"HaveShowBustTips", GameTipsBtnType::Bust};
constexpr FirstTimeTip kPushTip{"HaveShowPushTips", GameTipsBtnType::Push};
/// Each first-time tip shows on the first two such hands of this device.
constexpr int kFirstTimeTipShows = 2;

constexpr const char* kOtherSeatWinSound = "win_small.mp3";

constexpr std::size_t kHandResultFields = 5;

/// The result message: seat, hand, word, what the hand returns (stake
/// included, 0 for nothing) and the seat's money after settlement.
struct HandResult {
    int seat = 0;
    int hand = 0;
    std::string word;
    ResultSet::ResultType type = ResultSet::kLose;
    std::int64_t money = 0;
    std::int64_t total = 0;
    /// All five fields came: a shorter text would read a missing total as no money left at all.
    bool complete = false;

    explicit HandResult(const std::string& text)
    {
        const TableCommandFields fields(text);
        complete = fields.count() >= kHandResultFields;
        seat = fields.int32(0);
        hand = fields.int32(1);
        word = fields.text(2);
        type = ResultLayer::getResultTypeByString(word);
        money = fields.int64(3);
        total = fields.int64(4);
    }

    bool returnsMoney() const { return money > 0; }
    /// A surrender or a push gives back (part of) the stake: nothing to celebrate.
    bool givesBackOnly() const { return type == ResultSet::kSurrender || type == ResultSet::kPush; }
};

GameData* records()
{
    return GameGlobal::dataModal ? GameGlobal::dataModal->gameData() : nullptr;
}

ProfileParam* ownProfile()
{
    DataModal* registry = GameGlobal::dataModal;
    return registry && registry->profileData() ? registry->profileData()->getProfileParam() : nullptr;
}

bool seatHasSplit(int seat)
{
    GameData* data = records();
    return data && GameData::isPlayerSeat(seat) && data->splitFlags[static_cast<std::size_t>(seat)];
}

bool seatHasSurrendered(int seat)
{
    GameData* data = records();
    return data && GameData::isPlayerSeat(seat) && data->surrenderFlags[static_cast<std::size_t>(seat)];
}

void post(const char* name, engine::RefCounted* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

void settleMoney(GameLayer& table, const HandResult& result)
{
    if (GameData* data = records()) {
        if (PlayerData* record = data->getPlayerDataByPos(result.seat)) record->setCMoney(result.total);
    }
    if (!table.isMySeat(result.seat)) return;
    if (ProfileParam* profile = ownProfile()) profile->setCMoney(result.total);
    post(notification_names::NotifyGameSuccess);
}

/// The bust and push tips count on every table, also once coaching is over;
/// the bubble itself shows only while coaching.
void showFirstTimeTip(GameLayer& table, const HandResult& result)
{
    const FirstTimeTip* tip = result.type == ResultSet::kBust   ? &kBustTip
                              : result.type == ResultSet::kPush ? &kPushTip
                                                                : nullptr;
    if (!tip) return;
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    const int shown = defaults->getIntegerForKey(tip->counter, 0);
    if (shown >= kFirstTimeTipShows) return;
    defaults->setIntegerForKey(tip->counter, shown + 1);
    // A store that cannot be written only lets the tip show again later.
    defaults->flush();
    if (table.isCoaching()) table.replaceTip(GameTipsLayer::createWithType(tip->tipType, 0));
}

void settleChips(ChipsLayer& chips, const HandResult& result)
{
    if (seatHasSurrendered(result.seat)) {
        chips.surrenderChips(result.seat);
        return;
    }
    const ChipSet* stakeSet = chips.readChipSet(result.seat, result.hand);
    const std::int64_t stake = stakeSet ? stakeSet->getChipsMoney() : 0;
    const bool won = result.returnsMoney();
    // The dealer adds what the hand returns beyond its stake. A push returns
    // the stake alone; a hand that returns less than its stake (a surrender
    // whose flag a late snapshot did not set) gets nothing from the dealer.
    const std::int64_t payout = chip_money::subtract(result.money, stake);
    if (won && result.word.find("push") == std::string::npos && payout > 0)
        chips.throwChip(GameData::kDealerSeat, 0, payout, ChipSet::kDealerPayout, result.seat, result.hand);
    chips.seperateChips(result.seat, result.hand, won);
}

/// What the celebration shows for the user's won hand, or 0 for none. A
/// split user's two plain wins are celebrated once, on hand 1: with both
/// amounts when hand 0 was settled first, with its own when it came first.
std::int64_t celebratedAmount(const ResultLayer* results, const HandResult& result)
{
    if (ResultLayer::isBiggerType(result.word) || !seatHasSplit(result.seat)) return result.money;
    const int otherHand = result.hand == 0 ? 1 : 0;
    const ResultSet* other = results ? results->readResultSetByPos(result.seat, otherHand) : nullptr;
    const bool otherWon = other && other->getResultType() == ResultSet::kWin;
    if (result.hand == 1) return otherWon ? chip_money::add(result.money, result.money) : result.money;
    // Hand 0: hand 1, still to come, celebrates both; or hand 1 won and was celebrated already.
    return !other || otherWon ? 0 : result.money;
}

void celebrate(GameLayer& table, const HandResult& result)
{
    if (!result.returnsMoney() || result.givesBackOnly()) return;
    const std::int64_t amount = celebratedAmount(table.getResultLayer(), result);
    if (amount > 0)
        post(notification_names::NotifyShowWinEffectLayer, WinEffectParam::create(result.type, amount));
}

} // namespace hand_result_detail

void RoundCommands::handResult(TableCommandRun& command)
{
    namespace detail = hand_result_detail;
    GameLayer& table = command.table;
    const detail::HandResult result(command.text);
    if (!result.complete || !GameData::isPlayerSeat(result.seat) ||
        !hand_place::isHandOnTable(result.seat, result.hand))
        return;

    detail::settleMoney(table, result);
    if (PlayersLayer* players = table.getPlayersLayer()) players->stopProgress();
    if (ResultLayer* results = table.getResultLayer())
        results->showResultWithAni(result.type, result.seat, result.hand, result.money, 0.0f, false);
    const bool mine = table.isMySeat(result.seat);
    if (mine) detail::showFirstTimeTip(table, result);
    if (ChipsLayer* chips = table.getChipsLayer()) detail::settleChips(*chips, result);
    if (mine) {
        detail::celebrate(table, result);
    } else if (result.returnsMoney() && !result.givesBackOnly() && result.type != ResultSet::kWin) {
        MusicUtility::playEffect(detail::kOtherSeatWinSound);
    }
}
