// The betting panel: layout, chip steps, the amount within the money and the maximum, confirming, the slides,
// the first visit's automatic bet and the touch routing.
#include "table/UIBetLayer.h"

#include "core/MusicUtility.h"
#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "data/ProfileParam.h"
#include "engine/actions/Actions.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/input/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/services/MessageBox.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "table/ActionBarRequests.h"
#include "table/ChipsLayer.h"
#include "table/GameLayer.h"
#include "table/PlayersLayer.h"
#include "table/SeatSupport.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/MoneyUtility.h"
#include "toolkit/QnScale9Sprite.h"
#include "toolkit/QnSprite.h"

#include <cinttypes>
#include <cstdio>
#include <limits>

namespace {

namespace names = notification_names;
using Button = UIBetLayer::Button;

constexpr char kBetPanelGameStrings[] = "gameString";
constexpr char kBetPanelCommonStrings[] = "commonString";
constexpr char kBetPanelFont[] = "Sans:Bold";

// The three states of a button use the same picture and differ just in tint: white at rest, 150
// while pressed, 100 when disabled.
constexpr engine::Color3B kBetPanelPressedTint{150, 150, 150};
constexpr engine::Color3B kBetPanelDisabledTint{100, 100, 100};
constexpr engine::Color3B kBetPanelAmountColour{0, 0, 0};

// Design points; x is shifted by half the bonus width, y by half the bonus height.
constexpr double kBetPanelMiddleY = 56.7;
constexpr double kBetPanelBackgroundX = 5;
constexpr double kBetPanelBackgroundY = 27.8;
// Half the bonus width is added to this, and `openX` reads the resulting size, so a change here
// also moves the open position.
constexpr double kBetPanelBackgroundWidth = 440;
constexpr double kBetPanelBackgroundHeight = 56;
constexpr double kBetPanelHeadingX = 40;
constexpr double kBetPanelHeadingWideBonusX = 25.5;
constexpr double kBetPanelHeadingFontSize = 12;
/// Wider screens have room for the heading on one line.
constexpr double kBetPanelWideAspect = 1.6;
constexpr double kBetPanelAmountBoxX = 121.5;
constexpr engine::Size kBetPanelAmountBox{100, 38};
constexpr double kBetPanelAmountX = 161;
constexpr double kBetPanelAmountFontSize = 17;
constexpr engine::Size kBetPanelButtonSize{50, 30};
constexpr double kBetPanelButtonFontSize = 12;
constexpr double kBetPanelCleanX = 203;
constexpr double kBetPanelSmallChipX = 257;
constexpr double kBetPanelMiddleChipX = 302;
constexpr double kBetPanelLargeChipX = 347.2;
constexpr double kBetPanelConfirmX = 401.5;
constexpr double kBetPanelHintX = 302;
constexpr double kBetPanelHintY = 107;
// Used in both directions: the arrow sits 15 below the hint's origin and the word 15 above it, 30
// apart.
constexpr double kBetPanelArrowDrop = 15;
constexpr double kBetPanelHintJumpHeight = 20;
constexpr double kBetPanelHintJumpSeconds = 0.75;
constexpr engine::Size kBetPanelReminderBox{148, 56.7};

// The enum value is the index into both `menus_` and `buttons_`, so the values must stay within 0
// to `kButtonCount` - 1.
constexpr std::size_t betPanelSlot(Button button)
{
    return static_cast<std::size_t>(button);
}

// An addition can overflow only when both operands have the same sign, so the sign of `b` alone
// tells which end was passed.
std::int64_t betPanelSaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // The builtin reports the overflow instead of running into signed overflow, which is undefined
    // in C++.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

/// The money rounded down to a whole number of small steps; all of it when
/// the room gave no small step (0 or less).
std::int64_t betPanelRoundedMoney(std::int64_t money, std::int64_t smallStep)
{
    if (smallStep <= 0) return money;
    // With 1250 and a small step of 100 the remainder is 50 and the result 1200. Money below one
    // step, such as 70, gives 0.
    return money - money % smallStep;
}

// Without a profile the money counts as 0, which disables each chip with a positive step and
// brings up the message about too little money on confirming.
std::int64_t betPanelMoney()
{
    const ProfileParam* profile = seat_support::ownProfile();
    return profile ? profile->getCMoney() : 0;
}

// A missing profile gives level 0, so `addChip` then words its alert for the lower levels.
int betPanelLevel()
{
    const ProfileParam* profile = seat_support::ownProfile();
    return profile ? profile->getLevel() : 0;
}

// Gives 0 without table data and for the two buttons that are not chips. `betPanelChipPicture` and
// `betPanelRoundedMoney` both treat 0 as no step.
std::int64_t betPanelStep(Button chip)
{
    const GameData* data = seat_support::tableData();
    if (!data) return 0;
    switch (chip) {
    case Button::SmallChip:
        return data->getSmallBetMoney();
    case Button::MiddleChip:
        return data->getMiddleBetMoney();
    case Button::LargeChip:
        return data->getLargeBetMoney();
    default:
        return 0;
    }
}

/// The picture of a chip: its coin with its amount over it; null when the coin is missing or
/// the room has no such step.
QnSprite* betPanelChipPicture(std::int64_t step, engine::Color3B tint)
{
    // A room that sent no chip steps has no chip pictures to look for.
    if (step <= 0) return nullptr;
    // Held in a local because its `c_str()` pointer has to stay valid during the call below.
    const std::string overlay = UIBetLayer::createKStringWithMoney("game_money", step);
    QnSprite* picture = QnSprite::createWithSpriteFrameName(
        UIBetLayer::createKStringWithMoney("btn_chips", step), overlay.c_str(), 0, 0);
    if (picture) picture->setColor(tint);
    return picture;
}

/// A nine-slice button picture with its label; null when the picture is missing.
QnScale9Sprite* betPanelButtonPicture(const char* frame, const char* labelKey, engine::Color3B tint)
{
    // A new label is made on each call, so the three states of a button do not share one.
    engine::Label* label = engine::Label::create(LocalizedStringFromTable(labelKey, kBetPanelCommonStrings),
                                                 kBetPanelFont, kBetPanelButtonFontSize);
    QnScale9Sprite* picture =
        QnScale9Sprite::createWithSpriteFrameNameNode(frame, label, 0, 0, kBetPanelButtonSize);
    if (picture) picture->setColor(tint);
    return picture;
}

engine::MenuItemSprite* betPanelTextButton(const char* frame, const char* labelKey)
{
    return engine::MenuItemSprite::create(
        betPanelButtonPicture(frame, labelKey, engine::Color3B{255, 255, 255}),
        betPanelButtonPicture(frame, labelKey, kBetPanelPressedTint),
        betPanelButtonPicture(frame, labelKey, kBetPanelDisabledTint));
}

engine::MenuItemSprite* betPanelChipButton(std::int64_t step)
{
    return engine::MenuItemSprite::create(betPanelChipPicture(step, engine::Color3B{255, 255, 255}),
                                          betPanelChipPicture(step, kBetPanelPressedTint),
                                          betPanelChipPicture(step, kBetPanelDisabledTint));
}

engine::Size betPanelVisibleSize()
{
    return engine::Director::getInstance()->getVisibleSize();
}

} // namespace

