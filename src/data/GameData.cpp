/*
 * Turns keyed server messages into table state, dialogs and notifications. Each message enters
 * through processKeyValue, where dataQueue_ may hold it back for a later replay through the same
 * method. Otherwise the key's rule says what the message needs, which handler runs and whether the
 * message then joins messageQueue_. The handlers share the seat records, limits and lists of this
 * object, store their values before posting, and answer whether they accepted the message. The
 * target is told of each queued message, and popQueuedMessage hands them out oldest first.
 */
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
#include "data/GameDataProtocol.h"
#include "data/GameItemParam.h"
#include "data/LobbyDialogParam.h"
#include "data/MotionData.h"
#include "data/PlayerData.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/RewardLayerParam.h"
#include "data/ShopItemParam.h"
#include "data/TableMessage.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/json/JsonParse.h"
#include "engine/node/Scene.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/services/MessageBox.h"
#include "table/GameLayer.h"
#include "toolkit/JsonValueUtility.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/TextUtility.h"

#include <limits>
#include <utility>
#include <vector>

namespace {

namespace names = notification_names;

using Fields = std::vector<std::string>;

// The keys whose steps here tell them apart from their neighbours or from the background.
constexpr SocketKey kGiftWearable = 58;
constexpr SocketKey kTurn = 82;

// Dialog kinds the table asks the lobby dialog layer for.
constexpr LobbyDialogType kBetOffDialog = 8;
// Refusals the command engine shows at a table; raised here when no table layer would play them.
constexpr LobbyDialogType kTableMinimumDialog = 21;
constexpr LobbyDialogType kNoTableAffordableDialog = 22;
constexpr LobbyDialogType kChipsSuppliedDialog = 23;
constexpr LobbyDialogType kSitFailedDialog = 24;
constexpr LobbyDialogType kLeaveNoticeDialog = 25;

/// Mood lists always start with these emoticon sets ("mood00" to "mood04").
constexpr int kDefaultMoodCount = 5;

void post(const char* name, engine::RefCounted* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

void postText(const char* name, const std::string& text)
{
    post(name, engine::BoxedString::create(text));
}

// Null without a registry or without profile data, so callers test the result before they use it.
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
    // Wrapping the text in a Json::Value sends plain fields through the same number conversion as
    // JSON members, so both kinds of message read numbers alike.
    return JsonValueUtility::getLongIntValueByJsonValue(Json::Value(field));
}

/// The same clamped to the 32-bit range, so a huge seat number stays out of
/// range instead of wrapping into a seat.
int fieldInt(const std::string& field)
{
    const std::int64_t n = fieldInt64(field);
    // Clamping comes before the cast. The field "4294967296" becomes 2147483647 here, whereas a
    // bare cast would keep the low 32 bits and give 0, which is a seat.
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(n);
}

using json_walk::element;
using json_walk::hasMembers;
using json_walk::member;

/// A member as text; `fallback` when it is missing.
std::string textOf(const Json::Value& object, const char* key, const char* fallback = "")
{
    // The fallback covers a missing member or a root that is not an object. A member that is
    // present goes through the converter whatever it holds, so an empty text does not turn into
    // the fallback.
    if (!object.isObject() || !object.isMember(key)) return fallback;
    return JsonValueUtility::getStringValueByJsonValue(member(object, key));
}

int intOf(const Json::Value& object, const char* key)
{
    return JsonValueUtility::getIntValueByJsonValue(member(object, key));
}

std::int64_t int64Of(const Json::Value& object, const char* key)
{
    return JsonValueUtility::getLongIntValueByJsonValue(member(object, key));
}

/// A seat number from JSON, read with the whole 64-bit range so that no huge
/// number collapses into seat 0.
std::int64_t seatOf(const Json::Value& value)
{
    return JsonValueUtility::getLongIntValueByJsonValue(value);
}

/// `a + b` held at the ends of the 64-bit range.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // Signed overflow is undefined in C++, so the builtin detects it instead. A sum can only
    // overflow when both operands have the same sign, so the sign of b alone picks the end: the
    // largest value plus 1 stays the largest value.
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
    // The type is looked at only after a successful parse, because a failed one may leave root in
    // any state.
    return parse(text, root, mode) && root.type() == type;
}

