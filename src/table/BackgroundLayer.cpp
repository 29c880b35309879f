/*
 * Builds the table's backdrop and keeps its maximum bet and shoe counter current. init() adds the
 * felt and decorations first, then the labels and the connection indicator, so that the later ones
 * draw on top. It subscribes to the two notifications last, once the labels they write to have
 * been created. Each handler reads the game data afresh and does nothing when its label is
 * missing; the minimum bet is read only while building.
 */
#include "table/BackgroundLayer.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "table/AntennaLayer.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/MoneyUtility.h"
#include "toolkit/QnScale9Sprite.h"
#include "toolkit/TextUtility.h"

namespace {

constexpr std::size_t kBackgroundBatchCapacity = 10;
constexpr double kBackgroundTitleSize = 10;
constexpr double kBackgroundCounterSize = 9;
/// The bet range's row, above half the bonus height.
constexpr double kBackgroundBetRowY = 276;

// Null while there is no data modal; the callers then show 0 in place of the missing figures.
const GameData* backgroundGameData()
{
    return GameGlobal::dataModal ? GameGlobal::dataModal->gameData() : nullptr;
}

engine::Label* backgroundLabel(const std::string& text, double size)
{
    return engine::Label::create(text, TextUtility::getDefaultFontname(true), size);
}

} // namespace

BackgroundLayer* BackgroundLayer::create()
{
    auto* layer = engine::makeAutoreleased<BackgroundLayer>();
    return layer->init() ? layer : nullptr;
}

std::int64_t BackgroundLayer::shownMaximum(std::int64_t limit, std::int64_t tableMaximum)
{
    // With a table maximum of 5000, a limit of 0 shows 5000, a limit of 2000 shows 2000 and a
    // limit of 9000 shows 5000.
    return limit == 0 || tableMaximum < limit ? tableMaximum : limit;
}

bool BackgroundLayer::init()
{
    if (!engine::LayerColor::init()) return false;
    setCascadeOpacityEnabled(true);
    // The builders below place their nodes from these copies, so both must be set before the first
    // of them runs.
    bonusWidth_ = LayoutUtility::nScreen_Bonus_Width;
    bonusHeight_ = LayoutUtility::nScreen_Bonus_Height;
    addDecorations();
    addBetRange();
    addShoeCounter();
    if ((antenna_ = AntennaLayer::create())) addChild(antenna_);

    leftCards_ = engine::ObserverRegistration(this, notification_names::NotifyLeftCardString,
                                              [this](engine::RefCounted* object) {
                                                  // A null object or one of another type fails the
                                                  // cast and leaves the counter as it was.
                                                  if (auto* text = dynamic_cast<engine::BoxedString*>(object))
                                                      notifyLeftCardString(text->getValue().c_str());
                                              });
    // The notification's object is ignored: the handler takes the limit and the maximum from the
    // game data, so the sender must have updated that first.
    maxBet_ = engine::ObserverRegistration(this, notification_names::NotifyUpdateBackgroundMaxBet,
                                           [this](engine::RefCounted*) { notifyUpdateMaxBet(); });
    return true;
}

void BackgroundLayer::addDecorations()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* felt = engine::Sprite::create("background/table_basic.png")) {
        felt->setPosition({visible.width / 2.0, visible.height / 2.0});
        addChild(felt);
    }
    batch_ = engine::SpriteBatchNode::create("game/game.png", kBackgroundBatchCapacity);
    // Without the batch the felt still shows, but all four decorations are left out.
    if (!batch_) return;
    addChild(batch_);
    const double bh = bonusHeight_ / 2.0;
    struct Decoration {
        const char* frame;
        engine::Point at;
    };
    // The shoe takes the whole bonus width, so that it keeps to the right edge.
    const Decoration decorations[] = {
        {"game_box_recycle.png", {23.7, bh + 237.4}},
        {"game_box_delling.png", {bonusWidth_ + 415.4, bh + 240.9}},
        {"game_chips_box.png", {visible.width / 2.0, bh + 273.8}},
        {"game_table_logo.png", {visible.width / 2.0, bh + 199.6}},
    };
    for (const Decoration& decoration : decorations) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(decoration.frame);
        if (!sprite) continue;
        sprite->setPosition(decoration.at);
        batch_->addChild(sprite);
    }
}