// Amounts above 999 are cut to whole thousands: 999 keeps its digits, while 1000 and 1500 both
// become 1 followed by k. The result has to match the name of a sprite frame, and steps that
// differ only below the thousands share a picture.
std::string UIBetLayer::createKStringWithMoney(const char* name, std::int64_t money)
{
    const std::string base = name ? name : "";
    if (money > 999) return base + "_" + MoneyUtility::getCurrencyString(money / 1000) + "k.png";
    return base + "_" + MoneyUtility::getCurrencyString(money) + ".png";
}

UIBetLayer::UIBetLayer() = default;

UIBetLayer::~UIBetLayer() = default;

// The order matters. The stake is set before the contents are built because the amount label shows
// it. The chip update needs the buttons, and the position needs the background's width.
bool UIBetLayer::init()
{
    if (!engine::LayerColor::init()) return false;
    setCascadeOpacityEnabled(true);
    bonusWidth_ = LayoutUtility::nScreen_Bonus_Width;
    bonusHeight_ = LayoutUtility::nScreen_Bonus_Height;
    betMoney_ = betPanelStep(Button::SmallChip);
    // Stands only until `notifyUpdateChipImage`, called below, works out the real maximum.
    maxBetMoney_ = 0;

    buildContents();
    notifyUpdateChipImage();
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // The panel starts open, so a request to open it has no effect until it has been closed.
    setPosition(engine::Point{openX(), getPosition().y});

    // The callbacks hold a bare `this`, so a registration must not outlive the panel; keeping them
    // as members ties the two lifetimes together.
    openObserver_ =
        engine::ObserverRegistration(this, names::NotifyOpenUIBetLayer,
                                     [this](engine::RefCounted* object) { notifyOpenUIBetLayer(object); });
    closeObserver_ =
        engine::ObserverRegistration(this, names::NotifyCloseUIBetLayer,
                                     [this](engine::RefCounted* object) { notifyCloseUIBetLayer(object); });
    betDefaultObserver_ =
        engine::ObserverRegistration(this, names::NotifyBetDefaultMoney,
                                     [this](engine::RefCounted* object) { notifyBetDefaultMoney(object); });
    setDefaultObserver_ =
        engine::ObserverRegistration(this, names::NotifySetDefaultMoney,
                                     [this](engine::RefCounted* object) { notifySetDefaultMoney(object); });
    resetObserver_ =
        engine::ObserverRegistration(this, names::NotifyResetBetMoney,
                                     [this](engine::RefCounted* object) { notifyResetBetMoney(object); });
    chipImageObserver_ =
        engine::ObserverRegistration(this, names::NotifyUpdateUIBetChipImage,
                                     [this](engine::RefCounted* object) { notifyUpdateChipImage(object); });

    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // A missing key reads as true, so a user without stored settings counts as new. A close
    // request before the delay ends stops the panel's actions, and this sequence with them.
    if (defaults->getBoolForKey(kFirstVisitKey, true)) {
        // A new user plays the smallest stake every round without touching the panel.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kFirstVisitCloseSeconds), engine::CallFunc::create([this] {
                 // Closing stops the panel's actions, this sequence included. The stake after it
                 // is a plain call in the same callback, so it still goes out.
                 notifyCloseUIBetLayer();
                 notifyBetDefaultMoney();
             })}));
        // Cleared when the sequence is scheduled, not when it has run, so a panel built later does
        // not repeat it.
        defaults->setBoolForKey(kFirstVisitKey, false);
        defaults->flush();
    }
    return true;
}

