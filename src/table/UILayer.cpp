// The action bar: its layout, the decisions the rules allow, the taps it sends and the ways out of the table.
#include "table/UILayer.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/actions/Actions.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/services/Analytics.h"
#include "engine/services/MessageBox.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "lobby/LobbyScene.h"
#include "settings/SettingIntroLayer.h"
#include "social/EmoticonsLayer.h"
#include "table/ActionBarRequests.h"
#include "table/GameLayer.h"
#include "table/HandDecisionRules.h"
#include "table/PlayersLayer.h"
#include "table/PokersLayer.h"
#include "table/UIBetLayer.h"
#include "table/UIOptionLayer.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/QnSprite.h"

#include <string>

namespace {

namespace names = notification_names;
using action_bar_requests::Decision;

constexpr const char* kBarFont = "Sans:Bold";
constexpr double kBarFontSize = 15;
constexpr engine::Color3B kBarPressedGrey{150, 150, 150};
constexpr engine::Color3B kBarDisabledGrey{100, 100, 100};
constexpr double kBarRowHeight = 30;
constexpr double kBarRowY = 15.5;
constexpr double kBarButtonGap = 3;
constexpr double kBarTopInset = 18.5;
// The x positions from here on are design positions: the build methods add the whole bonus width
// to the buttons' x and half of it to the insurance box's x. The button heights get half the bonus
// height added.
constexpr double kBarRulesX = 415;
constexpr double kBarBetY = 56.7;
constexpr engine::Point kBarBetArrowOffset{4, 0};
constexpr engine::Point kBarFaceOffset{50, 0};
constexpr engine::Size kBarInsuranceButton{82, 30};
constexpr double kBarInsuranceBoxWidth = 255;
constexpr double kBarInsuranceBoxX = 130;
constexpr double kBarInsuranceNoX = 301;
constexpr double kBarInsuranceYesX = 386.5;
/// The back button shrinks away in 0.15 s and, once the option menu has
/// shrunk (0.25 s), grows back in 0.15 s.
constexpr double kBarBackShrinkSeconds = 0.15;
constexpr double kBarBackReturnDelay = 0.25;
constexpr double kBarBackGrowSeconds = 0.15;
/// The bet button pops back when the betting panel closes.
constexpr double kBarBetPopSeconds[] = {0.2, 0.1, 0.05};
// Paired by index with the seconds above: the button grows past full size to 1.2, dips to 0.8 and
// settles at 1, 0.35 s in total. Both arrays must keep the same length.
constexpr double kBarBetPopScales[] = {1.2, 0.8, 1};
constexpr const char* kBarRulesEvent = "gamerules";
/// Double, split and surrender are offered on a hand's first two cards only.
constexpr int kBarFirstDecisionCards = 2;

// Drawing order among the layer's children: the side buttons and both bars lie lowest, then the
// betting and emoticon panels, then the option menu, with the rules page on top.
enum BarZ { kBarZButtons = 1, kBarZPanels = 2, kBarZOption = 3, kBarZPopup = 4 };

void postBar(const char* name, engine::RefCounted* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

engine::Size barVisibleSize()
{
    return engine::Director::getInstance()->getVisibleSize();
}

double barBonusWidth()
{
    return LayoutUtility::nScreen_Bonus_Width;
}

double barBonusHeight()
{
    return LayoutUtility::nScreen_Bonus_Height;
}

// Null while the data modal does not exist, so callers test the result before using it.
GameData* barData()
{
    return GameGlobal::dataModal ? GameGlobal::dataModal->gameData() : nullptr;
}

/// A side button: `frame` with `overlay` over it, pressed and disabled greyed.
engine::MenuItemSprite* barSideButton(const char* frame, const char* overlay, engine::Point offset,
                                      std::function<void()> handler)
{
    // Builds a new sprite on each call, because a node can have one parent only and the three
    // faces are separate children. The pressed and disabled faces share the same grey.
    const auto picture = [&](bool grey) {
        QnSprite* sprite = QnSprite::createWithSpriteFrameName(frame, overlay, static_cast<float>(offset.x),
                                                               static_cast<float>(offset.y));
        if (sprite && grey) sprite->setColor(kBarPressedGrey);
        return sprite;
    };
    return engine::MenuItemSprite::create(picture(false), picture(true), picture(true),
                                          [handler = std::move(handler)](engine::MenuItem*) { handler(); });
}

/// A nine-slice button face carrying its text in the middle.
engine::Scale9Sprite* barFace(const char* frame, const char* text, engine::Size size)
{
    // Gives null when the frame yields no sprite; the tints in createGGMenuItemSprite allow for
    // that.
    engine::Scale9Sprite* face = engine::Scale9Sprite::createWithSpriteFrameName(frame);
    if (!face) return nullptr;
    face->setPreferredSize(size);
    // The label gets the full size of the face and centres its text both ways, so texts of
    // different length stay in the middle without measuring them.
    engine::Label* label =
        engine::Label::create(LocalizedStringFromTable(text, "gameString"), kBarFont, kBarFontSize, size,
                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setPosition(engine::Point{size.width / 2, size.height / 2});
    face->addChild(label);
    return face;
}

void setBarButtonEnabled(engine::MenuItemSprite* button, bool enabled)
{
    // A button may be null, so the callers can switch buttons without testing for them first.
    if (button) button->setEnabled(enabled);
}

bool isBarButtonOn(const engine::MenuItemSprite* button)
{
    // Looks at the button's own flags and not at its parents', so a button in a hidden bar can
    // still count as on. getOfferedDecisions therefore tests the bar's visibility first.
    return button && button->isEnabled() && button->isVisible();
}

} // namespace

UILayer* UILayer::create()
{
    auto* layer = engine::makeAutoreleased<UILayer>();
    // When init fails, the object is left to the autorelease pool and the caller gets null.
    return layer->init() ? layer : nullptr;
}

engine::Point UILayer::backButtonPoint()
{
    // Measured from the top left corner: with a visible height of 320 the point is (18.5, 301.5).
    return engine::Point{kBarTopInset, barVisibleSize().height - kBarTopInset};
}

engine::MenuItemSprite* UILayer::createGGMenuItemSprite(const char* normal, const char* selected,
                                                        const char* disabled, const char* text,
                                                        engine::Size size, std::function<void()> handler,
                                                        bool keepSelectedColour)
{
    // Three separate faces, even where the caller passes one frame name three times, as the
    // decision and insurance buttons do. For those the tints below are what tells the states
    // apart.
    engine::Scale9Sprite* normalFace = barFace(normal, text, size);
    engine::Scale9Sprite* selectedFace = barFace(selected, text, size);
    engine::Scale9Sprite* disabledFace = barFace(disabled, text, size);
    if (selectedFace && !keepSelectedColour) selectedFace->setColor(kBarPressedGrey);
    if (disabledFace) disabledFace->setColor(kBarDisabledGrey);
    return engine::MenuItemSprite::create(normalFace, selectedFace, disabledFace,
                                          [handler = std::move(handler)](engine::MenuItem*) { handler(); });
}

UILayer::~UILayer()
{
    // The pointer is cleared only if it still names this bar. If a newer bar has already taken
    // over, destroying the old one must not make uiLayer() answer null.
    if (instance_ == this) instance_ = nullptr;
}

bool UILayer::init()
{
    if (!engine::LayerColor::init()) return false;
    setCascadeOpacityEnabled(true);
    // Set before the panels are created, so uiLayer() already answers while they initialise. A
    // failed base init returns earlier and leaves the previous instance in place.
    instance_ = this;
    buildSideButtons();
    buildInsuranceBar();
    buildDecisionBar();
    // The member is a plain pointer: being a child of this layer is what keeps the option menu
    // alive. The same holds for the two panels below.
    if ((option_ = UIOptionLayer::create())) addChild(option_, kBarZOption);
    if ((betLayer_ = UIBetLayer::create())) addChild(betLayer_, kBarZPanels);
    if ((emoticons_ = EmoticonsLayer::create())) addChild(emoticons_, kBarZPanels);
    // Comes last, so that no handler can run while the buttons and panels it uses are still
    // unbuilt.
    observe();
    return true;
}

void UILayer::buildSideButtons()
{
    const engine::Size visible = barVisibleSize();
    backButton_ = engine::MenuItemSprite::create(
        engine::Sprite::createWithSpriteFrameName("btn_back_on.png"),
        engine::Sprite::createWithSpriteFrameName("btn_back_down.png"),
        [] {
            // The disabled face needs a sprite of its own, since the one made above belongs to the
            // normal face. The lambda is called on the spot to make and tint it.
            engine::Sprite* grey = engine::Sprite::createWithSpriteFrameName("btn_back_on.png");
            if (grey) grey->setColor(kBarPressedGrey);
            return grey;
        }(),
        [this](engine::MenuItem*) { openMainOption(); });
    if (backButton_) backButton_->setPosition(backButtonPoint());

    rulesButton_ =
        barSideButton("btn_ui_other.png", "common_btn_intro.png", {}, [this] { openGameIntroLayer(); });
    if (rulesButton_)
        rulesButton_->setPosition(engine::Point{barBonusWidth() + kBarRulesX, visible.height - kBarTopInset});

    emoticonButton_ =
        barSideButton("btn_ui_other.png", "game_emoticons.png", {}, [this] { openEmoticonLayer(); });
    // Gets no position here: NotifyOpenFaceMenu places the button beside the user's seat and then
    // shows it.
    if (emoticonButton_) emoticonButton_->setVisible(false);

    betButton_ = barSideButton("btn_side.png", "game_side_arror.png", kBarBetArrowOffset,
                               [this] { openUIBetLayer(); });
    if (betButton_) {
        // Half the button's width in from the right edge, which puts its right side flush with the
        // screen: a 40 wide button on a 480 wide view is centred at 460.
        betButton_->setPosition(engine::Point{visible.width - betButton_->getContentSize().width / 2,
                                              barBonusHeight() / 2 + kBarBetY});
    }

    engine::Menu* menu = engine::Menu::create(backButton_, rulesButton_, emoticonButton_, betButton_);
    if (!menu) return;
    // With the menu at the origin, the positions given to the buttons above are also positions in
    // this layer.
    menu->setPosition(engine::Point{});
    addChild(menu, kBarZButtons);
}

void UILayer::buildInsuranceBar()
{
    // A plain node holding both the question and its menu, so one visibility switch covers them.
    // It starts hidden to match the initial kMenuHidden.
    insuranceBar_ = engine::Node::create();
    insuranceBar_->setCascadeOpacityEnabled(true);
    insuranceBar_->setVisible(false);
    addChild(insuranceBar_, kBarZButtons);

    if (engine::Scale9Sprite* box = engine::Scale9Sprite::createWithSpriteFrameName("btn_ui_other.png")) {
        // The box stretches by the bonus width while its centre moves by half of it, so its left
        // edge stays at 2.5 and its right edge follows the No button. With a bonus of 88 it is 343
        // wide, centred at 174 and ends at 345.5; the 82 wide No button, centred at 389, begins at
        // 348.
        const engine::Size size{barBonusWidth() + kBarInsuranceBoxWidth, kBarRowHeight};
        box->setPreferredSize(size);
        box->setPosition(engine::Point{barBonusWidth() / 2 + kBarInsuranceBoxX, kBarRowY});
        engine::Label* question = engine::Label::create(
            LocalizedStringFromTable("您要買保險嗎?", "gameString"), kBarFont, kBarFontSize, size,
            engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        question->setPosition(engine::Point{size.width / 2, size.height / 2});
        box->addChild(question);
        insuranceBar_->addChild(box);
    }
    const char* no = LocalizedStringFromTable("否", "commonString");
    const char* yes = LocalizedStringFromTable("是", "commonString");
    insuranceNo_ = createGGMenuItemSprite(
        "btn_ui_clean.png", "btn_ui_clean.png", "btn_ui_clean.png", no, kBarInsuranceButton,
        [this] { menuInsuranceNoTouched(); }, false);
    insuranceYes_ = createGGMenuItemSprite(
        "btn_ui_submit.png", "btn_ui_submit.png", "btn_ui_submit.png", yes, kBarInsuranceButton,
        [this] { menuInsuranceYesTouched(); }, false);
    const double y = barBonusHeight() / 2 + kBarRowY;
    if (insuranceNo_) insuranceNo_->setPosition(engine::Point{barBonusWidth() + kBarInsuranceNoX, y});
    if (insuranceYes_) insuranceYes_->setPosition(engine::Point{barBonusWidth() + kBarInsuranceYesX, y});
    engine::Menu* menu = engine::Menu::create(insuranceNo_, insuranceYes_);
    if (!menu) return;
    menu->setPosition(engine::Point{});
    insuranceBar_->addChild(menu);
}

void UILayer::buildDecisionBar()
{
    const engine::Size visible = barVisibleSize();
    // A fifth of the width less one gap, so five buttons and four gaps fit: at 480 each button is
    // 93 wide, and 5 × 93 + 4 × 3 = 477 leaves 1.5 at either side.
    const engine::Size size{visible.width / 5 - kBarButtonGap, kBarRowHeight};
    // Wraps a member function as the tap handler, so the five buttons differ just in frame, text
    // key and method.
    const auto button = [&](const char* frame, const char* key, void (UILayer::*handler)()) {
        return createGGMenuItemSprite(
            frame, frame, frame, LocalizedStringFromTable(key, "blackJackString"), size,
            [this, handler] { (this->*handler)(); }, false);
    };
    stand_ = button("btn_ui_clean.png", "不補牌", &UILayer::menuStayTouched);
    surrender_ = button("btn_ui_other.png", "投降", &UILayer::menuSurrendTouched);
    split_ = button("btn_ui_other.png", "分牌", &UILayer::menuSplitTouched);
    double_ = button("btn_ui_other.png", "加倍", &UILayer::menuDoubleTouched);
    hit_ = button("btn_ui_submit.png", "補牌", &UILayer::menuHitTouched);
    setBarButtonEnabled(split_, false);
    // The argument order is the order in the row: stand first, hit last.
    decisionBar_ = engine::Menu::create(stand_, surrender_, split_, double_, hit_);
    if (!decisionBar_) return;
    decisionBar_->alignItemsHorizontallyWithPadding(kBarButtonGap);
    decisionBar_->setPosition(engine::Point{visible.width / 2, barBonusHeight() / 2 + kBarRowY});
    decisionBar_->setVisible(false);
    addChild(decisionBar_, kBarZButtons);
}

void UILayer::observe()
{
    // Adapts the three ways out, which receive the posted object because its presence decides
    // between acting later and acting at once. The registrations are kept in observers_ for the
    // life of the layer.
    const auto on = [this](const char* name, void (UILayer::*handler)(engine::RefCounted*)) {
        observers_.emplace_back(this, name,
                                [this, handler](engine::RefCounted* object) { (this->*handler)(object); });
    };
    observers_.emplace_back(this, names::NotifyEnableBetMenu, [this](engine::RefCounted* object) {
        // A null object or one of another type gives a null flag, and the bet button then keeps
        // its state.
        auto* flag = dynamic_cast<engine::BoxedBool*>(object);
        if (flag) setBarButtonEnabled(betButton_, flag->getValue());
    });
    observers_.emplace_back(this, names::NotifyOpenBetMenu, [this](engine::RefCounted*) {
        if (!betButton_) return;
        // A pop still running is dropped first, so that two sequences never scale the button at
        // the same time. The new one starts from the current scale, which openUIBetLayer has set
        // to 0. The enabled state is not touched.
        betButton_->stopAllActions();
        betButton_->runAction(
            engine::Sequence::create(engine::ScaleTo::create(kBarBetPopSeconds[0], kBarBetPopScales[0]),
                                     engine::ScaleTo::create(kBarBetPopSeconds[1], kBarBetPopScales[1]),
                                     engine::ScaleTo::create(kBarBetPopSeconds[2], kBarBetPopScales[2])));
    });
    observers_.emplace_back(this, names::NotifyOpenFaceMenu, [this](engine::RefCounted*) {
        GameLayer* table = GameLayer::gameLayer();
        PlayersLayer* seats = PlayersLayer::playersLayer();
        if (!emoticonButton_ || !table || !seats) return;
        const engine::Point seat = seats->getPlayerPointByPos(table->getMyPos());
        emoticonButton_->setPosition(engine::Point{seat.x + kBarFaceOffset.x, seat.y + kBarFaceOffset.y});
        emoticonButton_->setVisible(true);
    });
    observers_.emplace_back(this, names::NotifyOpenUIOptionMenu, [this](engine::RefCounted*) {
        if (!backButton_) return;
        // Undoes what openMainOption did: it disabled the button, shrank it to 0 and hid it.
        // Stopping the old actions keeps an unfinished shrink from working against the growth, and
        // Show has to come before the growth for it to be seen.
        backButton_->setEnabled(true);
        backButton_->stopAllActions();
        backButton_->runAction(engine::Sequence::create(
            engine::DelayTime::create(kBarBackReturnDelay), engine::Show::create(),
            engine::EaseBackOut::create(engine::ScaleTo::create(kBarBackGrowSeconds, 1))));
    });
    observers_.emplace_back(this, names::NotifyGameSceneBackKey,
                            [](engine::RefCounted*) { postBar(names::NotifyBackDown); });
    on(names::NotifyGameBackToLobby, &UILayer::notifyToLobbyProcess);
    on(names::NotifyGameStandUp, &UILayer::notifyStandProcess);
    on(names::NotifyGameChangeRoom, &UILayer::notifyReplaceProcess);
}

// ---- What the command engine drives ------------------------------------------------

void UILayer::menuSetting(int state)
{
    // A known state is stored after its branch has run, so during openMyTurn getMenuState() still
    // gives the previous one. haveRecieveMenuCmd_ is not set here: if it is false when a turn
    // opens, the buttons light up but a tap sends no decision, so the caller must set it too.
    switch (state) {
    case kMenuHidden:
        if (insuranceBar_) insuranceBar_->setVisible(false);
        if (decisionBar_) decisionBar_->setVisible(false);
        setBarButtonEnabled(split_, false);
        break;
    case kMenuWaiting:
        if (insuranceBar_) insuranceBar_->setVisible(false);
        if (decisionBar_) decisionBar_->setVisible(true);
        enableDecisions(false);
        break;
    case kMenuInsurance:
        if (insuranceBar_) insuranceBar_->setVisible(true);
        if (decisionBar_) decisionBar_->setVisible(false);
        break;
    case kMenuMyTurn:
        openMyTurn();
        break;
    default:
        return;
    }
    menuState_ = state;
}

void UILayer::openMyTurn()
{
    if (insuranceBar_) insuranceBar_->setVisible(false);
    if (decisionBar_) decisionBar_->setVisible(true);
    // Turns on hit, stand, surrender and double first; the rules below then take some away or add
    // split.
    enableDecisions(true);
    GameLayer* table = GameLayer::gameLayer();
    // Without a table the seat is -1. isPlayerSeat must be asked before the cast below, because a
    // negative seat would become a huge index.
    const int seat = table ? table->getMyPos() : -1;
    GameData* data = barData();
    const bool seatHasSplit =
        data && GameData::isPlayerSeat(seat) && data->splitFlags[static_cast<std::size_t>(seat)];
    // Looked up without creating: a card not dealt yet is no card at all.
    const PokersLayer* pokers = PokersLayer::pokersLayer();
    // A user who joined mid-round (the table snapshot) may have decided before: a split seat or a
    // hand past its first two cards is past its first decision too.
    const bool firstDecision =
        !havePlayed_ && !seatHasSplit && hand_rules::cardsInHand(pokers, seat, 0) <= kBarFirstDecisionCards;
    // On a first decision surrender and double stay on from enableDecisions, and split joins them
    // if the first two cards pass isSplittablePair. Example: two cards and no earlier turn offer
    // at least four choices; after a hit the next turn finds havePlayed_ true and leaves hit and
    // stand.
    if (firstDecision) {
        setBarButtonEnabled(split_, hand_rules::isSplittablePair(hand_rules::cardCodeAt(pokers, seat, 0, 1),
                                                                 hand_rules::cardCodeAt(pokers, seat, 0, 2)));
    } else {
        setBarButtonEnabled(split_, false);
        setBarButtonEnabled(surrender_, false);
        setBarButtonEnabled(double_, false);
    }
    // Set after firstDecision has been worked out, otherwise the first turn would count as a later
    // one. Nothing in this class sets it back, so setHavePlayed(false) has to be called before a
    // new round.
    havePlayed_ = true;
}

void UILayer::enableDecisions(bool enabled)
{
    for (engine::MenuItemSprite* button : {hit_, stand_, surrender_, double_, split_})
        setBarButtonEnabled(button, enabled);
    // Split is offered only by the rules of the hand.
    if (enabled) setBarButtonEnabled(split_, false);
}

std::vector<std::string> UILayer::getOfferedDecisions() const
{
    std::vector<std::string> offered;
    // Insurance does not depend on haveRecieveMenuCmd_, just as the insurance taps do not test it.
    // Their bar is hidden once the question is answered, which empties this part.
    if (insuranceBar_ && insuranceBar_->isVisible()) {
        if (isBarButtonOn(insuranceYes_)) offered.emplace_back("insurance");
        if (isBarButtonOn(insuranceNo_)) offered.emplace_back("no insurance");
    }
    // The flag is needed besides the visibility: after a tap on stand the bar stays up with its
    // buttons enabled, though a further tap would send nothing.
    if (decisionBar_ && decisionBar_->isVisible() && haveRecieveMenuCmd_) {
        const std::pair<const engine::MenuItemSprite*, const char*> buttons[] = {{hit_, "hit"},
                                                                                 {stand_, "stand"},
                                                                                 {double_, "double"},
                                                                                 {split_, "split"},
                                                                                 {surrender_, "surrender"}};
        for (const auto& [button, name] : buttons) {
            if (isBarButtonOn(button)) offered.emplace_back(name);
        }
    }
    return offered;
}

// ---- Taps ------------------------------------------------------------------------------

void UILayer::menuHitTouched()
{
    // Clearing the flag after sending makes a quick second tap harmless: no other decision goes
    // out until setHaveRecieveMenuCmd(true). Unlike the other decisions, a hit continues below
    // even when nothing was sent.
    if (haveRecieveMenuCmd_) {
        action_bar_requests::sendDecision(Decision::Hit);
        haveRecieveMenuCmd_ = false;
    }
    // A hand that has taken a card can neither give up nor double any more.
    setBarButtonEnabled(surrender_, false);
    setBarButtonEnabled(double_, false);
    postBar(names::NotifyCloseTipsLayer);
}

void UILayer::menuStayTouched()
{
    // The buttons stay enabled after the tap; the flag alone holds back a second command.
    if (!haveRecieveMenuCmd_) return;
    action_bar_requests::sendDecision(Decision::Stand);
    haveRecieveMenuCmd_ = false;
    postBar(names::NotifyCloseTipsLayer);
}

void UILayer::menuSurrendTouched()
{
    if (!haveRecieveMenuCmd_) return;
    action_bar_requests::sendDecision(Decision::Surrender);
    haveRecieveMenuCmd_ = false;
    postBar(names::NotifyCloseTipsLayer);
}

void UILayer::menuDoubleTouched()
{
    // The flag is tested first, so a tap during the wait does not raise the money box. Doubling
    // costs the stake once more: a stake of 5,000 needs at least 5,000 in the profile. If the
    // money falls short the flag stays true and the user can still choose hit or stand.
    if (!haveRecieveMenuCmd_ || !checkMoney(myStake())) return;
    action_bar_requests::sendDecision(Decision::Double);
    haveRecieveMenuCmd_ = false;
    postBar(names::NotifyCloseTipsLayer);
}

void UILayer::menuSplitTouched()
{
    if (!haveRecieveMenuCmd_ || !checkMoney(myStake())) return;
    action_bar_requests::sendDecision(Decision::Split);
    haveRecieveMenuCmd_ = false;
    // Disables the five decisions while the split is carried out; a later menuSetting(kMenuMyTurn)
    // opens them again.
    menuSetting(kMenuWaiting);
    postBar(names::NotifyCloseTipsLayer);
}

void UILayer::menuInsuranceYesTouched()
{
    // Checked before the bar is hidden, so a user who cannot pay still has the question in front
    // of them and can answer no.
    if (!checkMoney(hand_rules::insuranceCost(myStake()))) return;
    // Hiding the bar is what prevents a second answer, as no flag guards these two taps.
    // menuState_ stays kMenuInsurance until the next menuSetting.
    if (insuranceBar_) insuranceBar_->setVisible(false);
    action_bar_requests::sendInsurance(true);
    postBar(names::NotifyCloseTipsLayer);
}

void UILayer::menuInsuranceNoTouched()
{
    if (insuranceBar_) insuranceBar_->setVisible(false);
    action_bar_requests::sendInsurance(false);
    postBar(names::NotifyCloseTipsLayer);
}

bool UILayer::checkMoney(long long cost) const
{
    ProfileData* profiles = GameGlobal::dataModal ? GameGlobal::dataModal->profileData() : nullptr;
    ProfileParam* profile = profiles ? profiles->getProfileParam() : nullptr;
    // Money equal to the cost is enough. A missing profile counts as too little and also brings up
    // the box, so this belongs in answer to a tap and not in a silent test.
    if (profile && profile->getCMoney() >= cost) return true;
    engine::showMessageBox("", LocalizedStringFromTable("金額不足", "gameString"),
                           LocalizedStringFromTable("確認", "commonString"));
    return false;
}

long long UILayer::myStake() const
{
    GameLayer* table = GameLayer::gameLayer();
    GameData* data = barData();
    // The seat is checked before it is used as an index into seatBets.
    if (!table || !data || !GameData::isPlayerSeat(table->getMyPos())) return 0;
    return data->seatBets[static_cast<std::size_t>(table->getMyPos())];
}

void UILayer::openUIBetLayer()
{
    // Scaled to 0 instead of hidden, so that the pop on NotifyOpenBetMenu can bring it back. The
    // boxed false opens the betting panel without its jumping hint.
    if (betButton_) betButton_->setScale(0);
    postBar(names::NotifyOpenUIBetLayer, engine::BoxedBool::create(false));
}

void UILayer::openEmoticonLayer()
{
    action_bar_requests::sendMoodsRequest();
    if (emoticons_) emoticons_->show();
}

void UILayer::openGameIntroLayer()
{
    engine::getAnalytics().logEvent(kBarRulesEvent);
    // A new page is made for each tap and added above the other children.
    if (SettingIntroLayer* rules = SettingIntroLayer::create(0)) addChild(rules, kBarZPopup);
}

void UILayer::openMainOption()
{
    if (backButton_) {
        // Disabled at once, so a second tap during the 0.15 s shrink does not open the menu again.
        // NotifyOpenUIOptionMenu enables it later.
        backButton_->setEnabled(false);
        backButton_->stopAllActions();
        backButton_->runAction(engine::Sequence::create(
            engine::EaseBackIn::create(engine::ScaleTo::create(kBarBackShrinkSeconds, 0)),
            engine::Hide::create()));
    }
    if (option_) option_->openMainOption();
}

// ---- The ways out ----------------------------------------------------------------------

void UILayer::closeSeatButtons()
{
    // Hides both bars and switches split off. The bet button stays visible but dead until
    // NotifyEnableBetMenu arrives with true.
    menuSetting(kMenuHidden);
    setBarButtonEnabled(betButton_, false);
    if (emoticonButton_) emoticonButton_->setVisible(false);
}

void UILayer::notifyToLobbyProcess(engine::RefCounted* object)
{
    GameLayer* table = GameLayer::gameLayer();
    if (object) {
        // Carried out by the command engine once the round is over.
        if (table) table->setGameLeaveType(GameLayer::kLeaveToLobby);
        return;
    }
    postBar(names::NotifyCloseOption);
    action_bar_requests::sendBackToLobby();
    GameData* data = barData();
    if (data) data->setScratchWaitSec(0);
    if (table) table->leaveProcess();
    if (data) data->cleanMessageQueue();
    // Looked up again instead of using `table`, so the leave type is reset only on a table that is
    // still the live one after leaveProcess.
    if (GameLayer* stillThere = GameLayer::gameLayer()) stillThere->setGameLeaveType(GameLayer::kLeaveNone);
    if (LobbyScene* lobby = LobbyScene::scene()) engine::Director::getInstance()->replaceScene(lobby);
}

void UILayer::notifyStandProcess(engine::RefCounted* object)
{
    GameLayer* table = GameLayer::gameLayer();
    if (object) {
        // Just noted on the table; nothing is sent and the buttons stay as they are.
        if (table) table->setGameLeaveType(GameLayer::kLeaveStandUp);
        return;
    }
    action_bar_requests::sendStandUp();
    closeSeatButtons();
    if (table) {
        table->setWasClickStand(true);
        table->setGameLeaveType(GameLayer::kLeaveNone);
    }
    postBar(names::NotifyEnableStand, engine::BoxedBool::create(false));
    // If the panel was open, its closing posts NotifyOpenBetMenu and the bet button pops back.
    // That changes its scale only, so it remains disabled by closeSeatButtons.
    postBar(names::NotifyCloseUIBetLayer);
    postBar(names::NotifyCloseOption);
}

void UILayer::notifyReplaceProcess(engine::RefCounted* object)
{
    GameLayer* table = GameLayer::gameLayer();
    // Tested before the object, so a change already under way also ignores a request meant for the
    // end of the round.
    if (!table || table->getIsReplaceRoomFlag()) return;
    if (object) {
        table->setGameLeaveType(GameLayer::kLeaveChangeRoom);
        return;
    }
    GameData* data = barData();
    // The room type is read from the game data, with 0 sent when there is none.
    action_bar_requests::sendQuickJoin(data ? data->getGameRoomTypeId() : 0);
    closeSeatButtons();
    if (data) {
        // Queued messages are dropped before replaceProcess runs, so those from the table being
        // left are not handled at the next one.
        data->cleanMessageQueue();
        data->setFirstUpdateSeat(true);
    }
    table->replaceProcess();
    // Asked for anew after replaceProcess, for the same reason as when going back to the lobby.
    if (GameLayer* stillThere = GameLayer::gameLayer()) stillThere->setGameLeaveType(GameLayer::kLeaveNone);
    // Both ways out are switched off for the change, and the alert at the end tells the user that
    // it is under way.
    postBar(names::NotifyEnableStand, engine::BoxedBool::create(false));
    postBar(names::NotifyEnableReplace, engine::BoxedBool::create(false));
    postBar(names::NotifyCloseOption);
    postBar(names::NotifyGameSimpleAlert,
            engine::BoxedString::create(LocalizedStringFromTable("正在更換房間", "gameString")));
}
