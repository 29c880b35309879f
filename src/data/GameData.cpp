#include "data/GameData.h"

#include "bridge/DataProcess.h"
#include "bridge/MvDataQueue.h"
#include "bridge/NativeInterface.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "core/TargetNotifier.h"
#include "data/GameAchieveParam.h"
#include "data/GameItemParam.h"
#include "data/LobbyDialogParam.h"
#include "data/MotionData.h"
#include "data/PlayerData.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/RewardLayerParam.h"
#include "data/ShopItemParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/json/JsonParse.h"
#include "engine/node/Scene.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/services/MessageBox.h"
#include "table/GameLayer.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/LocalizedString.h"

#include <cstring>
#include <limits>
#include <utility>

namespace {

namespace names = notification_names;

// The table's server keys that are handled here (the others are only queued).
enum Key : SocketKey {
    kGiftWearable = 58,
    kGiftLast = 61,
    kTableEntered = 70,
    kSeatData = 72,
    kAccessoryWorn = 74,
    kAccessoryRemoved = 75,
    kTurn = 82,
    kBetLimit = 98,
    kChipsSupplied = 102,
    kAchievements = 113,
    kMoodList = 118,
    kMotionList = 119,
    kMotionCount = 120,
    kSitFailedFirst = 125,
    kSitFailedLast = 127,
    kPlayerProfile = 128,
    kEventItems = 129,
    kTableTip = 130,
    kAddFriendResult = 131,
    kLeaveNotice = 132,
    kReward = 133,
    kFreePlayEvent = 134,
    kJackpot = 135,
    kSlotResult = 137,
    kFreePlays = 138,
    kBetOff = 139,
    kMoney = 140,
    kMoneyQueued = 141,
    kBonusMoney = 146,
    kScratchCountdown = 147,
    kScratchReady = 148,
    kServerError = 149,
    kScratchCard = 150,
    kFirstTableKey = 58,
    kLastTableKey = 150,
};

// Dialog kinds the table asks the lobby dialog layer for.
constexpr LobbyDialogType kBetOffDialog = 8;
constexpr LobbyDialogType kChipsSuppliedDialog = 23;
constexpr LobbyDialogType kSitFailedDialog = 24;
constexpr LobbyDialogType kLeaveNoticeDialog = 25;

/// Mood lists always start with these emoticon sets ("mood00" to "mood04").
constexpr int kDefaultMoodCount = 5;

/// Whether `key` is only queued for the command engine, with no immediate step.
bool isQueuedOnly(SocketKey key)
{
    switch (key) {
    case 71:
    case 73:
    case 76:
    case 121:
    case 123:
        return true;
    default:
        return (key >= 77 && key <= 97) || (key >= 99 && key <= 101) || (key >= 103 && key <= 111) ||
               (key >= 114 && key <= 117) || (key >= 142 && key <= 145);
    }
}

void post(const char* name, engine::RefCounted* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

void postText(const char* name, const std::string& text)
{
    post(name, engine::BoxedString::create(text));
}

ProfileParam* userProfile()
{
    DataModal* registry = GameGlobal::dataModal;
    return registry && registry->profileData() ? registry->profileData()->getProfileParam() : nullptr;
}

MotionData* motionData()
{
    return GameGlobal::dataModal ? GameGlobal::dataModal->motionData() : nullptr;
}

/// The tag of the running scene, or kInvalidNodeTag without one.
int runningSceneTag()
{
    engine::Director* director = engine::Director::getInstanceIfExists();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    return scene ? scene->getTag() : engine::kInvalidNodeTag;
}

// ---- Fields and JSON members ----------------------------------------------

/// A field's leading decimal integer (0 when there is none), clamped to the
/// 64-bit range.
std::int64_t fieldInt64(const std::string& field)
{
    return CodeUtility::getLongIntValueByJsonValue(Json::Value(field));
}

/// The same clamped to the 32-bit range, so a huge seat number stays out of
/// range instead of wrapping into a seat.
int fieldInt(const std::string& field)
{
    const std::int64_t n = fieldInt64(field);
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(n);
}

/// `key` of an object; null when the value is no object or lacks the member.
const Json::Value& member(const Json::Value& object, const char* key)
{
    static const Json::Value kNull;
    if (!object.isObject()) return kNull;
    const Json::Value* found = object.find(key, key + std::strlen(key));
    return found ? *found : kNull;
}

/// Element `index` of an array; null when the value is no array or too short.
const Json::Value& element(const Json::Value& array, Json::ArrayIndex index)
{
    static const Json::Value kNull;
    if (!array.isArray() || index >= array.size()) return kNull;
    return array[index];
}

bool hasMembers(const Json::Value& value)
{
    return value.isObject() && !value.empty();
}

/// A member as text; `fallback` when it is missing.
std::string textOf(const Json::Value& object, const char* key, const char* fallback = "")
{
    if (!object.isObject() || !object.isMember(key)) return fallback;
    return CodeUtility::getStringValueByJsonValue(member(object, key));
}

int intOf(const Json::Value& object, const char* key)
{
    return CodeUtility::getIntValueByJsonValue(member(object, key));
}

std::int64_t int64Of(const Json::Value& object, const char* key)
{
    return CodeUtility::getLongIntValueByJsonValue(member(object, key));
}

/// A seat number from JSON, read with the whole 64-bit range so that no huge
/// number collapses into seat 0.
std::int64_t seatOf(const Json::Value& value)
{
    return CodeUtility::getLongIntValueByJsonValue(value);
}

/// `a + b` held at the ends of the 64-bit range.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

bool parse(const std::string& text, Json::Value& root, engine::JsonMode mode = engine::JsonMode::Lenient)
{
    return engine::parseJson(text, root, mode);
}

/// Parses a text whose root must be of `type`: a text with another root (a
/// number where an object belongs) counts as one that does not parse, so no
/// step acts on members it cannot have.
bool parseAs(Json::ValueType type, const std::string& text, Json::Value& root,
             engine::JsonMode mode = engine::JsonMode::Lenient)
{
    return parse(text, root, mode) && root.type() == type;
}

} // namespace

GameData::GameData()
    : achieveMessages_(engine::RefPtr<engine::RefArray>::adopt(new engine::RefArray())),
      motionList_(engine::RefPtr<engine::RefArray>::adopt(new engine::RefArray())),
      moodList_(engine::RefPtr<engine::RefArray>::adopt(new engine::RefArray())),
      dataQueue_(MvDataQueue::create(this, &GameData::processKeyValue))
{
    for (auto& seat : seats_) {
        seat = engine::RefPtr<PlayerData>::adopt(new PlayerData());
        seat->init();
    }
    dataQueue_->setiOSNeedQueue(true);
}

GameData::~GameData()
{
    // The queue may outlive this object until the autorelease pool drains.
    dataQueue_->clearTarget();
}

// ---- The queue --------------------------------------------------------------

void GameData::addNewQueueElement(SocketKey key, const char* text)
{
    messageQueue_.push_back(KeyValueParam{key, text ? text : ""});
}

int GameData::popQueuedMessage(KeyValueParam* out)
{
    if (messageQueue_.empty()) return 0;
    KeyValueParam oldest = std::move(messageQueue_.front());
    messageQueue_.pop_front();
    if (out) *out = std::move(oldest);
    return 1;
}

void GameData::cleanMessageQueue()
{
    messageQueue_.clear();
    cleanPlayerDataArray();
}

void GameData::queue(SocketKey key, const std::string& text)
{
    addNewQueueElement(key, text.c_str());
    if (target_) target_->notifyNewMessage(nullptr);
}

// ---- Seats and lists ----------------------------------------------------------

PlayerData* GameData::getPlayerDataByPos(int seat) const
{
    return isPlayerSeat(seat) ? seats_[static_cast<std::size_t>(seat)].get() : nullptr;
}

int GameData::getPlayerDataArrayCount() const
{
    int occupied = 0;
    for (const auto& seat : seats_) {
        if (seat->getAccount()[0] != '\0') ++occupied;
    }
    return occupied;
}

void GameData::cleanPlayerDataArray()
{
    for (const auto& seat : seats_)
        seat->resetData();
}

PlayerData* GameData::mySeatRecord() const
{
    GameLayer* layer = GameLayer::gameLayer();
    return layer ? getPlayerDataByPos(layer->getMyPos()) : nullptr;
}

GameAchieveParam* GameData::getAchieveMsgByIndex(std::size_t index) const
{
    return achieveMessages_->objectAtIndexAs<GameAchieveParam>(index);
}

void GameData::removeAchieveMsgByIndex(std::size_t index)
{
    achieveMessages_->removeObjectAtIndex(index);
}

void GameData::removeAllAchieveMsg()
{
    achieveMessages_->removeAllObjects();
}

// ---- The message entry ----------------------------------------------------------

void GameData::processKeyValue(SocketKey key, const char* rawText)
{
    if (dataQueue_->queueSocketKeyAddValue(key, rawText)) {
        // Stored for the replay; only the user's turn is announced meanwhile.
        if (key == kTurn) noticeTurnInBackground(rawText ? rawText : "");
        return;
    }
    const std::string text = rawText ? rawText : "";
    const Fields fields = CodeUtility::splitString(text, ' ');
    if (key < kFirstTableKey || key > kLastTableKey) return;

    if (isQueuedOnly(key)) {
        queue(key, text);
        return;
    }
    if (key >= kGiftWearable && key <= kGiftLast) {
        handleGift(key, fields);
        return;
    }
    if (key >= kSitFailedFirst && key <= kSitFailedLast) {
        post(names::NotifyShowLobbyDialog, LobbyDialogParam::create(kSitFailedDialog, ""));
        queue(key, text);
        return;
    }
    switch (key) {
    case kTableEntered:
        handleTableEntered(text);
        break;
    case kSeatData:
        handleSeatData(text);
        break;
    case kAccessoryWorn:
        if (runningSceneTag() != scene_tag::kGame) break;
        if (PlayerData* mine = mySeatRecord()) mine->setItemAccessory(text.c_str());
        queue(key, text);
        break;
    case kAccessoryRemoved:
        handleAccessoryRemoved(text);
        break;
    case kBetLimit:
        handleBetLimit(text);
        break;
    case kChipsSupplied:
        handleChipsSupplied(text);
        break;
    case kAchievements:
        handleAchievements(text);
        break;
    case kMoodList:
        handleMoodList(text);
        break;
    case kMotionList:
        handleMotionList(text);
        break;
    case kMotionCount:
        handleMotionCount(text);
        break;
    case kPlayerProfile:
        handlePlayerProfile(text);
        break;
    case kEventItems:
        handleEventItems(text);
        break;
    case kTableTip:
        if (!text.empty()) postText(names::NotifySendTips, text);
        break;
    case kAddFriendResult:
        handleAddFriendResult(text);
        break;
    case kLeaveNotice:
        handleLeaveNotice(text);
        break;
    case kReward:
        handleReward(text);
        break;
    case kFreePlayEvent:
        handleFreePlayEvent(text);
        break;
    case kJackpot:
        handleJackpot(text);
        break;
    case kSlotResult:
        handleSlotResult(fields);
        break;
    case kFreePlays:
        handleFreePlays(text);
        break;
    case kBetOff:
        handleBetOff(fields);
        break;
    case kMoney:
        handleMoney(fields);
        break;
    case kMoneyQueued:
        handleMoney(fields);
        queue(key, text);
        break;
    case kBonusMoney:
        handleBonusMoney(fields);
        queue(key, text);
        break;
    case kScratchCountdown:
        handleScratchCountdown(fields);
        break;
    case kScratchReady:
        post(names::NotifyScratchIsReady);
        break;
    case kServerError:
        engine::showMessageBox(LocalizedStringFromTable("伺服器發生錯誤 請稍候再試。", "commonString"), "",
                               LocalizedStringFromTable("確認", "commonString"));
        break;
    case kScratchCard:
        handleScratchCard(fields);
        break;
    default:
        // 62 to 69, 112, 122, 124 and 136 are ignored.
        break;
    }
}

void GameData::noticeTurnInBackground(const std::string& text)
{
    GameLayer* layer = GameLayer::gameLayer();
    if (!layer) return;
    const int mySeat = layer->getMyPos();
    // A user without a seat (-1) has no turn, whatever the text says.
    if (!isPlayerSeat(mySeat)) return;
    if (fieldInt(CodeUtility::splitString(text, ' ').front()) != mySeat) return;
    NativeInterface::addLocalPushNotify(0, LocalizedStringFromTable("好牌在手，等你下注唷！", "gameString"),
                                        "30035", nullptr, nullptr, "Music/Effect/yourturn.mp3");
}

// ---- Gifts and items ----------------------------------------------------------

void GameData::handleGift(SocketKey key, const Fields& fields)
{
    GameLayer* layer = GameLayer::gameLayer();
    if (!layer || fields.size() < 3) return;
    const std::int64_t giver = fieldInt64(fields[0]);
    if (giver < 0 || giver > kDealerSeat) return;
    Json::Value receivers;
    if (!parseAs(Json::arrayValue, fields[1], receivers)) return;
    const std::string& icon = fields[2];
    const bool wearable = key == kGiftWearable;
    // Read once: observers of the posts below may tear the table down.
    const int mySeat = layer->getMyPos();

    for (const Json::Value& entry : receivers) {
        const std::int64_t receiver = seatOf(entry);
        if (!isPlayerSeat(receiver)) continue;
        if (giver == mySeat && receiver == mySeat) {
            // A gift from the user to the user: only a wearable item is worn.
            if (!wearable) continue;
            if (PlayerData* mine = getPlayerDataByPos(mySeat)) mine->setItemAccessory(icon.c_str());
            if (ProfileParam* profile = userProfile()) profile->setItemAccessory(icon.c_str());
            post(names::NotifyShopPicDownloadDone);
            continue;
        }
        GameItemParam* item = GameItemParam::create();
        item->setIcon(icon.c_str());
        item->setNum(static_cast<int>(giver));
        item->setNum2(static_cast<int>(receiver));
        item->setNotWearOn(!wearable);
        item->goGetImage();
        post(names::NotifyGetGiftItem, item);
    }
}

void GameData::handleEventItems(const std::string& text)
{
    GameLayer* layer = GameLayer::gameLayer();
    if (!layer) return;
    const int mySeat = layer->getMyPos();
    if (mySeat < 0 || mySeat > kDealerSeat) return;
    Json::Value root;
    if (!parseAs(Json::arrayValue, text, root)) return;
    for (Json::ArrayIndex index = 0; index < kSeatCount; ++index) {
        const Json::Value& entry = element(root, index);
        if (!entry.isObject()) continue;
        const std::string serial = textOf(entry, "serial");
        if (serial.empty() || serial == "0") continue;
        GameItemParam* item = GameItemParam::create();
        item->setIcon(serial.c_str());
        item->setNum2(intOf(entry, "number"));
        item->setNum(static_cast<int>(index));
        item->goGetImage();
        post(names::NotifyGetEventItem, item);
    }
}

// ---- Table entry and seats ------------------------------------------------------

void GameData::handleTableEntered(const std::string& text)
{
    DataProcess::sendString("!EXTRA");
    Json::Value root;
    if (parseAs(Json::objectValue, text, root)) {
        gameRoomTypeId_ = intOf(root, "NO");
        const Json::Value& room = member(root, "roomparam");
        if (hasMembers(room)) {
            maxBetIn_ = int64Of(room, "bet_max");
            minBetIn_ = int64Of(room, "bet_min");
            minEnterIn_ = int64Of(room, "enter_min");
            maxEnterIn_ = int64Of(room, "enter_max");
            gameRoomTypeName_ = textOf(room, "name");
            isVip_ = intOf(room, "vip") == 1;
            const Json::Value& chips = member(room, "chips");
            std::int64_t* const chipValues[] = {&smallBetMoney_, &middleBetMoney_, &largeBetMoney_};
            for (Json::ArrayIndex index = 0; index < 3; ++index) {
                if (chips.isArray() && index < chips.size())
                    *chipValues[index] = CodeUtility::getLongIntValueByJsonValue(chips[index]);
            }
        }
    }
    cleanMessageQueue();
    removeAllAchieveMsg();
    post(names::NotifyToGame);
    queue(kTableEntered, text);
}

void GameData::handleSeatData(const std::string& text)
{
    Json::Value root;
    if (parseAs(Json::arrayValue, text, root)) {
        haveMe_ = false;
        const ProfileParam* profile = userProfile();
        const std::string myAccount = profile ? profile->getAccount() : "";
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const Json::Value& entry = element(root, static_cast<Json::ArrayIndex>(seat));
            if (entry.isNull()) continue;
            const std::string userid = textOf(entry, "userid");
            PlayerData* record = seats_[static_cast<std::size_t>(seat)].get();
            const bool male = textOf(entry, "gender") != "f";
            if (userid.empty()) {
                record->resetData();
                record->setWillVisibleFlag(PlayerData::kEmpty);
                continue;
            }
            // Only an occupied seat can be the user's, even while the profile has no account.
            const bool mine = userid == myAccount;
            if (mine) haveMe_ = true;
            if (userid != record->getAccount()) {
                record->resetData();
                record->setAccount(userid.c_str());
                record->setPhotoString(mine ? PlayerData::kOwnPhoto : textOf(entry, "photo_url").c_str());
            }
            // After the reset, which would otherwise turn a new occupant male.
            record->setIsMale(male);
            record->setNickname(textOf(entry, "nick").c_str());
            record->setCMoney(int64Of(entry, "cmoney"));
            record->setLevel(intOf(entry, "level"));
            record->setItemAccessory(textOf(entry, "accessory").c_str());
            record->setIsMe(mine);
            record->setWillVisibleFlag(firstUpdateSeat_ ? PlayerData::kAppearAtOnce
                                                        : PlayerData::kAppearWithFade);
        }
        GameLayer* layer = GameLayer::gameLayer();
        if (layer && layer->getMyPos() >= 0 && firstUpdateSeat_) firstUpdateSeat_ = false;
    }
    queue(kSeatData, text);
}

