// The sit buttons layer: which buttons show, and the locked sit-down request.
#include "table/SitsLayer.h"

#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "data/LobbyDialogParam.h"
#include "data/ProfileParam.h"
#include "engine/actions/Actions.h"
#include "table/GameLayer.h"
#include "table/Player.h"
#include "table/PlayersLayer.h"
#include "table/SeatCommands.h"
#include "table/SeatSupport.h"
#include "table/SitBtnLayer.h"

SitsLayer* SitsLayer::create()
{
    auto* layer = engine::makeAutoreleased<SitsLayer>();
    return layer->init() ? layer : nullptr;
}

SitsLayer::~SitsLayer()
{
    // A newer layer may have taken over instance_ before this one dies, so only the current holder
    // clears it.
    if (instance_ == this) instance_ = nullptr;
}

bool SitsLayer::init()
{
    if (!engine::LayerColor::init()) return false;
    setCascadeOpacityEnabled(true);
    instance_ = this;
    // The players layer should exist before this one: without it the buttons are still built, but
    // are not moved to their seats.
    const PlayersLayer* players = PlayersLayer::playersLayer();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        SitBtnLayer* button = SitBtnLayer::create();
        // A failed button leaves a null slot, which is why the loops over buttons_ test for null.
        if (!button) continue;
        button->setSitBtnByPos(seat);
        if (players) button->setPosition(players->getPlayerPointByPos(seat));
        button->setVisible(false);
        addChild(button);
        buttons_[static_cast<std::size_t>(seat)] = button;
    }
    openSitLock_ = engine::ObserverRegistration(this, notification_names::NotifyOpenSitLock,
                                                [this](engine::RefCounted* object) { openSitLock(object); });
    return true;
}

SitBtnLayer* SitsLayer::getSitByPos(int seat) const
{
    // The check comes before the cast, since a negative seat would turn into a huge index.
    if (!GameData::isPlayerSeat(seat)) return nullptr;
    return buttons_[static_cast<std::size_t>(seat)];
}

void SitsLayer::receiveSitDown(int seat)
{
    if (sitLock_) return;
    // From here each exit settles the lock: missing data or a bad seat frees it at once, too
    // little money frees it after a second, and a sent request keeps it.
    sitLock_ = true;
    GameLayer* table = GameLayer::gameLayer();
    const ProfileParam* profile = seat_support::ownProfile();
    const GameData* data = seat_support::tableData();
    if (!table || !profile || !data || !GameData::isPlayerSeat(table->getMyPos()) ||
        !GameData::isPlayerSeat(seat)) {
        sitLock_ = false;
        return;
    }
    const std::int64_t money = profile->getCMoney();
    // Having exactly the minimum is enough: with a minimum of 500, 499 brings the dialog and 500
    // sends the request.
    if (money < data->getMinBetIn()) {
        seat_support::post(notification_names::NotifyShowLobbyDialog,
                           LobbyDialogParam::create(kNotEnoughMoneyDialog, ""));
        // A reopen still pending from an earlier dialog would cut this one's delay short, so it is
        // replaced.
        stopActionByTag(kReopenLockActionTag);
        engine::Action* reopen =
            engine::Sequence::create(engine::DelayTime::create(kReopenLockSeconds),
                                     engine::CallFunc::create([this] { openSitLock(nullptr); }));
        reopen->setTag(kReopenLockActionTag);
        runAction(reopen);
        return;
    }
    seat_commands::sendSitDown(seat, money);
    // The lock stays until the table posts "NotifyOpenSitLock".
    table->setWasClickSit(true);
}

void SitsLayer::setAllSitVisible(bool visible)
{
    for (SitBtnLayer* button : buttons_) {
        if (!button) continue;
        button->setVisible(visible);
        // Hiding also stops the bob. Showing does not start it; checkStand does that for the seats
        // that need it.
        if (!visible) button->showSitBtnWithAni(false);
    }
}

void SitsLayer::checkStand(bool haveMe)
{
    const GameLayer* table = GameLayer::gameLayer();
    // While the room is being replaced the buttons keep whatever state they had.
    if (!table || table->getIsReplaceRoomFlag()) return;
    if (haveMe) {
        setAllSitVisible(false);
        return;
    }
    setAllSitVisible(true);
    const PlayersLayer* players = PlayersLayer::playersLayer();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        SitBtnLayer* button = getSitByPos(seat);
        if (!button) continue;
        const Player* player = players ? players->getPlayerByPos(seat) : nullptr;
        // This call also sets visibility, so it overrides the blanket show above: a seat whose
        // player is in the game loses its button, and so does each seat when there is no players
        // layer.
        button->showSitBtnWithAni(player && !player->getInGame());
    }
}

void SitsLayer::openSitLock(engine::RefCounted* /*object*/)
{
    // Both the notification and the delayed action end here. The argument is unused, and opening
    // an open lock changes nothing.
    sitLock_ = false;
}