/// Whether a message has what its key's row needs before the step runs.
bool meetsNeeds(const KeyNeeds& needs, const TableMessage& message)
{
    // Each need is tested only when the rule asks for it. Without a running scene the tag compared
    // here is kInvalidNodeTag, so a message that needs the table scene is dropped.
    if (needs.scene == SceneNeed::TableScene && runningSceneTag() != scene_tag::kGame) return false;
    if (needs.scene == SceneNeed::NotLobby && runningSceneTag() == scene_tag::kLobby) return false;
    if (needs.tableLayer && !GameLayer::gameLayer()) return false;
    // Every text has one field, so only a need of more is worth the split.
    return needs.fields <= 1 || message.fields().size() >= needs.fields;
}

} // namespace

GameData::GameData()
    : achieveMessages_(engine::RefPtr<engine::RefArray>::adopt(new engine::RefArray())),
      motionList_(engine::RefPtr<engine::RefArray>::adopt(new engine::RefArray())),
      moodList_(engine::RefPtr<engine::RefArray>::adopt(new engine::RefArray())),
      dataQueue_(MvDataQueue::create(this, &GameData::processKeyValue))
{
    // Every seat gets its record once, here. Later code resets a record instead of replacing it,
    // so the loops over seats_ use the pointers without a null test.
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

// Returns 1 when a message was taken and 0 when the queue was empty, in which case out is left
// untouched. A null out drops the oldest message.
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
    // Emptying the queue also resets every seat record. Call this only when the whole table starts
    // over, not just to discard pending messages.
    cleanPlayerDataArray();
}

void GameData::queue(SocketKey key, const std::string& text)
{
    addNewQueueElement(key, text.c_str());
    // The message is stored before the target hears of it, so a target that pops during the call
    // finds it. Without a target it simply waits in the queue.
    if (target_) target_->notifyNewMessage(nullptr);
}

// ---- Seats and lists ----------------------------------------------------------

PlayerData* GameData::getPlayerDataByPos(int seat) const
{
    // The range test must come before the cast, since a negative seat would become a huge index.
    // Callers get null for a number that is not a player seat.
    return isPlayerSeat(seat) ? seats_[static_cast<std::size_t>(seat)].get() : nullptr;
}

int GameData::getPlayerDataArrayCount() const
{
    int occupied = 0;
    for (const auto& seat : seats_) {
        // An empty account marks a free seat; the record itself exists either way, so counting
        // records would give the table size instead.
        if (seat->getAccount()[0] != '\0') ++occupied;
    }
    return occupied;
}

void GameData::cleanPlayerDataArray()
{
    for (const auto& seat : seats_)
        seat->resetData();
}

// Null both without a table layer and when the user's position is not a player seat, so one test
// in the caller covers both cases.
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
    // A replayed message takes this same path, so its needs are judged by the scene at replay time
    // and not by the one in which it arrived. A key without a rule is ignored.
    const KeyRule* rule = GameDataProtocol::ruleFor(key);
    if (!rule) return;
    const std::string text = rawText ? rawText : "";
    const TableMessage message(key, text);
    // A message that misses a need is dropped whole: its step does not run and it is not queued.
    // Several steps index their fields without a size check and count on the field number in their
    // rule, so raise that number when a step starts to read a further field.
    if (!meetsNeeds(rule->needs, message)) return;
    // Read before the step, so that the step and the queueing agree on who will play the message.
    const bool targeted = target_ != nullptr;
    // A rule without a step counts as accepted, so WhenAccepted queues its message. WhileTargeted
    // ignores the step's answer: a refused message is still queued if a target was set before the
    // step ran.
    const bool accepted = rule->step == nullptr || (this->*rule->step)(message);
    if (rule->queueing == Queueing::Always || (rule->queueing == Queueing::WhenAccepted && accepted) ||
        (rule->queueing == Queueing::WhileTargeted && targeted))
        queue(key, text);
}