void BackgroundLayer::addBetRange()
{
    const double bw = bonusWidth_ / 2.0;
    const double bh = bonusHeight_ / 2.0;
    // The value field points at the member that receives the label, so one loop can fill both
    // maxBetLabel_ and minBetLabel_.
    struct Row {
        const char* title;
        double titleX;
        double valueX;
        engine::Label** value;
    };
    // Each value starts 25.5 to the right of its title's position, as in 300 + 25.5 = 325.5.
    const Row rows[] = {
        {"最高投注 : ", 300, 325.5, &maxBetLabel_},
        {"最低投注 : ", 110, 135.5, &minBetLabel_},
    };
    for (const Row& row : rows) {
        if (engine::Label* title = backgroundLabel(LocalizedStringFromTable(row.title, "gameString", nullptr),
                                                   kBackgroundTitleSize)) {
            title->setPosition({bw + row.titleX, bh + kBackgroundBetRowY});
            addChild(title);
        }
        // Stores the new label in the member and tests it in one step. The left-middle anchor set
        // below fixes the start of the amount, so longer amounts grow to the right, away from the
        // title.
        if ((*row.value = backgroundLabel("", kBackgroundTitleSize))) {
            (*row.value)->setAnchorPoint({0, 0.5});
            (*row.value)->setPosition({bw + row.valueX, bh + kBackgroundBetRowY});
            addChild(*row.value);
        }
    }
    // The minimum has no notification of its own here, so the amount set now stays for the life of
    // the layer.
    const GameData* data = backgroundGameData();
    if (minBetLabel_)
        minBetLabel_->setString(MoneyUtility::getCurrencyString(data ? data->getMinBetIn() : 0));
    // Fills the maximum by the same path as later updates; the loop above must have created the
    // label first.
    notifyUpdateMaxBet();
}

void BackgroundLayer::addShoeCounter()
{
    leftCardLabel_ = backgroundLabel("", kBackgroundCounterSize);
    if (!leftCardLabel_) return;
    // The label is handed to the frame as its content and is added to this layer directly only
    // when the frame fails. Both cases use the same position, so the counter keeps its place.
    QnScale9Sprite* frame =
        QnScale9Sprite::createWithSpriteFrameNameNode("game_bg_player.png", leftCardLabel_, 0, 0, {40, 12});
    if (!frame) {
        // Without its frame the counter still has to show.
        leftCardLabel_->setPosition({bonusWidth_ / 2.0 + 352.5, bonusHeight_ / 2.0 + 240});
        addChild(leftCardLabel_);
        return;
    }
    frame->setPosition({bonusWidth_ / 2.0 + 352.5, bonusHeight_ / 2.0 + 240});
    addChild(frame);
}

// With "312" and a shoe of 416 cards the label reads "312/416". It stays empty until the first
// notification, and a null text leaves only the slash and the total.
void BackgroundLayer::notifyLeftCardString(const char* text)
{
    if (!leftCardLabel_) return;
    const GameData* data = backgroundGameData();
    leftCardLabel_->setString(
        TextUtility::stringWithFormat("%s/%d", text ? text : "", data ? data->getTotalCardNumber() : 0));
}

void BackgroundLayer::notifyUpdateMaxBet()
{
    if (!maxBetLabel_) return;
    const GameData* data = backgroundGameData();
    // The limit and the maximum are read together on each call, so a change to either shows with
    // the next notification.
    const std::int64_t shown = data ? shownMaximum(data->getLimitBet(), data->getMaxBetIn()) : 0;
    maxBetLabel_->setString(MoneyUtility::getCurrencyString(shown));
}
