#include "table/GameLayer.h"

#include "bridge/GetHost.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/KeyValueParam.h"
#include "core/MusicUtility.h"
#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalAction.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Analytics.h"
#include "table/AnimationPlayer.h"
#include "table/BackgroundLayer.h"
#include "table/ChipsLayer.h"
#include "table/GameMessageLayer.h"
#include "table/GameTipsLayer.h"
#include "table/ItemsLayer.h"
#include "table/Player.h"
#include "table/PlayersLayer.h"
#include "table/PokerCard.h"
#include "table/PokersLayer.h"
#include "table/ResultLayer.h"
#include "table/ScoreLayer.h"
#include "table/SitsLayer.h"
#include "table/SquardCardLayer.h"
#include "table/TableCommands.h"
#include "table/UILayer.h"
#include "toolkit/LoadingViewUtility.h"
#include "toolkit/TextUtility.h"

#include <string>

namespace {

namespace names = notification_names;

/// The action of the running timed hold, so that a newer hold replaces it.
constexpr int kHoldActionTag = 0x484f4c44;

/// The stand-up and change-table buttons become usable this long after the user takes a seat.
constexpr double kLeaveButtonsDelay = 6.0;
/// The table music starts this long after the table goes live.
constexpr double kTableMusicDelay = 0.1;

/// The games-played events end after this many games.
constexpr int kLastCountedGame = 5;

constexpr const char kMusicTimer[] = "inGameProcess";

GameData* gameLayerData()
{
    return GameGlobal::dataModal ? GameGlobal::dataModal->gameData() : nullptr;
}

ProfileParam* gameLayerProfile()
{
    DataModal* registry = GameGlobal::dataModal;
    return registry && registry->profileData() ? registry->profileData()->getProfileParam() : nullptr;
}

void postGameLayerFlag(const char* name, bool value)
{
    engine::NotificationCenter::getInstance()->postNotification(name, engine::BoxedBool::create(value));
}

/// Adds a new sub-layer as the next child and keeps it; false when it could not be made.
template <class Layer> bool addGameSubLayer(GameLayer& table, Layer*& kept, Layer* made)
{
    kept = made;
    if (!made) return false;
    table.addChild(made);
    return true;
}

} // namespace

GameLayer* GameLayer::instance_ = nullptr;

GameLayer* GameLayer::create()
{
    auto* layer = engine::makeAutoreleased<GameLayer>();
    return layer->init() ? layer : nullptr;
}

GameLayer::~GameLayer()
{
    // A newer table layer may already have taken the place.
    if (instance_ == this) instance_ = nullptr;
    GameData* data = gameLayerData();
    if (data && data->getTarget() == this) data->setTarget(nullptr);
}

bool GameLayer::init()
{
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The fill's alpha is the layer's opacity, which cascades to every table
    // layer: a clear fill would hide the whole table. The background covers
    // the black fill.
    if (!initWithColor(engine::Color4B{0, 0, 0, 255}, win.width, win.height)) return false;
    setCascadeOpacityEnabled(true);
    instance_ = this;
    if (ProfileParam* profile = gameLayerProfile()) totalRound_ = profile->getTotalRound();

    // Later sub-layers draw above earlier ones.
    if (!addGameSubLayer(*this, backgroundLayer_, BackgroundLayer::create()) ||
        !addGameSubLayer(*this, squardCardLayer_, SquardCardLayer::create()) ||
        !addGameSubLayer(*this, playersLayer_, PlayersLayer::create()) ||
        !addGameSubLayer(*this, pokersLayer_, PokersLayer::create()) ||
        !addGameSubLayer(*this, chipsLayer_, ChipsLayer::create()) ||
        !addGameSubLayer(*this, scoreLayer_, ScoreLayer::create()) ||
        !addGameSubLayer(*this, resultLayer_, ResultLayer::create()) ||
        !addGameSubLayer(*this, sitsLayer_, SitsLayer::create()) ||
        !addGameSubLayer(*this, itemsLayer_, ItemsLayer::create()) ||
        !addGameSubLayer(*this, gameMessageLayer_, GameMessageLayer::create()) ||
        !addGameSubLayer(*this, animationPlayer_, AnimationPlayer::create()))
        return false;

    gameSuccess_ = engine::ObserverRegistration(this, names::NotifyGameSuccess,
                                                [this](engine::RefCounted*) { notifyGameSuccess(); });
    // At least the table entry was queued while the scene was being built.
    getCommandArrayObject();
    return true;
}

