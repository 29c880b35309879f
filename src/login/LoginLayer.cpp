/*
 * Builds the login screen from two panels shown in turn, one for quick starts and one for account
 * and password, and turns their buttons into a login start. The choice is stored in
 * pendingAction_; startAfterDelay sets a timer that calls loginNodeAnimationDone, which hands the
 * choice to the running LoginScene. Facebook stores its choice but goes through the profile data
 * first. Button presses also clear accountLookupWaiting_, the flag that lets a late account lookup
 * show its hint. Corner taps and a code typed into the account box both post the request for the
 * zone panel.
 */
#include "login/LoginLayer.h"

#include "bridge/NativeInterface.h"
#include "core/BuildSettings.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "core/StandInRecorder.h"
#include "data/ProfileData.h"
#include "engine/actions/Actions.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/services/Analytics.h"
#include "engine/services/MessageBox.h"
#include "engine/services/Random48.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "login/LoginAccountHintLayer.h"
#include "login/LoginScene.h"
#include "toolkit/AutoSizeLabel.h"
#include "toolkit/CodeUtility.h"

#include <string_view>

namespace {

constexpr const char* kLoginStrings = "loginString";
constexpr const char* kLoginFont = "Helvetica";
constexpr const char* kLoginToLobbyKey = "LoginToLobby";
constexpr const char* kComeToLoginKey = "ComeToLogin";
/// The loading step a login start raises itself.
constexpr SocketKey kLoginStartProgress = 21;
constexpr const char* kLoginStartTimer = "loginAnimationDone";
// This timer needs a name of its own: cornerTapped cancels it by name on each tap, and a name
// shared with the login start would cancel that as well.
constexpr const char* kGestureClearTimer = "hiddenGestureClear";

constexpr engine::Point kLoginLogoPlace{70, 262};
constexpr double kLoginStripHeight = 14;
constexpr double kLoginStripFontSize = 9;
constexpr engine::Color4B kLoginStripColor{0, 0, 0, 255};
constexpr double kLoginMaintenanceX = 4;
constexpr double kLoginPanelFadeSeconds = 0.3;

// The guest button's words and their motion.
constexpr double kGuestWordSize = 20;
constexpr double kGuestWordSizeWithId = 18;
constexpr float kGuestIdFontSize = 14;
constexpr engine::Size kGuestIdBox{134, 22};
constexpr double kGuestWordPulseScale = 1.1;
constexpr double kGuestWordPulseSeconds = 0.8;
constexpr double kGuestLightMoveSeconds = 1.6;
constexpr double kGuestLightWaitSeconds = 4;
constexpr double kLoginButtonWordSize = 14;

// The maker panel, in the 432 x 288 layout.
constexpr engine::Point kMakerLogoPlace{300, 226};
constexpr engine::Point kAccountBoxPlace{300, 170};
constexpr engine::Point kPasswordBoxPlace{300, 138};
constexpr engine::Point kLoginButtonPlace{300, 96};
constexpr double kLoginButtonScale = 0.5;
constexpr double kEditBoxFontSize = 12;
constexpr engine::Color3B kEditBoxTextColor{40, 40, 40};
constexpr engine::Color3B kEditBoxPlaceholderColor{150, 150, 150};
constexpr engine::Color3B kMakerCaptionColor{255, 255, 255};

std::string loginUserString(const char* key)
{
    return engine::UserDefault::getInstance()->getStringForKey(key);
}

// Returns null when the normal picture is missing, so callers test the result before placing it. A
// missing pressed picture is passed on as null.
engine::MenuItemSprite* loginFrameButton(const char* normalFrame, const char* pressedFrame,
                                         engine::MenuItemCallback callback)
{
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(normalFrame);
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(pressedFrame);
    if (!normal) return nullptr;
    return engine::MenuItemSprite::create(normal, pressed, std::move(callback));
}

// Accepts a null button and does nothing, so the result of loginFrameButton can be passed straight
// in. The word is a child centred in the button's own box and therefore moves and hides with it.
void addLoginButtonWord(engine::Node* button, const std::string& text, double size)
{
    if (!button) return;
    engine::Label* word = engine::Label::create(text, kLoginFont, size);
    const engine::Size box = button->getContentSize();
    word->setPosition(engine::Point{box.width / 2, box.height / 2});
    button->addChild(word);
}

// Sets what the account and password boxes share; addMakerPanel adds the place, the delegate and
// the password flag. The result can be null, which is why the uses of accountBox_ and passwordBox_
// test them first.
engine::EditBox* loginEditBox(const char* placeholder)
{
    engine::Scale9Sprite* frame = engine::Scale9Sprite::createWithSpriteFrameName("select_01.png");
    engine::EditBox* box = engine::EditBox::create(LoginLayer::kEditBoxSize, frame);
    if (!box) return nullptr;
    box->setFont(kLoginFont, kEditBoxFontSize);
    box->setFontColor(kEditBoxTextColor);
    box->setPlaceholderFontColor(kEditBoxPlaceholderColor);
    box->setPlaceHolder(LocalizedStringFromTable(placeholder, "registerString"));
    box->setInputMode(engine::EditBoxInputMode::SingleLine);
    box->setReturnType(engine::KeyboardReturnType::Done);
    return box;
}

} // namespace