void GameData::noticeTurnInBackground(const std::string& text)
{
    GameLayer* layer = GameLayer::gameLayer();
    if (!layer) return;
    // The first space-separated field is the seat whose turn it is. With "3 ..." the user is
    // notified only while holding seat 3. The message itself stays in dataQueue_, so this has no
    // effect on the table state.
    const int seat = fieldInt(TextUtility::splitString(text, ' ').front());
    // Only the seat the user holds now: after a stand-up it belongs to someone else.
    if (!isPlayerSeat(seat) || !layer->isMySeat(seat)) return;
    NativeInterface::addLocalPushNotify(0, LocalizedStringFromTable("好牌在手，等你下注唷！", "gameString"),
                                        "30035", nullptr, nullptr, "Music/Effect/yourturn.mp3");
}

// ---- Gifts and items ----------------------------------------------------------

bool GameData::handleGift(const TableMessage& message)
{
    GameLayer* layer = GameLayer::gameLayer();
    if (!layer) return false;
    const Fields& fields = message.fields();
    const std::int64_t giver = fieldInt64(fields[0]);
    // The dealer may give but not receive, unless isPlayerSeat accepts that seat below. Checking
    // the 64-bit value here also makes the later cast of giver to int lossless.
    if (giver < 0 || giver > kDealerSeat) return false;
    Json::Value receivers;
    if (!parseAs(Json::arrayValue, fields[1], receivers)) return false;
    const std::string& icon = fields[2];
    const bool wearable = message.key() == kGiftWearable;
    // Read once: observers of the posts below may tear the table down.
    const int mySeat = layer->getMyPos();

    // An entry that is not a player seat is skipped without spoiling the others. With the user in
    // seat 2, giver 2 and receivers [2,5], entry 2 follows the wearing branch and entry 5 becomes
    // an item with num 2 and num2 5.
    for (const Json::Value& entry : receivers) {
        const std::int64_t receiver = seatOf(entry);
        if (!isPlayerSeat(receiver)) continue;
        if (giver == mySeat && receiver == mySeat) {
            // A gift from the user to the user: only a wearable item is worn.
            if (!wearable) continue;
            // The seat record and the profile both hold the accessory, so they are updated
            // together; either one may be absent. The notification follows so that its observers
            // see the new value.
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
        // The picture is requested before the item is announced, so observers receive an item
        // whose fetch has already been started.
        item->goGetImage();
        post(names::NotifyGetGiftItem, item);
    }
    return true;
}

bool GameData::handleEventItems(const TableMessage& message)
{
    GameLayer* layer = GameLayer::gameLayer();
    if (!layer) return false;
    const int mySeat = layer->getMyPos();
    // Event items are handled only while the user has a position at the table; a negative one
    // refuses the message before it is parsed.
    if (mySeat < 0 || mySeat > kDealerSeat) return false;
    Json::Value root;
    if (!parseAs(Json::arrayValue, message.text(), root)) return false;
    // The position in the array is the seat number, so entry 3 belongs to seat 3. Entries from
    // kSeatCount onward are not read.
    for (Json::ArrayIndex index = 0; index < kSeatCount; ++index) {
        const Json::Value& entry = element(root, index);
        if (!entry.isObject()) continue;
        const std::string serial = textOf(entry, "serial");
        // An empty serial and the text "0" both mean that this seat has no item.
        if (serial.empty() || serial == "0") continue;
        GameItemParam* item = GameItemParam::create();
        item->setIcon(serial.c_str());
        // The two numbers have other roles than in handleGift: here num2 is the amount and num the
        // seat, there num2 is the receiver and num the giver. Observers have to tell them apart by
        // the notification.
        item->setNum2(intOf(entry, "number"));
        item->setNum(static_cast<int>(index));
        item->goGetImage();
        post(names::NotifyGetEventItem, item);
    }
    return true;
}

// ---- Table entry and seats ------------------------------------------------------

bool GameData::handleTableEntered(const TableMessage& message)
{
    // Sent before the text is parsed, so the request goes out even when the entry message turns
    // out to be unreadable.
    DataProcess::sendString("!EXTRA");
    Json::Value root;
    const bool parsed = parseAs(Json::objectValue, message.text(), root);
    if (parsed) {
        gameRoomTypeId_ = intOf(root, "NO");
        const Json::Value& room = member(root, "roomparam");
        // A room object without members leaves the limits, name and chip values of the previous
        // table in place.
        if (hasMembers(room)) {
            maxBetIn_ = int64Of(room, "bet_max");
            minBetIn_ = int64Of(room, "bet_min");
            minEnterIn_ = int64Of(room, "enter_min");
            maxEnterIn_ = int64Of(room, "enter_max");
            gameRoomTypeName_ = textOf(room, "name");
            isVip_ = intOf(room, "vip") == 1;
            const Json::Value& chips = member(room, "chips");
            // Maps chips[0], chips[1] and chips[2] to the small, middle and large bet. A shorter
            // list such as [100,500] sets the first two and leaves largeBetMoney_ at its former
            // value.
            std::int64_t* const chipValues[] = {&smallBetMoney_, &middleBetMoney_, &largeBetMoney_};
            for (Json::ArrayIndex index = 0; index < 3; ++index) {
                if (chips.isArray() && index < chips.size())
                    *chipValues[index] = JsonValueUtility::getLongIntValueByJsonValue(chips[index]);
            }
        }
    }
    // Whatever the text: the table starts afresh, and its entry becomes the only queued message.
    cleanMessageQueue();
    removeAllAchieveMsg();
    post(names::NotifyToGame);
    // The clean-up and the scene change happen either way; the result only tells processKeyValue
    // whether the text was readable, which matters to a WhenAccepted rule.
    return parsed;
}

bool GameData::handleSeatData(const TableMessage& message)
{
    Json::Value root;
    if (!parseAs(Json::arrayValue, message.text(), root)) return false;
    // Cleared after the parse check, so an unreadable message keeps the former answer. The loop
    // sets it again when one of the listed occupants is the user.
    haveMe_ = false;
    const ProfileParam* profile = userProfile();
    const std::string myAccount = profile ? profile->getAccount() : "";
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const Json::Value& entry = element(root, static_cast<Json::ArrayIndex>(seat));
        // A null entry means no news for the seat, while an entry with an empty userid empties it.
        // So [null,{"userid":""}] leaves seat 0 alone and resets seat 1.
        if (entry.isNull()) continue;
        const std::string userid = textOf(entry, "userid");
        PlayerData* record = seats_[static_cast<std::size_t>(seat)].get();
        // Anything but "f" counts as male, including a missing gender.
        const bool male = textOf(entry, "gender") != "f";
        if (userid.empty()) {
            record->resetData();
            record->setWillVisibleFlag(PlayerData::kEmpty);
            continue;
        }
        // Only an occupied seat can be the user's, even while the profile has no account.
        const bool mine = userid == myAccount;
        if (mine) haveMe_ = true;
        // The reset runs only when the occupant changes. For the same occupant, values filled in
        // by handlePlayerProfile, such as the best win, survive a seat update, and so does the
        // photo, which is set in this branch alone.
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
        // Seats shown by the first update appear at once and later ones fade in. The flag is read
        // for each seat and changed only after the loop, so one message treats all its seats
        // alike.
        record->setWillVisibleFlag(firstUpdateSeat_ ? PlayerData::kAppearAtOnce
                                                    : PlayerData::kAppearWithFade);
    }
    GameLayer* layer = GameLayer::gameLayer();
    // The first-update state lasts until a table layer exists and the user has a position. Updates
    // that come earlier still make their occupants appear at once.
    if (layer && layer->getMyPos() >= 0 && firstUpdateSeat_) firstUpdateSeat_ = false;
    return true;
}