void GameLayer::onEnter()
{
    engine::LayerColor::onEnter();
    removedLoadingView_ = false;
    if (GameData* data = gameLayerData()) data->setTarget(this);
}

void GameLayer::onExit()
{
    if (GameData* data = gameLayerData(); data && data->getTarget() == this) data->setTarget(nullptr);
    MusicUtility::playBackgroundMusic(tableMusic(), false, false);
    engine::LayerColor::onExit();
}

// ---- Engine ----------------------------------------------------------------

void GameLayer::notifyNewMessage(void* /*unused*/)
{
    getCommandArrayObject();
}

void GameLayer::getCommandArrayObject()
{
    // A release from inside a running command: the loop below goes on by itself.
    if (stepping_) return;
    // A command's posts may take the table out of its scene; the loop still finishes on a live layer.
    const engine::RefPtr<GameLayer> keepAlive(this);
    stepping_ = true;
    KeyValueParam message;
    while (!busy_ && !frozen_) {
        GameData* data = gameLayerData();
        if (!data || data->popQueuedMessage(&message) == 0) break;
        const TableCommandEnd end = runCommand(message);
        if (end.kind == TableCommandEndKind::Idle) break;
        if (end.kind == TableCommandEndKind::HoldFor) {
            busy_ = true;
            prebusydoneDelay(static_cast<float>(end.seconds), end.label);
        }
    }
    stepping_ = false;
}

TableCommandEnd GameLayer::runCommand(const KeyValueParam& message)
{
    const TableCommand* command = TableCommands::find(message.key);
    if (!command) return TableCommandEnd::continueAtOnce();
    TableCommandRun run{*this, message.text, command->end};
    // Every holding command is busy before its effects start, so that a
    // release from inside them cannot let the next message in early.
    if (command->end.kind == TableCommandEndKind::HoldFor ||
        command->end.kind == TableCommandEndKind::HoldUntilDone)
        busy_ = true;
    if (command->run) command->run(run);
    return run.end;
}

void GameLayer::nextCmd()
{
    getCommandArrayObject();
}

void GameLayer::busydone()
{
    busy_ = false;
    getCommandArrayObject();
}

void GameLayer::busydoneDelay()
{
    holdLabel_.clear();
    busydone();
}

void GameLayer::prebusydoneDelay(float seconds, const char* label)
{
    stopActionByTag(kHoldActionTag);
    holdLabel_ = label ? label : "";
    engine::Action* hold = engine::Sequence::create(engine::DelayTime::create(seconds),
                                                    engine::CallFunc::create([this] { busydoneDelay(); }));
    hold->setTag(kHoldActionTag);
    runAction(hold);
}

void GameLayer::freeze()
{
    busy_ = true;
    frozen_ = true;
}

// ---- Seats -----------------------------------------------------------------

void GameLayer::myPosProcess(int seat)
{
    if (seat == -1 && currentSeat_ >= 0) lastSeat_ = currentSeat_;
    if (currentSeat_ == -1 && seat >= 0) {
        if (isFirstInTable_) {
            isFirstInTable_ = false;
            if (Player* player = playersLayer_ ? playersLayer_->getPlayerByPos(seat) : nullptr)
                player->playTargetCircleAnimation(true);
        } else if (isReplaceRoomFlag_) {
            isReplaceRoomFlag_ = false;
            engine::NotificationCenter::getInstance()->postNotification(names::NotifySetDefaultMoney);
            postGameLayerFlag(names::NotifyOpenUIBetLayer, true);
        }
        scheduleLeaveButtons();
    }
    currentSeat_ = seat;
    busydone();
}

void GameLayer::seatDataProcess(TableCommandEnd& end)
{
    if (isFirstInTable_) {
        // Seat boxes are drawn only once the user has been seated at this layer.
        engine::NotificationCenter::getInstance()->postNotification(names::NotifyOpenSitLock);
        return;
    }
    if (getMyPos() >= 0) {
        busy_ = true;
        end = TableCommandEnd::untilDone();
        if (playersLayer_) playersLayer_->setPlayerDatas();
        goLive();
    }
    GameData* data = gameLayerData();
    if (data && data->getPlayerDataArrayCount() == 0) {
        if (playersLayer_) playersLayer_->stopProgress();
        if (pokersLayer_) pokersLayer_->removeAllPokerCard();
        if (scoreLayer_) scoreLayer_->removeAllScoreSet();
        if (chipsLayer_) chipsLayer_->removeAllChipSet();
        if (resultLayer_) resultLayer_->removeAllResult();
    }
}