void GameData::handleAccessoryRemoved(const std::string& text)
{
    if (runningSceneTag() == scene_tag::kLobby) return;
    Json::Value root;
    if (!parseAs(Json::arrayValue, text, root)) return;
    if (CodeUtility::getIntValueByJsonValue(element(root, 0)) == 1) {
        if (PlayerData* mine = mySeatRecord()) mine->setItemAccessory("");
        queue(kAccessoryRemoved, text);
        return;
    }
    engine::showMessageBox("裝備配件失敗 請稍後再試", "", LocalizedStringFromTable("確認", "commonString"));
}

void GameData::handlePlayerProfile(const std::string& text)
{
    Json::Value root;
    if (!parseAs(Json::objectValue, text, root)) return;
    const std::string userid = textOf(root, "userid");
    // Without an id the message matches the first empty seat, which is nobody.
    if (userid.empty()) return;
    PlayerData* record = nullptr;
    for (const auto& seat : seats_) {
        if (userid == seat->getAccount()) {
            record = seat.get();
            break;
        }
    }
    if (!record) return;
    const Json::Value& gameInfo = member(root, "game_info");
    if (gameInfo.isObject()) {
        record->setBestWin(int64Of(gameInfo, "best_win"));
        record->setAccumulateWin(intOf(gameInfo, "win"));
        record->setTodayRound(intOf(gameInfo, "today_round"));
        record->setTodayWin(int64Of(gameInfo, "today_win"));
    }
    record->setMaxCMoney(int64Of(root, "max_cmoney"));
    record->setAccumulateBonus(intOf(root, "bonus"));
    record->setItemAccessory(textOf(root, "accessory").c_str());
    record->setLevel(intOf(root, "level"));
    post(names::NotifyUpdatePlayerProfile);
}

