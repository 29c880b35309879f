/*
 * Runs the table's scene: it loads the sprite sheets and gray shader, builds the profile card,
 * action bar and table layer, and opens boxes, shops and effects over them. Other code asks for an
 * overlay by posting a notification; the handler checks the type of the object that came with it,
 * creates the layer and passes it to `addOverlay`. The observers are set up in `init`, while
 * pictures and layers wait for `onEnter`. `onExit` clears the in-game flag and drops the sheets
 * that only the table uses.
 */
#include "table/GameScene.h"

#include "bridge/NativeInterface.h"
#include "core/BuildSettings.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "data/GameData.h"
#include "data/LobbyDialogParam.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/RewardLayerParam.h"
#include "data/ShopMessageParam.h"
#include "engine/actions/Actions.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "lobby/LobbyDialogLayer.h"
#include "login/ConnectionLoss.h"
#include "login/LoginScene.h"
#include "shop/BackpackRequest.h"
#include "shop/ShopLayer.h"
#include "shop/ShopMessageLayer.h"
#include "table/GameLayer.h"
#include "table/PlayerProfileLayer.h"
#include "table/RewardLayer.h"
#include "table/UILayer.h"
#include "table/WinEffectLayer.h"
#include "table/WinEffectParam.h"
#include "toolkit/LoadingViewUtility.h"
#include "toolkit/LocalizedString.h"

#include <string>

namespace {

struct GameSceneSheet {
    const char* plist;
    const char* texture;
    /// Dropped when the table is left.
    bool tableOnly;
};

// `onEnter` loads every row, while `onExit` removes only the rows marked true, so the frames of
// game_words stay cached after the table is left.
constexpr GameSceneSheet kGameSceneSheets[] = {
    {"game/game.plist", "game/game.png", true},
    {"game/game_words.plist", "game/game_words.png", false},
    {"game/cards.plist", "game/cards.png", true},
    {"game/emoticons.plist", "game/emoticons.png", true},
};

/// The action bar offers nothing until the table says what the user may do.
constexpr int kGameSceneNothingOffered = 0;
/// Message boxes of the table and of the shop.
constexpr engine::Size kGameSceneMessageBoxSize{240, 70};
constexpr char kGameSceneShopAllItems[] = "NON";
constexpr ShopOpenType kGameSceneShopForUser = 1;
constexpr ShopOpenType kGameSceneShopAsGift = 2;
/// The code of a purchase that did not go through; every other code is a success, which the
/// lobby and the table both follow with a refresh.
constexpr std::int32_t kGameScenePurchaseRefused = 0;
constexpr char kGameSceneBackpackKey[] = "GameScene::refreshBackpack";

// Null until the data registry exists, so callers test the result before each use.
GameData* gameSceneData()
{
    return GameGlobal::dataModal ? GameGlobal::dataModal->gameData() : nullptr;
}

/// The user's own account; empty before the profile exists.
std::string gameSceneOwnAccount()
{
    if (!GameGlobal::dataModal) return {};
    ProfileData* profile = GameGlobal::dataModal->profileData();
    if (!profile || !profile->getProfileParam()) return {};
    return profile->getProfileParam()->getAccount();
}

// Null for a null object or one that is not a boxed string. The characters belong to the boxed
// object, so the pointer must not be kept after that object is gone.
const char* gameSceneTextOf(engine::RefCounted* object)
{
    auto* text = dynamic_cast<engine::BoxedString*>(object);
    return text ? text->getCString() : nullptr;
}

// Compiles the gray program once and keeps it in the shared cache, where later entries find it.
// When the files cannot be built nothing is cached, so the next entry tries again.
void loadGrayShader()
{
    engine::ShaderCache* shaders = engine::ShaderCache::getInstance();
    if (shaders->programForKey(GameScene::kGrayShaderKey)) return;
    engine::ShaderProgram* program =
        engine::ShaderProgram::createWithFilenames("Shaders/GrayColor.vsh", "Shaders/GrayColor.fsh");
    if (!program) return;
    namespace attribute = engine::shader_attribute;
    // Attribute indices take effect only when the program is linked, so they are bound first.
    // Uniform locations exist only after linking, so `updateUniforms` follows it.
    program->addAttribute(attribute::kPosition, attribute::kPositionIndex);
    program->addAttribute(attribute::kColor, attribute::kColorIndex);
    program->addAttribute(attribute::kTexCoord, attribute::kTexCoordIndex);
    program->link();
    program->updateUniforms();
    shaders->addProgram(program, GameScene::kGrayShaderKey);
}

} // namespace