LoginLayer* LoginLayer::create()
{
    auto* layer = engine::makeAutoreleased<LoginLayer>();
    return layer->init() ? layer : nullptr;
}

LoginLayer::LoginLayer() = default;

// The boxes are reference counted and may outlive this layer if something else still holds them,
// so they must stop pointing at it as their delegate.
LoginLayer::~LoginLayer()
{
    if (accountBox_) accountBox_->setDelegate(nullptr);
    if (passwordBox_) passwordBox_->setDelegate(nullptr);
}

bool LoginLayer::init()
{
    if (!engine::Layer::init()) return false;
    setTag(kTag);
    root_ = engine::Node::create();
    addChild(root_);
    addBackdrop();
    addGuestMenu();
    addMakerPanel();
    addCornerButtons();

    autoAccount_ = engine::ObserverRegistration(
        this, notification_names::NotifyLoginAutoAccount, [this](engine::RefCounted* object) {
            if (auto* text = dynamic_cast<engine::BoxedString*>(object))
                notifyLoginAutoAccount(text->getText());
        });
    hostCountry_ = engine::ObserverRegistration(
        this, notification_names::NotifyGetHostGetCountry, [](engine::RefCounted* object) {
            // A post without a text is still logged, with an empty country, whereas the
            // auto-account observer above ignores such a post.
            auto* text = dynamic_cast<engine::BoxedString*>(object);
            engine::getAnalytics().logEvent("country", {{"country", text ? text->getText() : std::string()}});
        });
    twitterPause_ = engine::ObserverRegistration(
        this, notification_names::AddPauseActionOnTwitterLogin,
        [this](engine::RefCounted*) { CodeUtility::addPauseActionByNode(this); });
    twitterResume_ = engine::ObserverRegistration(
        this, notification_names::RemovePauseActionOnTwitterLogin,
        [this](engine::RefCounted*) { CodeUtility::removePauseActionByNode(this); });
    startFirstVisit();
    return true;
}

// Maps a point of the 432 x 288 layout to the screen by centring the layout: half of the extra
// width and height goes before it. With the origin at 0, an extra width of 48 and no extra height,
// (70, 262) becomes (94, 262).
engine::Point LoginLayer::place(engine::Point layoutPoint) const
{
    const engine::Point origin = engine::Director::getInstance()->getVisibleOrigin();
    return {origin.x + CodeUtility::nScreen_Bonus_Width * 0.5 + layoutPoint.x,
            origin.y + CodeUtility::nScreen_Bonus_Height * 0.5 + layoutPoint.y};
}