void UIBetLayer::buildContents()
{
    // Half of the extra width goes to the left of the row, which keeps the controls centred in the
    // widened background.
    const double shift = bonusWidth_ / 2;
    const double middleY = bonusHeight_ / 2 + kBetPanelMiddleY;

    background_ = engine::Scale9Sprite::createWithSpriteFrameName("btn_side.png");
    if (background_) {
        background_->setPreferredSize(
            engine::Size{bonusWidth_ / 2 + kBetPanelBackgroundWidth, kBetPanelBackgroundHeight});
        background_->setAnchorPoint(engine::Point{0, 0});
        background_->setPosition(
            engine::Point{kBetPanelBackgroundX, bonusHeight_ / 2 + kBetPanelBackgroundY});
        addChild(background_.get());
    }

    const engine::View* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size frame = view ? view->getFrameSize() : engine::Size{};
    // The height is tested first, so a missing view cannot cause a division by zero and gets the
    // two-line heading. A frame of 1920 by 1080 has a ratio of 1.78 and counts as wide; 1024 by
    // 768 has 1.33 and does not.
    const bool wide = frame.height > 0 && frame.width / frame.height > kBetPanelWideAspect;
    heading_ = engine::Label::create(
        LocalizedStringFromTable(wide ? "每局投注" : "每局\n投注", kBetPanelGameStrings), kBetPanelFont,
        kBetPanelHeadingFontSize);
    heading_->setPosition(
        engine::Point{shift + (bonusWidth_ > 0 ? kBetPanelHeadingWideBonusX : kBetPanelHeadingX), middleY});
    addChild(heading_.get());

    if (auto* box = engine::Scale9Sprite::createWithSpriteFrameName("game_chip_bg.png")) {
        box->setPreferredSize(kBetPanelAmountBox);
        box->setPosition(engine::Point{shift + kBetPanelAmountBoxX, middleY});
        addChild(box);
    }
    amount_ = engine::Label::create(MoneyUtility::getCurrencyString(betMoney_), kBetPanelFont,
                                    kBetPanelAmountFontSize);
    amount_->setColor(kBetPanelAmountColour);
    // Anchored at its right edge, so a longer amount grows to the left and its last digit stays in
    // place.
    amount_->setAnchorPoint(engine::Point{1, 0.5});
    amount_->setPosition(engine::Point{shift + kBetPanelAmountX, middleY});
    addChild(amount_.get());

    // Each button gets a menu of its own, which lets a touch be tied to a single button. The menus
    // must exist before `addButton` runs, as it puts the item into the menu of its slot.
    for (std::size_t slot = 0; slot < kButtonCount; ++slot) {
        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(engine::Point{});
        // The panel hands its touches to the menus itself, in its own order.
        menu->setTouchEnabled(false);
        menus_[slot] = menu;
        addChild(menu);
    }
    addButton(Button::Clean, betPanelTextButton("btn_ui_clean.png", "清除"),
              engine::Point{shift + kBetPanelCleanX, middleY});
    addButton(Button::Confirm, betPanelTextButton("btn_ui_submit.png", "確定"),
              engine::Point{shift + kBetPanelConfirmX, middleY});
    addButton(Button::SmallChip, betPanelChipButton(betPanelStep(Button::SmallChip)),
              engine::Point{shift + kBetPanelSmallChipX, middleY});
    addButton(Button::MiddleChip, betPanelChipButton(betPanelStep(Button::MiddleChip)),
              engine::Point{shift + kBetPanelMiddleChipX, middleY});
    addButton(Button::LargeChip, betPanelChipButton(betPanelStep(Button::LargeChip)),
              engine::Point{shift + kBetPanelLargeChipX, middleY});

    // Remembered because the jumping moves the hint; `notifyOpenUIBetLayer` puts it back here
    // before a new start.
    hintPlace_ = engine::Point{shift + kBetPanelHintX, bonusHeight_ / 2 + kBetPanelHintY};
    // The arrow and the word hang under one node, so they jump, show and hide together.
    hint_ = engine::Node::create();
    hint_->setCascadeOpacityEnabled(true);
    hint_->setPosition(hintPlace_);
    if (auto* arrow = engine::Sprite::createWithSpriteFrameName("game_arrow.png")) {
        arrow->setPosition(engine::Point{0, -kBetPanelArrowDrop});
        hint_->addChild(arrow);
    }
    if (auto* word = engine::Sprite::createWithSpriteFrameName("ani_word_bet.png")) {
        word->setPosition(engine::Point{0, kBetPanelArrowDrop});
        hint_->addChild(word);
    }
    // Shown only when the table asks for the user's attention.
    hint_->setVisible(false);
    addChild(hint_.get());

    reminder_ = engine::Scale9Sprite::createWithSpriteFrameName("game_remind_box.png");
    if (reminder_) {
        // The member has a more general type; the cast holds because the object was created as a
        // `Scale9Sprite` just above. At 148 wide around x = 302 the box reaches from 228 to 376,
        // past the centres of all three chips.
        static_cast<engine::Scale9Sprite*>(reminder_.get())->setPreferredSize(kBetPanelReminderBox);
        reminder_->setAnchorPoint(engine::Point{0.5, 0.5});
        reminder_->setPosition(engine::Point{shift + kBetPanelMiddleChipX, middleY});
        reminder_->setVisible(false);
        addChild(reminder_.get());
    }
}

