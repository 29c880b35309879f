// The seats layer: the table points, the seat refresh, the turn timers and the echo of the user's money and
// level.
#include "table/PlayersLayer.h"

#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/ProfileParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/services/Analytics.h"
#include "table/ChipsLayer.h"
#include "table/CountDownLayer.h"
#include "table/GameLayer.h"
#include "table/Player.h"
#include "table/SeatSupport.h"
#include "table/SitsLayer.h"
#include "table/UILayer.h"
#include "toolkit/LayoutUtility.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace {

// A seat counts as occupied by its record's account, not by whether a record exists: a null record
// and an account of zero length both give false.
bool seatHasAccount(const PlayerData* record)
{
    return record && record->getAccount()[0] != '\0';
}

/// Seconds from the server, truncated; not a number, or beyond the int range, never reaches the cast.
int wholeTurnSeconds(float seconds)
{
    // NaN fails both comparisons below, so without this test it would reach the cast, where its
    // result is undefined.
    if (std::isnan(seconds)) return 0;
    // INT_MAX as a float rounds up to 2147483648, so the test must include equality: that value
    // itself no longer fits an int.
    if (seconds >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (seconds <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(seconds);
}

} // namespace

PlayersLayer* PlayersLayer::create()
{
    auto* layer = engine::makeAutoreleased<PlayersLayer>();
    return layer->init() ? layer : nullptr;
}

PlayersLayer::~PlayersLayer()
{
    // The test keeps the pointer of a newer layer when an older one is destroyed after it.
    if (instance_ == this) instance_ = nullptr;
}

bool PlayersLayer::init()
{
    if (!engine::LayerColor::init()) return false;
    setCascadeOpacityEnabled(true);
    instance_ = this;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        Player* player = Player::createWithPosition(static_cast<unsigned char>(seat));
        // A box that could not be made leaves its slot null, which is why the loops over players_
        // test each entry.
        if (!player) continue;
        player->setPosition(getPlayerPointByPos(seat));
        player->setOpacity(255);
        // Boxes start hidden; the refresh from the table data shows those that are occupied.
        player->setVisible(false);
        addChild(player, kPlayerZOrder);
        players_[static_cast<std::size_t>(seat)] = player;
    }
    // Each registration is a member because its callback captures this layer: callback and layer
    // must end together.
    refreshMoney_ =
        engine::ObserverRegistration(this, notification_names::NotifyRefreshMoney,
                                     [this](engine::RefCounted* object) { notifyRefreshMoney(object); });
    refreshLevel_ =
        engine::ObserverRegistration(this, notification_names::NotifyRefreshLevel,
                                     [this](engine::RefCounted* object) { notifyRefreshLevel(object); });
    return true;
}

Player* PlayersLayer::getPlayerByPos(int seat) const
{
    if (seat < 0 || seat >= kSeatCount) return nullptr;
    return players_[static_cast<std::size_t>(seat)];
}

// Seat points are fixed offsets moved by half the bonus size: with a bonus width of 40, seat 1
// lies at x 20 + 216 = 236. The dealer's x comes from the middle of the visible area instead.
engine::Point PlayersLayer::getPlayerPointByPos(int index) const
{
    const double halfBonusWidth = LayoutUtility::nScreen_Bonus_Width / 2;
    const double halfBonusHeight = LayoutUtility::nScreen_Bonus_Height / 2;
    switch (index) {
    case 0:
        return {halfBonusWidth + 354, halfBonusHeight + 82.5};
    case 1:
        return {halfBonusWidth + 216, halfBonusHeight + 70};
    case 2:
        return {halfBonusWidth + 78.5, halfBonusHeight + 82.5};
    case kDealerIndex:
        return {engine::Director::getInstance()->getVisibleSize().width / 2, halfBonusHeight + 260};
    default:
        return {};
    }
}

// Exact comparison works for a point that came from getPlayerPointByPos, since the same arithmetic
// yields the same value; a point that is merely close gives -1.
int PlayersLayer::getPlayerPosByPoint(engine::Point point) const
{
    for (int index : {kDealerIndex, 0, 1, 2}) {
        const engine::Point seatPoint = getPlayerPointByPos(index);
        if (seatPoint.x == point.x && seatPoint.y == point.y) return index;
    }
    return -1;
}

// The steps run in a fixed order: the user's own state goes out first, then each box takes its
// record, then SitsLayer is checked and the shop notification posted, with busydone last.
void PlayersLayer::setPlayerDatas()
{
    GameLayer* table = GameLayer::gameLayer();
    GameData* data = seat_support::tableData();
    if (!table || !data) return;
    const bool haveMe = data->getHaveMe();
    if (haveMe) {
        // While the flag stays set, later refreshes do not log the event again.
        if (!table->getIsSentSeeTable()) {
            table->setIsSentSeeTable(true);
            engine::getAnalytics().logEvent(kSeeTableEvent);
        }
        if (UILayer::uiLayer()) {
            seat_support::post(notification_names::NotifyOpenFaceMenu);
            seat_support::post(notification_names::NotifyEnableBetMenu, engine::BoxedBool::create(true));
        }
        // The flag is cleared here so that only the first refresh after a sit request schedules
        // the leave buttons.
        if (table->getWasClickSit()) {
            // This refresh answers the user's own sit request.
            table->setWasClickSit(false);
            table->scheduleLeaveButtons();
        }
    } else {
        seat_support::post(notification_names::NotifyFrozeScratchCountDown);
    }
    for (int seat = 0; seat < kSeatCount; ++seat)
        setOnePlayerDatas(getPlayerByPos(seat), data->getPlayerDataByPos(seat));
    if (SitsLayer* sits = SitsLayer::sitsLayer()) sits->checkStand(haveMe);
    seat_support::post(notification_names::NotifyUpdateShopPeople);
    table->busydone();
}