// A missing picture is skipped and the rest is still built. Depth under root_ follows the z
// values: background -10, logo and avatar at the default, strip 1, both panels 2 and the corner
// buttons 3.
void LoginLayer::addBackdrop()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Point origin = director->getVisibleOrigin();
    if (engine::Sprite* background = engine::Sprite::create("background/lobby_bg.jpg")) {
        background->setPosition(engine::Point{origin.x + visible.width / 2, origin.y + visible.height / 2});
        background->setTag(static_cast<int>(Child::Background));
        root_->addChild(background, -10);
    }
    if (engine::Sprite* logo = engine::Sprite::create("common/common_logo.png")) {
        logo->setPosition(place(kLoginLogoPlace));
        logo->setTag(static_cast<int>(Child::Logo));
        root_->addChild(logo);
    }
    if (engine::Sprite* avatar = engine::Sprite::create("common/common_avatar.png")) {
        // Unlike place(), this position leaves the visible origin out, so it is added here.
        const engine::Point at = getAvatarPosition();
        avatar->setPosition(engine::Point{origin.x + at.x, origin.y + at.y});
        avatar->setTag(static_cast<int>(Child::Avatar));
        root_->addChild(avatar);
    }
    engine::LayerColor* strip =
        engine::LayerColor::create(kLoginStripColor, visible.width, kLoginStripHeight);
    strip->setPosition(origin);
    strip->setTag(static_cast<int>(Child::BottomStrip));
    root_->addChild(strip, 1);
    // The rating badge belongs to a Chinese device language; the pack carries the English texts only.
    engine::Label* maintenance =
        engine::Label::create(LocalizedStringFromTable("維護時間:每週一AM5:00~AM8:00", kLoginStrings),
                              kLoginFont, kLoginStripFontSize);
    maintenance->setAnchorPoint(engine::Point{0, 0.5});
    // Both text lines are children of the strip, so their coordinates count from its corner.
    // Adding the visible origin again would shift them twice.
    maintenance->setPosition(engine::Point{kLoginMaintenanceX, kLoginStripHeight / 2});
    maintenance->setTag(static_cast<int>(Child::MaintenanceLine));
    strip->addChild(maintenance);
    engine::Label* legal =
        engine::Label::create(LocalizedStringFromTable("Copyright © Morvanta. 版權所有", kLoginStrings),
                              kLoginFont, kLoginStripFontSize);
    legal->setAnchorPoint(engine::Point{1, 0.5});
    legal->setPosition(engine::Point{visible.width - kLoginMaintenanceX, kLoginStripHeight / 2});
    legal->setTag(static_cast<int>(Child::LegalLine));
    strip->addChild(legal);
}