// ---- Limits and money -----------------------------------------------------------

void GameData::handleBetLimit(const std::string& text)
{
    Json::Value root;
    if (!parseAs(Json::objectValue, text, root, engine::JsonMode::Strict)) return;
    limitBet_ = int64Of(root, "betlimit");
    simpleAlermLength_ = 2.0F;
    if (limitBet_ != 0) postText(names::NotifyGameSimpleAlert, textOf(root, "reason"));
    post(names::NotifyUpdateBackgroundMaxBet);
    post(names::NotifyUpdateUIBetChipImage);
}

void GameData::handleChipsSupplied(const std::string& text)
{
    supplyMoney_ = fieldInt64(text);
    post(names::NotifyOpenUIBetLayer, engine::BoxedBool::create(true));
    post(names::NotifyResetBetMoney);
    post(names::NotifyShowLobbyDialog, LobbyDialogParam::create(kChipsSuppliedDialog, text.c_str()));
}

void GameData::handleMoney(const Fields& fields)
{
    if (ProfileParam* profile = userProfile()) profile->setCMoney(fieldInt64(fields[0]));
    postText(names::NotifyRefreshMoney, fields[0]);
}

void GameData::handleBonusMoney(const Fields& fields)
{
    if (fields.size() < 2 || fields[0] != "1") return;
    const std::int64_t bonus = fieldInt64(fields[1]);
    if (bonus <= 0) return;
    if (ProfileParam* profile = userProfile()) profile->setCMoney(saturatingAdd(profile->getCMoney(), bonus));
    post(names::NotifyRefreshMoney);
}