void UIBetLayer::addButton(Button button, engine::MenuItemSprite* item, engine::Point at)
{
    // The slot then stays empty and `getButton` answers null for it, so callers have to check.
    if (!item) return;
    switch (button) {
    case Button::Clean:
        item->setCallback([this](engine::MenuItem*) { menuCleanTouched(); });
        break;
    case Button::Confirm:
        item->setCallback([this](engine::MenuItem*) { menuConfirmTouched(); });
        break;
    case Button::SmallChip:
        item->setCallback([this](engine::MenuItem*) { menuLeftChipTouched(); });
        break;
    case Button::MiddleChip:
        item->setCallback([this](engine::MenuItem*) { menuCenterChipTouched(); });
        break;
    case Button::LargeChip:
        item->setCallback([this](engine::MenuItem*) { menuRightTouched(); });
        break;
    }
    // The item is placed in its menu's coordinates, which match the panel's because each menu sits
    // at the origin.
    item->setPosition(at);
    buttons_[betPanelSlot(button)] = item;
    menus_[betPanelSlot(button)]->addChild(item);
}

engine::MenuItemSprite* UIBetLayer::getButton(Button button) const
{
    return buttons_[betPanelSlot(button)].get();
}

engine::Menu* UIBetLayer::getMenu(Button button) const
{
    return menus_[betPanelSlot(button)].get();
}