void LoginLayer::addGuestMenu()
{
    guestMenu_ = engine::Node::create();
    guestMenu_->setTag(static_cast<int>(Child::GuestMenu));
    // The buttons keep their layout places and the container carries the drop, so the whole column
    // moves as one.
    guestMenu_->setPosition(engine::Point{0, -kMenuColumnDrop});
    root_->addChild(guestMenu_, 2);

    guestButton_ = loginFrameButton("BT_guest_01.png", "BT_guest_02.png",
                                    [this](engine::MenuItem*) { menuGuestButtonSelector(); });
    facebookButton_ = loginFrameButton("BT_facebook_01.png", "BT_facebook_02.png",
                                       [this](engine::MenuItem*) { menuFacebookButtonSelector(); });
    makerAccountButton_ = loginFrameButton("BT_morvanta_01.png", "BT_morvanta_02.png",
                                           [this](engine::MenuItem*) { menuMakerAccountButtonSelector(); });
    if (!guestButton_ || !facebookButton_ || !makerAccountButton_) return;
    guestButton_->setPosition(place(kGuestButtonPlace));
    facebookButton_->setPosition(place(kFacebookButtonPlace));
    makerAccountButton_->setPosition(place(kMakerButtonPlace));
    // Stays hidden until cornerTapped sees the gesture completed.
    makerAccountButton_->setVisible(false);
    addLoginButtonWord(facebookButton_, "Facebook", kLoginButtonWordSize);
    addLoginButtonWord(makerAccountButton_, LocalizedStringFromTable("Morvanta帳號", kLoginStrings),
                       kLoginButtonWordSize);

    // The guest button's words: a returning guest sees the id it plays under.
    const engine::Size box = guestButton_->getContentSize();
    // The lobby flag picks the wording and the stored guest id picks the arrangement,
    // independently of each other. With an id the word is smaller and sits higher to leave room:
    // in a box 50 high, the word is at 31 and the id at 14. Without one the word is centred and
    // pulses, 0.8 seconds up to 1.1 and 0.8 seconds back.
    const bool beenInLobby = engine::UserDefault::getInstance()->getBoolForKey(kLoginToLobbyKey);
    const std::string word = LocalizedStringFromTable(beenInLobby ? "進入大廳" : "按此馬上玩", kLoginStrings);
    const std::string guestId = loginUserString(ProfileData::kTrialLoginAccountKey);
    if (!guestId.empty()) {
        engine::Label* label = engine::Label::create(word, kLoginFont, kGuestWordSizeWithId);
        label->setPosition(engine::Point{box.width / 2, box.height * 0.62});
        guestButton_->addChild(label, 2);
        AutoSizeLabel* id =
            AutoSizeLabel::create("ID:" + guestId, kLoginFont, kGuestIdFontSize, kGuestIdBox,
                                  engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        if (id) {
            id->setPosition(engine::Point{box.width / 2, box.height * 0.28});
            guestButton_->addChild(id, 2);
        }
    } else {
        engine::Label* label = engine::Label::create(word, kLoginFont, kGuestWordSize);
        label->setPosition(engine::Point{box.width / 2, box.height / 2});
        guestButton_->addChild(label, 2);
        label->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(kGuestWordPulseSeconds, kGuestWordPulseScale),
                                     engine::ScaleTo::create(kGuestWordPulseSeconds, 1.0))));
    }
    // The clip is at depth 1 and the words at 2, so the light passes behind the text. The window
    // is centred on the button: in a box 150 wide, a clip 140 wide starts at x 5.
    engine::ClippingNode* clip = engine::ClippingNode::create(
        engine::Rect{(box.width - kGuestLightClip.width) / 2, (box.height - kGuestLightClip.height) / 2,
                     kGuestLightClip.width, kGuestLightClip.height});
    guestButton_->addChild(clip, 1);
    if (engine::Sprite* light = engine::Sprite::createWithSpriteFrameName("BT_guest_light.png")) {
        const double lightWidth = light->getContentSize().width;
        // The light starts wholly outside the left edge and ends wholly outside the right one.
        // With a box 150 wide and a light 40 wide, its centre goes from -20 to 170, a move of 190.
        // It then waits 4 seconds out of sight and jumps back, so a round takes 5.6 seconds.
        const engine::Point start{-lightWidth / 2, box.height / 2};
        light->setPosition(start);
        clip->addChild(light);
        light->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(kGuestLightMoveSeconds, engine::Point{box.width + lightWidth, 0}),
            engine::DelayTime::create(kGuestLightWaitSeconds), engine::Place::create(start))));
    }

    engine::Menu* menu = engine::Menu::create(guestButton_, facebookButton_, makerAccountButton_);
    // The button places are already in the container's coordinates, so the menu must add no offset
    // of its own.
    menu->setPosition(engine::Point{});
    guestMenu_->addChild(menu);
}

void LoginLayer::addMakerPanel()
{
    makerPanel_ = engine::Node::create();
    makerPanel_->setTag(static_cast<int>(Child::MakerPanel));
    makerPanel_->setVisible(false);
    // showMakerPanel fades the container, which draws nothing itself; cascading is what carries
    // that opacity to the logo, boxes and buttons.
    makerPanel_->setCascadeOpacityEnabled(true);
    root_->addChild(makerPanel_, 2);

    if (engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName("logo_morvanta_01.png")) {
        logo->setPosition(place(kMakerLogoPlace));
        makerPanel_->addChild(logo);
        const engine::Size size = logo->getContentSize();
        engine::Label* caption = engine::Label::create(
            LocalizedStringFromTable("Morvanta會員登入", kLoginStrings), kLoginFont, 10);
        caption->setColor(kMakerCaptionColor);
        // The caption belongs to the logo and hangs 8 below its lower edge, so without the logo
        // picture there is no caption either.
        caption->setPosition(engine::Point{size.width / 2, -8});
        logo->addChild(caption);
    }
    accountBox_ = loginEditBox("帳號");
    passwordBox_ = loginEditBox("密碼");
    if (accountBox_) {
        accountBox_->setPosition(place(kAccountBoxPlace));
        accountBox_->setDelegate(this);
        makerPanel_->addChild(accountBox_.get());
    }
    if (passwordBox_) {
        passwordBox_->setInputFlag(engine::EditBoxInputFlag::Password);
        passwordBox_->setPosition(place(kPasswordBoxPlace));
        passwordBox_->setDelegate(this);
        makerPanel_->addChild(passwordBox_.get());
    }
    loginButton_ = loginFrameButton("BT_login_01.png", "BT_login_02.png",
                                    [this](engine::MenuItem*) { menuLoginButtonSelector(); });
    backButton_ = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("BT_back.png"),
                                                 engine::Sprite::createWithSpriteFrameName("BT_back.png"),
                                                 [this](engine::MenuItem*) { menuBackButtonSelector(); });
    // The menu starts empty because either button may be null; those that exist are added one by
    // one.
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Point{});
    makerPanel_->addChild(menu);
    if (loginButton_) {
        loginButton_->setScale(kLoginButtonScale);
        loginButton_->setPosition(place(kLoginButtonPlace));
        menu->addChild(loginButton_);
    }
    if (backButton_) menu->addChild(backButton_);
    // The panel is built without its way back: it is reached only from the hidden button or a conversion.
    dropBackButton();
}