GameScene* GameScene::scene()
{
    auto* scene = engine::makeAutoreleased<GameScene>();
    return scene->init() ? scene : nullptr;
}

bool GameScene::init()
{
    if (!NavigationScene::init()) return false;
    setTag(scene_tag::kGame);
    observeOverlays();
    return true;
}

// Ties each notification to its handler through one table, so a new overlay with an object
// argument needs just a row. Going back to the login takes no argument and is registered
// separately.
void GameScene::observeOverlays()
{
    namespace names = notification_names;
    using Handler = void (GameScene::*)(engine::RefCounted*);
    struct Overlay {
        const char* name;
        Handler handler;
    };
    const Overlay overlays[] = {
        {names::NotifyGameSimpleAlert, &GameScene::showSimpleAlert},
        {names::NotifyShowLobbyDialog, &GameScene::showLobbyDialog},
        {names::NotifyShowShop, &GameScene::showShop},
        {names::NotifyShowShopByFilter, &GameScene::showShopByFilter},
        {names::NotifyBuyShopDone, &GameScene::showBuyShopDone},
        {names::NotifyShowWinEffectLayer, &GameScene::showWinEffect},
        {names::NotifyShowRewardLayer, &GameScene::showReward},
        {names::NotifyShowRewardLayerDelay, &GameScene::showRewardLater},
    };
    // Dropping the old registrations first keeps a repeated call from adding a second set, which
    // would open each overlay twice.
    overlays_.clear();
    for (const Overlay& overlay : overlays) {
        // The handler is copied into the callback because the `overlays` array is gone once this
        // method returns.
        overlays_.emplace_back(
            this, overlay.name,
            [this, handler = overlay.handler](engine::RefCounted* object) { (this->*handler)(object); });
    }
    overlays_.emplace_back(this, names::NotifyBackToLogin, [this](engine::RefCounted*) { backToLogin(); });
}

void GameScene::onEnter()
{
    NavigationSceneOf<GameScene>::onEnter();
    if (GameData* data = gameSceneData()) data->setIsInGameScene(true);
    // Unused textures are purged before the table's own sheets are loaded, so the two sets need
    // not share memory.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const GameSceneSheet& sheet : kGameSceneSheets)
        frames->addSpriteFramesWithFile(sheet.plist, sheet.texture);
    loadGrayShader();
    // Frames and shader are in their caches by now, so a layer that looks them up while it is
    // being created can find them.
    buildLayers();
    NativeInterface::tapjoyActionComplete(build_settings::kRewardActionId);
}

void GameScene::buildLayers()
{
    // The layers are kept when the scene is left, so entering it again finds the table and builds
    // nothing twice.
    if (table_) return;
    const engine::Point origin = engine::Director::getInstance()->getVisibleOrigin();
    if ((profileCard_ = PlayerProfileLayer::create())) addChild(profileCard_.get(), kProfileCardZ);
    if ((actionBar_ = UILayer::create())) {
        actionBar_->setPosition(origin);
        actionBar_->menuSetting(kGameSceneNothingOffered);
        addChild(actionBar_.get(), kActionBarZ);
    }
    // The table is created last because its `init` already plays the queued messages; the profile
    // card and action bar have been created by then. Drawing order does not depend on this, since
    // each layer is added with its own z value.
    if ((table_ = GameLayer::create())) {
        table_->setPosition(origin);
        addChild(table_.get(), kTableZ);
    }
}

void GameScene::onExit()
{
    connection_loss::stopWaiting(*this);
    NavigationSceneOf<GameScene>::onExit();
    if (GameData* data = gameSceneData()) data->setIsInGameScene(false);
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const GameSceneSheet& sheet : kGameSceneSheets) {
        if (sheet.tableOnly) frames->removeSpriteFramesFromFile(sheet.plist);
    }
}

void GameScene::rootBackKey()
{
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyGameSceneBackKey);
}

// Accepts null and does nothing, so handlers can pass the result of a `create` call straight in.
void GameScene::addOverlay(engine::Node* overlay, int z)
{
    if (!overlay) return;
    overlay->setPosition(engine::Director::getInstance()->getVisibleOrigin());
    addChild(overlay, z);
}