// With its origin at the right edge of the visible area, the panel lies outside the screen.
double UIBetLayer::closedX() const
{
    return betPanelVisibleSize().width;
}

// With a visible width of 480 and a background of 440 the panel opens at x = 40. Without a
// background this equals `closedX`, and the panel counts as closed.
double UIBetLayer::openX() const
{
    const double width = background_ ? background_->getContentSize().width : 0;
    return closedX() - width;
}

// Judged by position alone, with no flag to keep in step. A panel still sliding out counts as open
// until it reaches `closedX`.
bool UIBetLayer::isOpen() const
{
    return getPosition().x < closedX();
}

void UIBetLayer::showBetMoney()
{
    if (amount_) amount_->setString(MoneyUtility::getCurrencyString(betMoney_));
}

// ---- Notifications ----

void UIBetLayer::notifyOpenUIBetLayer(engine::RefCounted* object)
{
    if (isOpen()) return;
    stopAllActions();
    if (hint_) {
        // Stopping a jump halfway would leave the hint in mid-air, so its place is restored as
        // well.
        hint_->stopAllActions();
        hint_->setPosition(hintPlace_);
    }
    // The cast of a null object is null, so a post without an object, or with one of another type,
    // opens the panel without the hint.
    const auto* flag = dynamic_cast<const engine::BoxedBool*>(object);
    const bool showHint = flag && flag->getValue();
    if (hint_) hint_->setVisible(showHint);
    if (reminder_) reminder_->setVisible(showHint);
    if (showHint && hint_) {
        // The jump has no sideways offset: the hint hops 20 points up and back on the spot every
        // 0.75 seconds.
        hint_->runAction(engine::RepeatForever::create(
            engine::JumpBy::create(kBetPanelHintJumpSeconds, engine::Point{}, kBetPanelHintJumpHeight, 1)));
    }
    runAction(engine::EaseOut::create(
        engine::MoveTo::create(kSlideSeconds, engine::Point{openX(), getPosition().y}), kSlideEaseRate));
}

void UIBetLayer::notifyCloseUIBetLayer(engine::RefCounted* /*object*/)
{
    // Done even when the panel is closed. During a closing slide it drops the earlier sequence
    // with its callback, so a repeated request starts again from the current place and the bet
    // menu is announced once.
    stopAllActions();
    if (hint_) hint_->stopAllActions();
    if (!isOpen()) return;
    // The bet menu is announced from the end of the sequence, so it appears after the panel has
    // left. A panel that was already closed announces nothing.
    runAction(engine::Sequence::create(
        {engine::EaseIn::create(
             engine::MoveTo::create(kSlideSeconds, engine::Point{closedX(), getPosition().y}),
             kSlideEaseRate),
         engine::CallFunc::create([this] { notifyOpenUIBetMenuItem(); })}));
}

void UIBetLayer::notifyBetDefaultMoney(engine::RefCounted* /*object*/)
{
    // An amount of 0 sends nothing, so a standing bet made earlier is left as it was.
    if (betMoney_ != 0) action_bar_requests::sendStandingBet(betMoney_);
}

void UIBetLayer::notifySetDefaultMoney(engine::RefCounted* /*object*/)
{
    // The panel shows the smallest step again, but the standing bet sent is 0. The step itself
    // goes out only with a later `notifyBetDefaultMoney` or the confirm button.
    betMoney_ = betPanelStep(Button::SmallChip);
    showBetMoney();
    action_bar_requests::sendStandingBet(0);
}

void UIBetLayer::notifyResetBetMoney(engine::RefCounted* /*object*/)
{
    // Unlike `notifySetDefaultMoney`, this leaves no amount behind, so a following
    // `notifyBetDefaultMoney` sends nothing.
    betMoney_ = 0;
    showBetMoney();
    action_bar_requests::sendStandingBet(0);
}