bool GameData::handleAccessoryWorn(const TableMessage& message)
{
    // The whole text is the accessory's id. Without a seat of the user's own there is nothing to
    // change, but the message still counts as accepted.
    if (PlayerData* mine = mySeatRecord()) mine->setItemAccessory(message.text().c_str());
    return true;
}

bool GameData::handleAccessoryRemoved(const TableMessage& message)
{
    Json::Value root;
    if (!parseAs(Json::arrayValue, message.text(), root)) return false;
    // A first element of 1 confirms the removal, as in [1]. Any other value shows the failure box
    // and refuses the message, while a text that is not an array is refused silently.
    if (JsonValueUtility::getIntValueByJsonValue(element(root, 0)) == 1) {
        if (PlayerData* mine = mySeatRecord()) mine->setItemAccessory("");
        return true;
    }
    engine::showMessageBox("裝備配件失敗 請稍後再試", "", LocalizedStringFromTable("確認", "commonString"));
    return false;
}

// A join refused in the lobby (after "quickJoinP") comes as one of the table's refusals. At a table the
// command engine plays them in turn; in the lobby no table layer ever would, and the player would only
// meet the loading view's time-out, so the dialog comes at once.

bool GameData::handleNoTableAffordable(const TableMessage& /*message*/)
{
    // With a target set the dialog is left to whoever plays the queued message; raising it here as
    // well would show it twice.
    if (!target_) post(names::NotifyShowLobbyDialog, LobbyDialogParam::create(kNoTableAffordableDialog, ""));
    return true;
}