// ---- Lists ------------------------------------------------------------------------

void GameData::handleAchievements(const std::string& text)
{
    Json::Value root;
    if (!parseAs(Json::arrayValue, CodeUtility::getURLDecodedString(text), root)) return;
    for (const Json::Value& entry : root) {
        if (!hasMembers(entry)) continue;
        GameAchieveParam* achievement = GameAchieveParam::create();
        achievement->setIcon(textOf(entry, "icon").c_str());
        achievement->setName(textOf(entry, "name_en").c_str());
        achievement->goGetImage();
        achieveMessages_->addObject(achievement);
        post(names::NotifyGameAchieveDone);
    }
}

void GameData::handleMoodList(const std::string& text)
{
    if (MotionData* motions = motionData()) motions->checkPlayerMotionParamArray(text.c_str());
    moodList_->removeAllObjects();
    for (int index = 0; index < kDefaultMoodCount; ++index) {
        ShopItemParam* mood = ShopItemParam::create();
        mood->setItemId(CodeUtility::stringWithFormat("mood%02d", index).c_str());
        moodList_->addObject(mood);
    }
    Json::Value root;
    if (!parseAs(Json::arrayValue, text, root) || root.empty()) return;
    for (const Json::Value& entry : root) {
        if (!entry.isObject()) continue;
        ShopItemParam* mood = ShopItemParam::create();
        mood->setItemId(textOf(entry, "itemid").c_str());
        mood->setDescription(textOf(entry, "description").c_str());
        mood->setExpire(intOf(entry, "expire"));
        moodList_->addObject(mood);
    }
    if (moodList_->count() > kDefaultMoodCount) post(names::NotifyGetMoodList);
}