void UIBetLayer::notifyUpdateChipImage(engine::RefCounted* /*object*/)
{
    const std::int64_t money = betPanelMoney();
    for (Button chip : {Button::SmallChip, Button::MiddleChip, Button::LargeChip}) {
        const std::int64_t step = betPanelStep(chip);
        engine::MenuItemSprite* item = getButton(chip);
        if (!item) continue;
        // The room's steps change with the table; the pictures follow them.
        if (QnSprite* normal = betPanelChipPicture(step, engine::Color3B{255, 255, 255})) {
            // Reached only when the coin's picture exists. Otherwise the button keeps its earlier
            // pictures for all three states.
            item->setNormalImage(normal);
            item->setSelectedImage(betPanelChipPicture(step, kBetPanelPressedTint));
            item->setDisabledImage(betPanelChipPicture(step, kBetPanelDisabledTint));
        }
        // Money equal to the step is enough. This looks at the money alone; the maximum is applied
        // in `addChip`.
        item->setEnabled(money >= step);
    }
    const GameData* data = seat_support::tableData();
    const std::int64_t tableMax = data ? data->getMaxBetIn() : 0;
    const std::int64_t limit = data ? data->getLimitBet() : 0;
    // The limit counts only when it is positive and not above the table's maximum. With a maximum
    // of 5000, a limit of 2000 gives 2000, while 0 or 8000 gives 5000. Without table data the
    // result is 0.
    maxBetMoney_ = limit > 0 && limit <= tableMax ? limit : tableMax;
}

void UIBetLayer::notifyOpenUIBetMenuItem()
{
    seat_support::post(names::NotifyOpenBetMenu);
}

// ---- Buttons ----

void UIBetLayer::menuLeftChipTouched()
{
    // The step is read at the touch, so the button adds what the table's data holds now, not what
    // it held when the panel was built.
    addChip(betPanelStep(Button::SmallChip));
}

void UIBetLayer::menuCenterChipTouched()
{
    addChip(betPanelStep(Button::MiddleChip));
}

void UIBetLayer::menuRightTouched()
{
    addChip(betPanelStep(Button::LargeChip));
}

void UIBetLayer::addChip(std::int64_t step)
{
    const std::int64_t money = betPanelMoney();
    // At the maximum, or with all the money staked, a further chip changes nothing and the player
    // gets an alert. Both tests are for equality, so an amount that rounding left just below the
    // money does not end here.
    if (betMoney_ == maxBetMoney_ || betMoney_ == money) {
        const int level = betPanelLevel();
        char text[128];
        // Up to level 19 the alert gives the level with the amount; from level 20 on it speaks of
        // the table's maximum. Either text fits the buffer even with the longest numbers.
        if (level <= 19) {
            std::snprintf(text, sizeof text, "You are Lv.%d\nMax Bet is %" PRId64, level, betMoney_);
        } else {
            std::snprintf(text, sizeof text, "The Table's Max Bet is %" PRId64, betMoney_);
        }
        seat_support::post(names::NotifyGameSimpleAlert, engine::BoxedString::create(text));
        return;
    }
    // A plain sum could wrap to a negative number and slip past both comparisons below; held at
    // the top of the range, it is caught by them.
    const std::int64_t next = betPanelSaturatingAdd(betMoney_, step);
    if (next > money) {
        // The chip costs more than the player has. With money 3000 and maximum 2000, a sum of 6500
        // becomes 2000. With money 950, maximum 5000 and a small step of 100, a sum of 1500
        // becomes 900, a stake that whole small chips can make up.
        betMoney_ = next > maxBetMoney_ && money > maxBetMoney_
                        ? maxBetMoney_
                        : betPanelRoundedMoney(money, betPanelStep(Button::SmallChip));
    } else if (next > maxBetMoney_) {
        // The money would do, but the maximum does not allow it: 1500 plus 1000 under a maximum of
        // 2000 becomes 2000.
        betMoney_ = maxBetMoney_;
    } else {
        betMoney_ = next;
    }
    showBetMoney();
    MusicUtility::playEffect("betChip.mp3");
}

void UIBetLayer::menuCleanTouched()
{
    // Changes the panel only; the standing bet stays as last sent until the player confirms.
    betMoney_ = 0;
    showBetMoney();
}