bool GameData::handleTableMinimumNotMet(const TableMessage& message)
{
    if (!target_)
        post(names::NotifyShowLobbyDialog,
             LobbyDialogParam::create(kTableMinimumDialog, message.text().c_str()));
    return true;
}

// Raised at once with or without a table; queued only for a table layer.
bool GameData::handleSitFailed(const TableMessage& /*message*/)
{
    post(names::NotifyShowLobbyDialog, LobbyDialogParam::create(kSitFailedDialog, ""));
    return true;
}

bool GameData::handlePlayerProfile(const TableMessage& message)
{
    Json::Value root;
    if (!parseAs(Json::objectValue, message.text(), root)) return false;
    const std::string userid = textOf(root, "userid");
    // Without an id the message matches the first empty seat, which is nobody.
    if (userid.empty()) return false;
    PlayerData* record = nullptr;
    for (const auto& seat : seats_) {
        if (userid == seat->getAccount()) {
            record = seat.get();
            break;
        }
    }
    // The player may have left the seat before the answer came, so an unknown id changes nothing
    // and posts nothing.
    if (!record) return false;
    const Json::Value& gameInfo = member(root, "game_info");
    // These four statistics keep their values when game_info is missing. The members read from the
    // root below are written in every case.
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
    return true;
}

// ---- Limits and money -----------------------------------------------------------

bool GameData::handleBetLimit(const TableMessage& message)
{
    Json::Value root;
    // The strict reader takes an object or an array for its root; an array
    // carries no limit, so it clears it and still refreshes the bet panel.
    if (!parse(message.text(), root, engine::JsonMode::Strict)) return false;
    // Zero means that no limit applies. {"betlimit":5000,"reason":"x"} stores 5000 and alerts "x";
    // {"betlimit":0} stores 0 and shows no alert. Both refresh the bet panel afterwards, when the
    // new limit can already be read.
    limitBet_ = int64Of(root, "betlimit");
    // Set ahead of the alert, so that an observer reading it during the post finds the value meant
    // for this alert.
    simpleAlermLength_ = 2.0F;
    if (limitBet_ != 0) postText(names::NotifyGameSimpleAlert, textOf(root, "reason"));
    post(names::NotifyUpdateBackgroundMaxBet);
    post(names::NotifyUpdateUIBetChipImage);
    return true;
}

bool GameData::handleChipsSupplied(const TableMessage& message)
{
    const std::string& text = message.text();
    // Stored before the three posts, so their observers can read the new amount. The dialog gets
    // the raw text and not the parsed number.
    supplyMoney_ = fieldInt64(text);
    post(names::NotifyOpenUIBetLayer, engine::BoxedBool::create(true));
    post(names::NotifyResetBetMoney);
    post(names::NotifyShowLobbyDialog, LobbyDialogParam::create(kChipsSuppliedDialog, text.c_str()));
    return true;
}

bool GameData::handleMoney(const TableMessage& message)
{
    // Even an empty text has one field, so index 0 exists without a check. The number replaces the
    // balance in the profile, while the notification carries the field's original text.
    const std::string& money = message.fields()[0];
    if (ProfileParam* profile = userProfile()) profile->setCMoney(fieldInt64(money));
    postText(names::NotifyRefreshMoney, money);
    return true;
}