void GameData::handleMotionList(const std::string& text)
{
    if (MotionData* motions = motionData()) motions->checkPlayerMotionParamArray(text.c_str());
    motionList_->removeAllObjects();
    Json::Value root;
    if (parseAs(Json::arrayValue, text, root) && !root.empty()) {
        for (const Json::Value& entry : root) {
            if (!entry.isObject()) continue;
            ShopItemParam* motion = ShopItemParam::create();
            motion->setCount(intOf(entry, "count"));
            motion->setItemId(textOf(entry, "itemid").c_str());
            motion->setDescription(textOf(entry, "description").c_str());
            motionList_->addObject(motion);
        }
    }
    post(names::NotifyGetMotionList);
}

void GameData::handleMotionCount(const std::string& text)
{
    Json::Value root;
    if (!parseAs(Json::arrayValue, text, root) || root.empty()) return;
    const std::string itemId = CodeUtility::getStringValueByJsonValue(element(root, 0));
    const int count = CodeUtility::getIntValueByJsonValue(element(root, 1));
    for (std::size_t index = 0; index < motionList_->count(); ++index) {
        auto* motion = motionList_->objectAtIndexAs<ShopItemParam>(index);
        if (!motion || itemId != motion->getItemId()) continue;
        if (count != 0) {
            motion->setCount(count);
        } else {
            motionList_->removeObjectAtIndex(index);
        }
        break;
    }
    post(names::NotifyGetMotionList);
}