// The items have no picture, so the content size set here is what gives them an area to tap. Half
// the width serves as the inset on both axes: with a size of 40 and a view 288 high at origin 0,
// the centres are (20, 268) and (20, 20).
void LoginLayer::addCornerButtons()
{
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Point origin = director->getVisibleOrigin();
    // The corner is captured by value because the callback runs long after this helper and its
    // arguments are gone.
    auto corner = [this](LoginHiddenGesture::Corner which, engine::Point at) {
        engine::MenuItem* item =
            engine::MenuItem::create([this, which](engine::MenuItem*) { cornerTapped(which); });
        item->setContentSize(kCornerButtonSize);
        item->setPosition(at);
        return item;
    };
    const double half = kCornerButtonSize.width / 2;
    engine::Menu* menu = engine::Menu::create(
        corner(LoginHiddenGesture::Corner::TopLeft,
               engine::Point{origin.x + half, origin.y + visible.height - half}),
        corner(LoginHiddenGesture::Corner::BottomLeft, engine::Point{origin.x + half, origin.y + half}));
    menu->setPosition(engine::Point{});
    menu->setTag(static_cast<int>(Child::CornerButtons));
    root_->addChild(menu, 3);
}

// Looks up a remembered account on the first showing that finds the stored flag unset. The flag is
// written and flushed before anything else, so a lookup that fails or is cut short is not repeated
// next time. A known account, Facebook token or guest id makes the lookup needless.
void LoginLayer::startFirstVisit()
{
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    if (defaults->getBoolForKey(kComeToLoginKey)) return;
    defaults->setBoolForKey(kComeToLoginKey, true);
    defaults->flush();
    std::string account;
    std::string token;
    NativeInterface::getAccount(account);
    NativeInterface::getFBToken(token);
    if (!account.empty() || !token.empty() || !loginUserString(ProfileData::kTrialLoginAccountKey).empty())
        return;
    // Set before the request starts, so that the callbacks find the flag in its final state
    // however soon they run; a failure clears it.
    accountLookupWaiting_ = true;
    startAccountLookup();
}

void LoginLayer::startAccountLookup()
{
    std::string machineId;
    std::string bundleId;
    std::string version;
    NativeInterface::getUUID(machineId);
    NativeInterface::getBundleID(bundleId);
    NativeInterface::getGameVersion(version);
    // The remainder keeps the number between 0 and 9999.
    const int random = engine::getDefaultRandom48().next31() % 10000;
    accountLookup_.start(
        LoginAccountLookup::requestUrl(build_settings::kAccountLookupUrl, machineId, bundleId, version,
                                       random),
        [this](const LoginRememberedAccount& found) {
            // The player may have pressed a button while the request was under way; the flag is
            // then false and the answer is dropped.
            if (accountLookupWaiting_) showAccountHint(found);
        },
        [this] { accountLookupWaiting_ = false; });
}

// The hint is added to the layer itself and not to root_, so its depth is compared with root_ as a
// whole and not with the panels inside it.
void LoginLayer::showAccountHint(const LoginRememberedAccount& account)
{
    LoginAccountHintLayer* hint = LoginAccountHintLayer::create(account.account, account.caption);
    if (!hint) return;
    hint->setTag(static_cast<int>(Child::AccountHint));
    addChild(hint, kAccountHintZ);
}