void GameLayer::goLive()
{
    if (!removedLoadingView_) {
        removedLoadingView_ = true;
        scheduleOnce(
            kMusicTimer, [this](double dt) { inGameProcess(static_cast<float>(dt)); }, kTableMusicDelay);
    }
    LoadingViewUtility::removeLoadingView();
}

// ---- Resets and leaving ----------------------------------------------------

void GameLayer::initGame()
{
    idleDialogShown_ = false;
    frozen_ = false;
    // A reset drops a timed hold still running: its end must not release a later command.
    stopActionByTag(kHoldActionTag);
    holdLabel_.clear();
    if (pokersLayer_) pokersLayer_->removeAllPokerCard();
    if (chipsLayer_) chipsLayer_->removeAllChipSet();
    if (scoreLayer_) scoreLayer_->removeAllScoreSet();
    if (playersLayer_) {
        playersLayer_->initAllPlayers();
        playersLayer_->stopProgress();
    }
    if (itemsLayer_) itemsLayer_->initItemLayer();
    busydone();
}

void GameLayer::replaceProcess()
{
    if (playersLayer_) {
        playersLayer_->resetAllPlayers();
        playersLayer_->stopProgress();
    }
    setIsReplaceRoomFlag(true);
    initGame();
}

void GameLayer::leaveProcess()
{
    setIsReplaceRoomFlag(true);
    unscheduleAllSelectors();
    if (playersLayer_) playersLayer_->stopProgress();
    if (GameGlobal::dataModal && GameGlobal::dataModal->getHost())
        GameGlobal::dataModal->getHost()->setTarget(nullptr);
    if (GameData* data = gameLayerData()) {
        data->setTarget(nullptr);
        data->setFirstUpdateSeat(true);
    }
}

// ---- Scheduled callbacks ---------------------------------------------------

void GameLayer::scheduleLeaveButtons()
{
    schedule(
        kReplaceButtonTimer, [this](double dt) { openReplaceButton(static_cast<float>(dt)); },
        kLeaveButtonsDelay);
    schedule(
        kStandButtonTimer, [this](double dt) { openStandButton(static_cast<float>(dt)); },
        kLeaveButtonsDelay);
}

void GameLayer::openStandButton(float /*elapsed*/)
{
    if (!UILayer::uiLayer()) return;
    unschedule(kStandButtonTimer);
    postGameLayerFlag(names::NotifyEnableStand, true);
}

void GameLayer::openReplaceButton(float /*elapsed*/)
{
    if (!UILayer::uiLayer()) return;
    unschedule(kReplaceButtonTimer);
    postGameLayerFlag(names::NotifyEnableReplace, true);
}

const char* GameLayer::tableMusic() const
{
    GameData* data = gameLayerData();
    return data && data->getIsVip() ? "Music/Background/game_vip.ogg" : "Music/Background/GameMixTwo.ogg";
}

void GameLayer::inGameProcess(float /*elapsed*/)
{
    MusicUtility::playBackgroundMusic(tableMusic(), true, true);
}

void GameLayer::scheduleSquintCard(float /*elapsed*/)
{
    if (!pokersLayer_) return;
    // The peek plays just right of the face-down card's place.
    const engine::Point place = pokersLayer_->getCardPosition(GameData::kDealerSeat, 2, 0);
    if (animationPlayer_)
        animationPlayer_->playAnimationWithPoint("squintCard", engine::Point{place.x + 7, place.y});
    // The card itself hides while the peek shows it lifted.
    if (PokerCard* card = pokersLayer_->readPokerByIndex(GameData::kDealerSeat, 0, 2)) {
        card->runAction(engine::Sequence::create(engine::FadeTo::create(0, 0), engine::DelayTime::create(1.0),
                                                 engine::FadeTo::create(0, 255)));
    }
}

void GameLayer::replaceTip(engine::Node* tip)
{
    removeChildByTag(GameTipsLayer::kTipTag);
    if (tip) addChild(tip, 0, GameTipsLayer::kTipTag);
}

// ---- Analytics ---------------------------------------------------------------

void GameLayer::notifyGameSuccess()
{
    engine::getAnalytics().logEvent("gamesuccess");
    ProfileParam* profile = gameLayerProfile();
    std::string key = std::string("playedCounter_") + (profile ? profile->getAccount() : "");
    TextUtility::replaceString(key, "@", "_at_");
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    int played = defaults->getIntegerForKey(key, 0);
    if (played >= kLastCountedGame) return;
    ++played;
    if (played >= 2 && played <= 4)
        engine::getAnalytics().logEvent("played" + std::to_string(played) + "Round");
    defaults->setIntegerForKey(key, played);
}