// ---- Dialogs, friends and rewards ---------------------------------------------------

void GameData::handleAddFriendResult(const std::string& text)
{
    Json::Value root;
    if (!parseAs(Json::objectValue, text, root)) return;
    const Json::Value& result = member(root, "res");
    if (!result.isObject()) return;
    if (intOf(result, "success") == 1) {
        const std::string friendId = textOf(result, "target_userid");
        post(names::NotifyAddFriendSuccess,
             friendId.empty() ? nullptr : engine::BoxedString::create(friendId));
        return;
    }
    std::string message = textOf(result, "msg");
    if (message.empty()) message = LocalizedStringFromTable("加好友失敗，請稍候再試", "commonString");
    postText(names::NotifyGameSimpleAlert, message);
}

void GameData::handleLeaveNotice(const std::string& text)
{
    if (GameLayer* layer = GameLayer::gameLayer()) layer->setIsReplaceRoomFlag(true);
    // Any root will do: a text without "msg" still tells the user they must leave.
    Json::Value root;
    if (!parse(text, root)) return;
    const std::string message = CodeUtility::getURLDecodedString(textOf(root, "msg"));
    post(names::NotifyShowLobbyDialog, LobbyDialogParam::create(kLeaveNoticeDialog, message.c_str()));
}

void GameData::handleReward(const std::string& text)
{
    Json::Value root;
    if (!parseAs(Json::objectValue, text, root)) return;
    if (textOf(root, "show_type", "0") != "0") return;
    RewardLayerParam* reward = RewardLayerParam::create();
    reward->type = RewardLayerParam::kItem;
    reward->name = CodeUtility::getURLDecodedString(textOf(root, "name"));
    reward->value = textOf(root, "count", "1");
    reward->unit = CodeUtility::getURLDecodedString(textOf(root, "unit"));
    reward->delay = 1.5F;
    post(names::NotifyShowRewardLayerDelay, reward);
}