// ---- States -----------------------------------------------------------------

void LoginLayer::loginNodeComeBack()
{
    // Reported too: the screens that send the player back here follow its return.
    recordStandInCall(this, "loginNodeComeBack");
    // A converted guest account may no longer come in as a guest.
    if (engine::UserDefault::getInstance()->getIntegerForKey(ProfileData::kTrialRetiredKey) != 1) return;
    showMakerPanel(false);
    dropBackButton();
}

// Fills in the account and leaves the password box as it is, for the player to complete. With the
// back button dropped, the panel offers no way to the guest menu.
void LoginLayer::notifyLoginAutoAccount(const std::string& account)
{
    setAccountText(account);
    showMakerPanel(false);
    dropBackButton();
}

// Hides the guest menu first, so the two panels are not shown together. Opacity is set on both
// paths, since the panel may carry a value from an earlier showing: a fade starts from 0, a direct
// showing is fully opaque at once.
void LoginLayer::showMakerPanel(bool fadeIn)
{
    if (guestMenu_) guestMenu_->setVisible(false);
    if (!makerPanel_) return;
    makerPanel_->setVisible(true);
    if (fadeIn) {
        makerPanel_->setOpacity(0);
        makerPanel_->runAction(engine::FadeIn::create(kLoginPanelFadeSeconds));
    } else {
        makerPanel_->setOpacity(255);
    }
}

// The counterpart of showMakerPanel, but it fades in each time. Cascading is switched on here
// because addGuestMenu leaves it unset, and without it the fade would not reach the buttons.
void LoginLayer::showGuestMenu()
{
    if (makerPanel_) makerPanel_->setVisible(false);
    if (!guestMenu_) return;
    guestMenu_->setVisible(true);
    guestMenu_->setCascadeOpacityEnabled(true);
    guestMenu_->setOpacity(0);
    guestMenu_->runAction(engine::FadeIn::create(kLoginPanelFadeSeconds));
}

// Can be called repeatedly: the pointer is cleared after the removal, so later calls return at
// once. The button is not built again, so the drop lasts as long as the layer.
void LoginLayer::dropBackButton()
{
    if (!backButton_) return;
    backButton_->removeFromParentAndCleanup(true);
    backButton_ = nullptr;
}

// ---- Buttons ----------------------------------------------------------------

void LoginLayer::buttonPressed()
{
    // Once the player has made a choice, a lookup answer that arrives later must not put its hint
    // over it.
    accountLookupWaiting_ = false;
}

// The action is stored before the timer is set, because loginNodeAnimationDone reads it from the
// member. A later choice made before the timer fires therefore replaces the earlier one. The zero
// delay still goes through the scheduler, so the loading view does not go up inside the button's
// own callback.
void LoginLayer::startAfterDelay(LoginLeaveAction action)
{
    pendingAction_ = action;
    scheduleOnce(
        kLoginStartTimer, [this](double) { loginNodeAnimationDone(); }, 0);
}

void LoginLayer::menuGuestButtonSelector()
{
    buttonPressed();
    startAfterDelay(LoginLeaveAction::Guest);
}

// No timer is set here, unlike the guest start: the press asks the profile data for a Facebook
// login and ends. loginNodeGoOutWithLoginAction is the entry through which a login can then be
// started with an action given from outside.
void LoginLayer::menuFacebookButtonSelector()
{
    buttonPressed();
    pendingAction_ = LoginLeaveAction::Facebook;
    if (GameGlobal::dataModal) GameGlobal::dataModal->profileData()->loginFacebook();
}

void LoginLayer::menuMakerAccountButtonSelector()
{
    buttonPressed();
    showMakerPanel(true);
}

void LoginLayer::menuBackButtonSelector()
{
    buttonPressed();
    showGuestMenu();
}