bool GameData::handleBonusMoney(const TableMessage& message)
{
    const Fields& fields = message.fields();
    // The first field must be "1" for the bonus to count. Fields "1" and "500" raise a balance of
    // 2000 to 2500.
    if (fields.size() < 2 || fields[0] != "1") return false;
    const std::int64_t bonus = fieldInt64(fields[1]);
    // Zero and negative amounts are refused, so this message can only raise the balance.
    if (bonus <= 0) return false;
    if (ProfileParam* profile = userProfile()) profile->setCMoney(saturatingAdd(profile->getCMoney(), bonus));
    // Posted without a text, unlike in handleMoney, so observers of this notification must accept
    // a null object.
    post(names::NotifyRefreshMoney);
    return true;
}

// ---- Lists ------------------------------------------------------------------------

bool GameData::handleAchievements(const TableMessage& message)
{
    Json::Value root;
    // The URL encoding covers the whole text and not single members, so it has to be removed
    // before the JSON can be parsed.
    if (!parseAs(Json::arrayValue, TextUtility::getURLDecodedString(message.text()), root)) return false;
    for (const Json::Value& entry : root) {
        if (!hasMembers(entry)) continue;
        GameAchieveParam* achievement = GameAchieveParam::create();
        achievement->setIcon(textOf(entry, "icon").c_str());
        achievement->setName(textOf(entry, "name_en").c_str());
        achievement->goGetImage();
        achieveMessages_->addObject(achievement);
        // Posted once per entry, after the entry has joined the list, so three achievements give
        // three posts and an observer can already fetch the new one by index. Entries add to those
        // of earlier messages until the list is emptied.
        post(names::NotifyGameAchieveDone);
    }
    return true;
}

bool GameData::handleMoodList(const TableMessage& message)
{
    const std::string& text = message.text();
    if (MotionData* motions = motionData()) motions->checkPlayerMotionParamArray(text.c_str());
    moodList_->removeAllObjects();
    // The default moods go in before the text is parsed, so an unreadable or empty list still
    // leaves them available. Index 3 gives the id "mood03".
    for (int index = 0; index < kDefaultMoodCount; ++index) {
        ShopItemParam* mood = ShopItemParam::create();
        mood->setItemId(TextUtility::stringWithFormat("mood%02d", index).c_str());
        moodList_->addObject(mood);
    }
    Json::Value root;
    if (!parseAs(Json::arrayValue, text, root) || root.empty()) return false;
    for (const Json::Value& entry : root) {
        if (!entry.isObject()) continue;
        ShopItemParam* mood = ShopItemParam::create();
        mood->setItemId(textOf(entry, "itemid").c_str());
        mood->setDescription(textOf(entry, "description").c_str());
        mood->setExpire(intOf(entry, "expire"));
        moodList_->addObject(mood);
    }
    // Announced only when the message added something beyond the defaults. An array holding no
    // objects, such as [1,2], is accepted but posts nothing.
    if (moodList_->count() > kDefaultMoodCount) post(names::NotifyGetMoodList);
    return true;
}