// ---- Side games -----------------------------------------------------------------------

void GameData::handleFreePlayEvent(const std::string& text)
{
    Json::Value root;
    if (!parseAs(Json::objectValue, text, root)) return;
    freePlay1_ = intOf(root, "FreePlay_1");
    slotPromote_ = intOf(root, "SlotPromote");
    const std::string end = textOf(root, "EventEndTime", "0");
    if (end == "-1") {
        post(names::NotifySlotFreeEvent);
        return;
    }
    engine::RefArray* times = engine::RefArray::create(3);
    times->addObject(engine::BoxedString::create(textOf(root, "SystemTime", "0")));
    times->addObject(engine::BoxedString::create(textOf(root, "EventStartTime", "0")));
    times->addObject(engine::BoxedString::create(end));
    post(names::NotifySlotFreeEvent, times);
}

void GameData::handleJackpot(const std::string& text)
{
    Json::Value root;
    if (!parseAs(Json::objectValue, text, root)) return;
    const std::string pool = textOf(root, "v");
    if (!pool.empty()) postText(names::NotifyJackpotPool, pool);
}

void GameData::handleSlotResult(const Fields& fields)
{
    if (fields.size() < 7) return;
    slotStop1_ = fields[1];
    slotStop2_ = fields[2];
    slotStop3_ = fields[3];
    slotWinMoney_ = fieldInt64(fields[4]);
    slotResultType_ = fieldInt(fields[5]);
    const char* name = fields[0] == "0"   ? names::NotifySlotCmd_FaTsai
                       : fields[0] == "1" ? names::NotifySlotCmd_Horse
                                          : nullptr;
    if (!name) return;
    engine::RefArray* result = engine::RefArray::create(6);
    for (std::size_t index = 1; index <= 6; ++index)
        result->addObject(engine::BoxedString::create(fields[index]));
    post(name, result);
}

void GameData::handleFreePlays(const std::string& text)
{
    Json::Value root;
    if (!parseAs(Json::objectValue, text, root)) return;
    freePlay1_ = intOf(root, "FreePlay_1");
    post(names::NotifyUpdateSlotFree);
}

void GameData::handleBetOff(const Fields& fields)
{
    if (fields[0] != "1") return;
    post(names::NotifyShowLobbyDialog,
         LobbyDialogParam::create(kBetOffDialog, LocalizedStringFromTable("1萬", "slotString")));
    post(names::NotifyBetOff);
}

void GameData::handleScratchCountdown(const Fields& fields)
{
    if (fields.size() < 2) return;
    scratchWaitSec_ = fields[0] == "-1" ? -1 : fieldInt(fields[1]);
    postText(names::NotifyScratchBtnCountDown, CodeUtility::stringWithFormat("%d", scratchWaitSec_));
}

void GameData::handleScratchCard(const Fields& fields)
{
    if (fields.size() < 5) return;
    scratchWinMoney_ = fieldInt64(fields[1]);
    scratchFakeMoney1_ = fieldInt64(fields[2]);
    scratchFakeMoney2_ = fieldInt64(fields[3]);
    scratchFakeMoney3_ = fieldInt64(fields[4]);
    post(names::NotifyShowScratchLayer);
}