// The checks run in a fixed order, account, password, hidden code, and the first that applies ends
// the press. The code therefore takes effect only when the password box has some text too. Boxes
// that could not be made read as empty and lead to the same messages.
void LoginLayer::menuLoginButtonSelector()
{
    buttonPressed();
    std::string account = getAccountText();
    const std::string password = getPasswordText();
    const char* button = LocalizedStringFromTable("確認", "commonString");
    if (account.empty()) {
        engine::showMessageBox(LocalizedStringFromTable("使用者帳號未輸入", kLoginStrings), "", button);
        return;
    }
    if (password.empty()) {
        engine::showMessageBox(LocalizedStringFromTable("使用者密碼未輸入", kLoginStrings), "", button);
        return;
    }
    const std::string_view code = build_settings::kHiddenZoneCode;
    // The code may stand anywhere in the account, and its first occurrence is cut out: with a code
    // "XY", "amyXY" becomes "amy" in the box and no login starts, so the player presses again. The
    // test for an empty code matters because find reports an empty text at position 0, which would
    // turn every login into a panel request.
    if (const std::size_t at = account.find(code); !code.empty() && at != std::string::npos) {
        account.erase(at, code.size());
        setAccountText(account);
        engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyShowChangeURL);
        return;
    }
    startAfterDelay(LoginLeaveAction::Account);
}

void LoginLayer::loginNodeGoOutWithLoginAction(LoginLeaveAction action)
{
    startAfterDelay(action);
}

// The loading view goes up before the step is reported and the scene is asked, so it already
// covers the screen when the login work begins. The cast gives null when the running scene is not
// a LoginScene, and no action is started then.
void LoginLayer::loginNodeAnimationDone()
{
    CodeUtility::addBigLoadingView(true, true);
    if (GameGlobal::dataModal) GameGlobal::dataModal->profileData()->processKeyValue(kLoginStartProgress, "");
    if (auto* scene = dynamic_cast<LoginScene*>(engine::Director::getInstance()->getRunningScene()))
        scene->startLoginAction(pendingAction_);
}

void LoginLayer::cornerTapped(LoginHiddenGesture::Corner corner)
{
    // The clear is postponed by each tap, so the gaps count and not the total time. Taps at 0,
    // 0.8, 1.6 and 2.4 seconds complete the gesture; without the cancelling below, the first timer
    // would empty the list at 1.0.
    const bool complete = gesture_.tap(corner);
    // One pending clear, counted from the latest tap.
    unschedule(kGestureClearTimer);
    scheduleOnce(
        kGestureClearTimer, [this](double) { gesture_.clear(); }, LoginHiddenGesture::kClearSeconds);
    if (!complete) return;
    // Once complete, the gesture stays so until the clear, so a fifth tap within the second posts
    // again. The account button is revealed on this path alone; the typed code posts the same
    // request but leaves the button hidden.
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyShowChangeURL);
    if (makerAccountButton_) makerAccountButton_->setVisible(true);
}

// ---- Edit boxes -------------------------------------------------------------

void LoginLayer::setAccountText(const std::string& text)
{
    if (accountBox_) accountBox_->setText(text);
}

void LoginLayer::setPasswordText(const std::string& text)
{
    if (passwordBox_) passwordBox_->setText(text);
}

// A missing box reads as empty text, which menuLoginButtonSelector treats as an account not
// entered.
std::string LoginLayer::getAccountText() const
{
    return accountBox_ ? accountBox_->getText() : std::string();
}

std::string LoginLayer::getPasswordText() const
{
    return passwordBox_ ? passwordBox_->getText() : std::string();
}

// ---- Navigation -------------------------------------------------------------

// The registration screens that will cover this one report how it is uncovered.
void LoginLayer::viewWillAppear()
{
    recordStandInCall(this, "viewWillAppear");
}

void LoginLayer::viewDidAppear()
{
    recordStandInCall(this, "viewDidAppear");
}

void LoginLayer::viewWillDisappear()
{
    recordStandInCall(this, "viewWillDisappear");
}

void LoginLayer::viewDidDisappear()
{
    recordStandInCall(this, "viewDidDisappear");
}

// Uses the same centring as place() but without the visible origin, which the caller must add.
// With an extra width of 48 and no extra height it gives (118, 80).
engine::Point LoginLayer::getAvatarPosition()
{
    return {CodeUtility::nScreen_Bonus_Width * 0.5 + 94, CodeUtility::nScreen_Bonus_Height * 0.5 + 80};
}