void PlayersLayer::setOnePlayerDatas(Player* player, PlayerData* record)
{
    if (!player) return;
    // A null record does not hide the box here; it goes on to refreshPlayerInfo like any other.
    if (record && record->getWillVisibleFlag() == PlayerData::kEmpty) {
        player->setPlayerVisibleNoAni(false);
        return;
    }
    player->refreshPlayerInfo(record);
}

void PlayersLayer::resetAllPlayers()
{
    for (Player* player : players_)
        if (player) player->resetPlayer();
}

void PlayersLayer::initAllPlayers()
{
    for (Player* player : players_)
        if (player) player->setPlayerState(Player::kStateNone);
}

void PlayersLayer::updatePlayersItem()
{
    const GameLayer* table = GameLayer::gameLayer();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        Player* player = getPlayerByPos(seat);
        if (!player) continue;
        player->refreshAccessoryImage();
        if (table && seat == table->getMyPos())
            seat_support::post(notification_names::NotifyUpdatePlayerProfile);
    }
}

void PlayersLayer::startProgress(float seconds, int seat)
{
    Player* player = getPlayerByPos(seat);
    if (!player) return;
    const GameLayer* table = GameLayer::gameLayer();
    const ProfileParam* profile = seat_support::ownProfile();
    const PlayerData* record = player->getPlayerData();
    // The user who stood up no longer owns the seat: its new occupant's timer never warns the user.
    const bool mine = table && table->isMySeat(seat) && profile && seatHasAccount(record) &&
                      std::strcmp(record->getAccount(), profile->getAccount()) == 0;
    // Set at every start, before the timer runs, so a permission left from an earlier turn does
    // not reach the seat's next occupant.
    if (CountDownLayer* countDown = player->getCountDownLayer()) countDown->setCanVibration(mine);
    player->startProgress(wholeTurnSeconds(seconds));
}

void PlayersLayer::stopProgress()
{
    for (Player* player : players_)
        if (player) player->stopProgress();
}

void PlayersLayer::playTurnToSelfAnimation(int seat)
{
    if (Player* player = getPlayerByPos(seat)) player->playTurnToSelfAnimation();
}

void PlayersLayer::stopTurnToSelfAnimation(int seat)
{
    if (Player* player = getPlayerByPos(seat)) player->stopTurnToSelfAnimation();
}

int PlayersLayer::getAllPlayersCount() const
{
    int count = 0;
    for (const Player* player : players_)
        if (player && seatHasAccount(player->getPlayerData())) ++count;
    return count;
}

// A seat with stakes in both hand slots adds one, so the result counts players and not hands.
// Without the chips layer no stake can be read and the count is 0.
int PlayersLayer::getAllPlayingPlayersCount() const
{
    const ChipsLayer* chips = ChipsLayer::chipsLayer();
    if (!chips) return 0;
    int count = 0;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const Player* player = getPlayerByPos(seat);
        if (!player || !seatHasAccount(player->getPlayerData())) continue;
        if (chips->checkChipSet(seat, 0) || chips->checkChipSet(seat, 1)) ++count;
    }
    return count;
}

std::string PlayersLayer::getAllPlayersID() const
{
    std::string ids;
    for (const Player* player : players_) {
        if (!player || !seatHasAccount(player->getPlayerData())) continue;
        // The comma goes in front of every account but the first: seats 0 and 2 holding a7 and b9
        // give "a7","b9", with no gap for seat 1.
        if (!ids.empty()) ids += ',';
        ids += '"';
        ids += player->getPlayerData()->getAccount();
        ids += '"';
    }
    return ids;
}

Player* PlayersLayer::mySeatedPlayer() const
{
    const GameLayer* table = GameLayer::gameLayer();
    if (!table) return nullptr;
    const int seat = table->getMyPos();
    // getMyPos gives only a seat number; isMySeat decides whether the user still holds that seat.
    return table->isMySeat(seat) ? getPlayerByPos(seat) : nullptr;
}

void PlayersLayer::notifyRefreshMoney(engine::RefCounted* /*object*/)
{
    Player* player = mySeatedPlayer();
    const ProfileParam* profile = seat_support::ownProfile();
    if (!player || !profile || !player->getPlayerData()) return;
    // The record must change before refreshPlayerChip, which counts the label to the record's
    // money. The amount comes from the user's profile, not from the notification's object.
    player->getPlayerData()->setCMoney(profile->getCMoney());
    player->refreshPlayerChip();
}

void PlayersLayer::notifyRefreshLevel(engine::RefCounted* /*object*/)
{
    Player* player = mySeatedPlayer();
    const ProfileParam* profile = seat_support::ownProfile();
    if (!player || !profile || !player->getPlayerData()) return;
    // Only the record changes; no redraw is asked for here, unlike with money.
    player->getPlayerData()->setLevel(profile->getLevel());
}