void UIBetLayer::menuConfirmTouched()
{
    // Sent whatever the amount is, 0 included. The checks further down inform the player and do
    // not hold the bet back.
    action_bar_requests::sendStandingBet(betMoney_);
    seat_support::post(names::NotifyCloseUIBetLayer);

    const std::int64_t money = betPanelMoney();
    const char* okButton = LocalizedStringFromTable("確認", kBetPanelCommonStrings);
    // This message and the next exclude each other: this one needs money above 0, the other money
    // of 0 or less.
    if (money > 0 && betMoney_ <= 0)
        engine::showMessageBox(LocalizedStringFromTable("您尚未設定投注金額", kBetPanelGameStrings), "",
                               okButton);
    if (money <= 0)
        engine::showMessageBox(LocalizedStringFromTable("您的金額不足下注金額", kBetPanelGameStrings), "",
                               okButton);

    const ChipsLayer* chips = ChipsLayer::chipsLayer();
    const GameLayer* table = GameLayer::gameLayer();
    const PlayersLayer* seats = PlayersLayer::playersLayer();
    // Each layer may be absent, and then there is no alert. It appears when the check for the
    // user's own position at index 0 fails while more than one player is in the round.
    if (chips && table && seats && !chips->checkChipSet(table->getMyPos(), 0) &&
        seats->getAllPlayingPlayersCount() > 1) {
        seat_support::post(names::NotifyGameSimpleAlert,
                           engine::BoxedString::create(
                               LocalizedStringFromTable("Please wait for next hand.", kBetPanelGameStrings)));
    }
}

// ---- Touches ----

bool UIBetLayer::ccTouchBegan(engine::Touch* touch)
{
    if (!touch || !isVisibleInHierarchy() || !isOpen()) return false;
    // A second finger is claimed, so nothing below the panel gets it, but it is not tracked. Its
    // later events fail `isTrackedTouch` and are ignored.
    if (trackedTouch_) return true;
    if (!background_) return false;
    const std::optional<engine::Point> local = convertToNodeSpace(touch->getLocation());
    // The background's box is given in its parent's coordinates, which are the panel's, hence the
    // conversion above. A touch outside it is left to others.
    if (!local || !background_->boundingBox().containsPoint(*local)) return false;
    trackedMenu_ = nullptr;
    // The first menu to accept the touch gets the rest of it, in the order of the `Button` values.
    for (const auto& menu : menus_) {
        if (menu && menu->ccTouchBegan(touch)) {
            trackedMenu_ = menu;
            break;
        }
    }
    // Tracked even when no menu took it: a touch on the bare background is still swallowed and
    // does not reach the table underneath.
    trackedTouch_ = touch;
    return true;
}

void UIBetLayer::ccTouchMoved(engine::Touch* touch)
{
    if (!isTrackedTouch(touch)) return;
    if (trackedMenu_) trackedMenu_->ccTouchMoved(touch);
}

void UIBetLayer::ccTouchEnded(engine::Touch* touch)
{
    if (!isTrackedTouch(touch)) return;
    // The button's handler may post what closes or removes the panel.
    engine::RefPtr<UIBetLayer> keep(this);
    // Copied before the tracking is cleared. Clearing comes ahead of the handler, so whatever the
    // handler sets off finds the panel ready for a new touch.
    engine::RefPtr<engine::Menu> menu = trackedMenu_;
    forgetTrackedTouch();
    if (menu) menu->ccTouchEnded(touch);
}

void UIBetLayer::ccTouchCancelled(engine::Touch* touch)
{
    if (!isTrackedTouch(touch)) return;
    // The menu has to hear of the cancellation as well, since it accepted the beginning of the
    // touch.
    engine::RefPtr<engine::Menu> menu = trackedMenu_;
    forgetTrackedTouch();
    if (menu) menu->ccTouchCancelled(touch);
}

bool UIBetLayer::isTrackedTouch(const engine::Touch* touch) const
{
    // Touches are matched by id, not by address, so another object for the same finger still
    // counts.
    return touch && trackedTouch_ && trackedTouch_->getId() == touch->getId();
}

void UIBetLayer::forgetTrackedTouch()
{
    // Both are cleared together, since a menu is tracked only as part of a touch.
    trackedTouch_ = nullptr;
    trackedMenu_ = nullptr;
}