bool GameData::handleMotionList(const TableMessage& message)
{
    const std::string& text = message.text();
    if (MotionData* motions = motionData()) motions->checkPlayerMotionParamArray(text.c_str());
    motionList_->removeAllObjects();
    Json::Value root;
    // Unlike the moods, motions have no defaults: an unreadable or empty text leaves the list
    // empty. The notification below goes out all the same, so observers can clear what they show,
    // and only the result reports the difference.
    const bool listed = parseAs(Json::arrayValue, text, root) && !root.empty();
    if (listed) {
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
    return listed;
}

bool GameData::handleMotionCount(const TableMessage& message)
{
    Json::Value root;
    if (!parseAs(Json::arrayValue, message.text(), root) || root.empty()) return false;
    // The message is an array of item id and new count. ["wave",3] sets the count of "wave" to 3,
    // and ["wave",0] takes it off the list.
    const std::string itemId = JsonValueUtility::getStringValueByJsonValue(element(root, 0));
    const int count = JsonValueUtility::getIntValueByJsonValue(element(root, 1));
    for (std::size_t index = 0; index < motionList_->count(); ++index) {
        auto* motion = motionList_->objectAtIndexAs<ShopItemParam>(index);
        if (!motion || itemId != motion->getItemId()) continue;
        if (count != 0) {
            motion->setCount(count);
        } else {
            // Removing shifts the later entries down and may free motion; the break below ends the
            // loop before either the index or the pointer is used again.
            motionList_->removeObjectAtIndex(index);
        }
        break;
    }
    // Sent even when no motion matched the id, so observers may be asked to refresh an unchanged
    // list.
    post(names::NotifyGetMotionList);
    return true;
}

// ---- Dialogs, friends and rewards ---------------------------------------------------

bool GameData::handleTableTip(const TableMessage& message)
{
    if (message.text().empty()) return false;
    postText(names::NotifySendTips, message.text());
    return true;
}

bool GameData::handleAddFriendResult(const TableMessage& message)
{
    Json::Value root;
    if (!parseAs(Json::objectValue, message.text(), root)) return false;
    const Json::Value& result = member(root, "res");
    if (!result.isObject()) return false;
    // Both outcomes are accepted, because a refusal by the server is also a valid answer. Only a
    // text without a "res" object is turned down.
    if (intOf(result, "success") == 1) {
        const std::string friendId = textOf(result, "target_userid");
        // Success without a target_userid is announced with a null object, so observers cannot
        // rely on getting an id.
        post(names::NotifyAddFriendSuccess,
             friendId.empty() ? nullptr : engine::BoxedString::create(friendId));
        return true;
    }
    std::string text = textOf(result, "msg");
    if (text.empty()) text = LocalizedStringFromTable("加好友失敗，請稍候再試", "commonString");
    postText(names::NotifyGameSimpleAlert, text);
    return true;
}

bool GameData::handleLeaveNotice(const TableMessage& message)
{
    // Set before the text is parsed, so the layer learns of the room change even when the notice
    // cannot be read and no dialog appears.
    if (GameLayer* layer = GameLayer::gameLayer()) layer->setIsReplaceRoomFlag(true);
    // Any root will do: a text without "msg" still tells the user they must leave.
    Json::Value root;
    if (!parse(message.text(), root)) return false;
    const std::string notice = TextUtility::getURLDecodedString(textOf(root, "msg"));
    post(names::NotifyShowLobbyDialog, LobbyDialogParam::create(kLeaveNoticeDialog, notice.c_str()));
    return true;
}

bool GameData::handleReward(const TableMessage& message)
{
    Json::Value root;
    if (!parseAs(Json::objectValue, message.text(), root)) return false;
    // A missing show_type reads as "0" and is accepted; any other type is refused before a reward
    // is built.
    if (textOf(root, "show_type", "0") != "0") return false;
    RewardLayerParam* reward = RewardLayerParam::create();
    reward->type = RewardLayerParam::kItem;
    reward->name = TextUtility::getURLDecodedString(textOf(root, "name"));
    // Kept as text, and a reward that names no count stands for one.
    reward->value = textOf(root, "count", "1");
    reward->unit = TextUtility::getURLDecodedString(textOf(root, "unit"));
    reward->delay = 1.5F;
    post(names::NotifyShowRewardLayerDelay, reward);
    return true;
}

// ---- Side games -----------------------------------------------------------------------

bool GameData::handleFreePlayEvent(const TableMessage& message)
{
    Json::Value root;
    if (!parseAs(Json::objectValue, message.text(), root)) return false;
    // Both values are stored before the end time is examined, so they are up to date in either
    // kind of post below.
    freePlay1_ = intOf(root, "FreePlay_1");
    slotPromote_ = intOf(root, "SlotPromote");
    const std::string end = textOf(root, "EventEndTime", "0");
    // An end time of "-1" posts the event with no times at all. A missing one reads as "0" and
    // goes on to the array, so observers must handle both a null object and a list.
    if (end == "-1") {
        post(names::NotifySlotFreeEvent);
        return true;
    }
    // The order is fixed: system time, start time, end time. Observers that read by index depend
    // on it, and a missing time still fills its place with "0".
    engine::RefArray* times = engine::RefArray::create(3);
    times->addObject(engine::BoxedString::create(textOf(root, "SystemTime", "0")));
    times->addObject(engine::BoxedString::create(textOf(root, "EventStartTime", "0")));
    times->addObject(engine::BoxedString::create(end));
    post(names::NotifySlotFreeEvent, times);
    return true;
}

bool GameData::handleJackpot(const TableMessage& message)
{
    Json::Value root;
    if (!parseAs(Json::objectValue, message.text(), root)) return false;
    const std::string pool = textOf(root, "v");
    // An empty or missing pool is refused, so the value shown before stays; the amount itself is
    // passed on as text without a number check.
    if (pool.empty()) return false;
    postText(names::NotifyJackpotPool, pool);
    return true;
}

bool GameData::handleSlotResult(const TableMessage& message)
{
    const Fields& fields = message.fields();
    // Fields up to index 6 are read here without a size check, so this key's rule has to require
    // seven. The results are stored before the game is chosen, so an unknown game number still
    // updates them but posts nothing.
    slotStop1_ = fields[1];
    slotStop2_ = fields[2];
    slotStop3_ = fields[3];
    slotWinMoney_ = fieldInt64(fields[4]);
    slotResultType_ = fieldInt(fields[5]);
    const char* name = fields[0] == "0"   ? names::NotifySlotCmd_FaTsai
                       : fields[0] == "1" ? names::NotifySlotCmd_Horse
                                          : nullptr;
    if (!name) return true;
    engine::RefArray* result = engine::RefArray::create(6);
    // The game number in field 0 is left out, which shifts everything by one: the win amount is
    // field 4 of the message but index 3 of the posted array.
    for (std::size_t index = 1; index <= 6; ++index)
        result->addObject(engine::BoxedString::create(fields[index]));
    post(name, result);
    return true;
}

bool GameData::handleFreePlays(const TableMessage& message)
{
    Json::Value root;
    if (!parseAs(Json::objectValue, message.text(), root)) return false;
    // The same counter that handleFreePlayEvent fills; here it is refreshed alone, with no change
    // to the promotion value or the event times.
    freePlay1_ = intOf(root, "FreePlay_1");
    post(names::NotifyUpdateSlotFree);
    return true;
}

bool GameData::handleBetOff(const TableMessage& message)
{
    // Any first field other than "1" is refused before the dialog and the bet-off notification are
    // raised.
    if (message.fields()[0] != "1") return false;
    post(names::NotifyShowLobbyDialog,
         LobbyDialogParam::create(kBetOffDialog, LocalizedStringFromTable("1萬", "slotString")));
    post(names::NotifyBetOff);
    return true;
}

bool GameData::handleScratchCountdown(const TableMessage& message)
{
    const Fields& fields = message.fields();
    // A first field of "-1" overrides the second: "-1" and "30" give -1, while "0" and "30" give
    // 30. The stored number is then posted as text.
    scratchWaitSec_ = fields[0] == "-1" ? -1 : fieldInt(fields[1]);
    postText(names::NotifyScratchBtnCountDown, TextUtility::stringWithFormat("%d", scratchWaitSec_));
    return true;
}

bool GameData::handleScratchReady(const TableMessage& /*message*/)
{
    post(names::NotifyScratchIsReady);
    return true;
}

bool GameData::handleServerError(const TableMessage& /*message*/)
{
    engine::showMessageBox(LocalizedStringFromTable("伺服器發生錯誤 請稍候再試。", "commonString"), "",
                           LocalizedStringFromTable("確認", "commonString"));
    return true;
}

bool GameData::handleScratchCard(const TableMessage& message)
{
    const Fields& fields = message.fields();
    // Field 0 is not used, and the rule must require five fields for index 4 to exist. All four
    // amounts are stored before the post, which carries none of them, so the scratch layer has to
    // read them from this object.
    scratchWinMoney_ = fieldInt64(fields[1]);
    scratchFakeMoney1_ = fieldInt64(fields[2]);
    scratchFakeMoney2_ = fieldInt64(fields[3]);
    scratchFakeMoney3_ = fieldInt64(fields[4]);
    post(names::NotifyShowScratchLayer);
    return true;
}