void GameScene::showSimpleAlert(engine::RefCounted* object)
{
    const char* text = gameSceneTextOf(object);
    if (!text) return;
    // A newer notice replaces the one still showing.
    if (auto* open = dynamic_cast<ShopMessageLayer*>(getChildByTag(ShopMessageLayer::kTag)))
        open->forceCloseDialog();
    GameData* data = gameSceneData();
    // Read before the reset at the end, which would otherwise wipe the length asked for this
    // notice. Without table data the default length is used.
    const float seconds = data ? data->getSimpleAlermLength() : kSimpleAlertSeconds;
    addOverlay(ShopMessageLayer::create(text, seconds, kGameSceneMessageBoxSize), kSimpleAlertZ);
    // A longer notice (a bet limit) is asked for each time; every other box is short.
    if (data) data->setSimpleAlermLength(kSimpleAlertSeconds);
}

void GameScene::showLobbyDialog(engine::RefCounted* object)
{
    // Posted before the object is checked, so it goes out even when no lobby dialog follows.
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyCloseGameDialog);
    auto* param = dynamic_cast<LobbyDialogParam*>(object);
    if (!param) return;
    addOverlay(LobbyDialogLayer::create(param->getDialogType(), param->getDialogString()), kLobbyDialogZ);
}

void GameScene::showShop(engine::RefCounted* object)
{
    const char* account = gameSceneTextOf(object);
    if (!account) return;
    // Compares text, not pointers. With the user's own account the shop opens for the user, with
    // another account as a gift. While no profile is loaded the own account is empty, so a named
    // account counts as another player's.
    const ShopOpenType type = account == gameSceneOwnAccount() ? kGameSceneShopForUser : kGameSceneShopAsGift;
    addOverlay(ShopLayer::create(type, account, kGameSceneShopAllItems), kShopZ);
}

void GameScene::showShopByFilter(engine::RefCounted* object)
{
    const char* filter = gameSceneTextOf(object);
    if (!filter) return;
    addOverlay(ShopLayer::create(kGameSceneShopForUser, gameSceneOwnAccount(), filter), kShopZ);
}

// Box and refresh are decided separately. Code 0 shows its message and stops there; another code,
// such as 1, shows the message and schedules the backpack refresh. An object of another type shows
// no box but still leads to the refresh.
void GameScene::showBuyShopDone(engine::RefCounted* object)
{
    auto* param = dynamic_cast<ShopMessageParam*>(object);
    if (param)
        addOverlay(
            ShopMessageLayer::create(param->getMessage(), kSimpleAlertSeconds, kGameSceneMessageBoxSize),
            kTopmostZ);
    if (param && param->getCode() == kGameScenePurchaseRefused) return;
    scheduleOnce(
        kGameSceneBackpackKey, [](double) { backpack_request::refresh(); }, kBackpackRefreshDelay);
}

void GameScene::showWinEffect(engine::RefCounted* object)
{
    auto* param = dynamic_cast<WinEffectParam*>(object);
    if (!param) return;
    WinEffectLayer* effect = WinEffectLayer::create();
    if (!effect) return;
    // The result and the amount are set before `play`, and the effect joins the scene only after
    // both.
    effect->setLayerEffectType(param->getResultType(), param->getWinMoney());
    effect->play();
    addOverlay(effect, kTopmostZ);
}

void GameScene::showReward(engine::RefCounted* object)
{
    auto* param = dynamic_cast<RewardLayerParam*>(object);
    if (!param) return;
    addOverlay(RewardLayer::createWithParam(param), kRewardZ);
}

// Opens the reward after the delay carried by the object: 1.5 opens it one and a half seconds
// later, while 0 or a negative delay opens nothing at all.
void GameScene::showRewardLater(engine::RefCounted* object)
{
    auto* param = dynamic_cast<RewardLayerParam*>(object);
    // Not a number is not greater than 0 either.
    if (!param || !(param->delay > 0)) return;
    // The callback holds its own reference, because the poster may release the object before the
    // delay has passed.
    engine::RefPtr<RewardLayerParam> kept(param);
    runAction(engine::Sequence::create(engine::DelayTime::create(param->delay),
                                       engine::CallFunc::create([this, kept] { showReward(kept.get()); })));
}

// When the login scene cannot be created, the table scene simply stays.
void GameScene::backToLogin()
{
    if (LoginScene* login = LoginScene::scene()) engine::Director::getInstance()->replaceScene(login);
}

void GameScene::notifySocketResult(void* text)
{
    // The cast is unchecked, so the caller must pass a C string. The callback puts up the empty
    // loading view and runs only if the shared connection handling calls it.
    connection_loss::handleSocketResult(*this, static_cast<const char*>(text),
                                        [] { LoadingViewUtility::addEmptyLoadingView(true); });
}
