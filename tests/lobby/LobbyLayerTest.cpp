// The lobby's main screen in a running lobby: its buttons, the table choices, the notifications it handles,
// its banners, and what it shows when it is built (coupon, first login).
#include "lobby/LobbyTestSupport.h"

#include "support/CaseNames.h"

#include "bridge/HostEntries.h"
#include "core/NotificationNames.h"
#include "data/LobbyAction.h"
#include "data/LobbyActionListParam.h"
#include "data/LobbyAnnounceParam.h"
#include "data/LobbyBannerParam.h"
#include "data/LobbyDialogParam.h"
#include "data/LobbyEventParam.h"
#include "data/LobbyNotifyParam.h"
#include "data/RewardLayerParam.h"
#include "data/ShopMessageParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefArray.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/widgets/MenuItem.h"
#include "host/offscreen/OffscreenContext.h"
#include "host/offscreen/PngFile.h"
#include "lobby/EventLayer.h"
#include "lobby/LobbyActionListLayer.h"
#include "lobby/LobbyBannerStrip.h"
#include "lobby/LobbyDailyLayer.h"
#include "lobby/LobbyInviteDialogLayer.h"
#include "lobby/LobbyPromotionLayers.h"
#include "lobby/LobbyTableLayer.h"
#include "lobby/LobbyTableSelectParam.h"
#include "lobby/MessageNodes.h"
#include "lobby/RoomLayer.h"
#include "lobby/StepUpLayers.h"
#include "settings/SettingIntroLayer.h"
#include "settings/SettingLayer.h"
#include "shop/PurchaseLayer.h"
#include "shop/ShopLayer.h"
#include "shop/ShopMessageLayer.h"
#include "social/RankListLayer.h"
#include "table/RewardLayer.h"
#include "toolkit/BadgeNode.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/LoadingViewUtility.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Child = LobbyLayer::Child;
using lobby_test::LobbyFixture;
using test_support::PrintTo;

// Frames that a push or a pop is given to finish its slide. Tests run these before they read the
// navigation stack or expect the lobby to take taps again.
constexpr int kLobbyLayerSlideFrames = 18;

// Posts through the notification center, so a test also covers the layer's registration for that
// name and not just its handler. Handlers run inside the call: the tests read the layer's children
// right after it without drawing a frame. The null default stands for a notification that carries
// nothing.
void postToLobby(const char* name, engine::RefCounted* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

/// The children of `parent` of class `T`.
template <class T> std::vector<T*> childrenOf(engine::Node* parent)
{
    // Only direct children are looked at, in child order, and a class derived from `T` counts as a
    // match. The result is a copy of plain pointers, so removing a child while looping over it is
    // fine, but a list taken before time passes can hold children that have since gone; fetch it
    // again after `advance`.
    std::vector<T*> found;
    for (engine::Node* child : parent->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    }
    return found;
}

// A running lobby for a signed-in player whose level 12 and 250,000 chips lie above the limits the
// table choices check (level 3 and 10,000). Tests that need a poorer or newer player change the
// profile themselves, before or after entering, depending on when the layer reads the value.
class LobbyLayerTest : public LobbyFixture {
protected:
    // The lobby is not entered here. Several things, such as the coupon bubble, the first-login
    // promotion and the star, are decided while the layer is built, so a test must be able to
    // change the profile first.
    void SetUp() override
    {
        LobbyFixture::SetUp();
        profile()->setAccount("alice01@an");
        profile()->setCMoney(250000);
        profile()->setLevel(12);
    }
    // Call this before `topScreen` or any use of `lobby_`, which it sets. A second call enters a
    // new lobby and makes `lobby_` point at that one, which is how a test sees the layer built
    // again with another profile.
    LobbyLayer* enterLayer()
    {
        lobby_ = enterLobby();
        return lobby_->getLobbyLayer();
    }
    /// The screen on top of the navigation stack, once the slides are over.
    engine::Node* topScreen()
    {
        // Each call lets time pass, so anything timed in the lobby moves on too. The screen is the
        // first child of the stack's top entry; with nothing pushed, that entry is the lobby's
        // own.
        frames(kLobbyLayerSlideFrames);
        return lobby_->getNavigationStack().getTop()->getChildren().front();
    }
    /// A PNG of `width` x `height`, as the host would read it.
    std::vector<unsigned char> pngBytes(int width, int height)
    {
        // Four bytes a pixel, all with the value 200: the default 204 x 92 gives 75,072 bytes. The
        // product is computed as an int before the cast, which is ample for pictures of this size.
        offscreen::Pixels pixels{
            width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 200)};
        // The size is part of the name, so pictures of different sizes do not overwrite each
        // other. Two banners of the same size write the same file again with the same content.
        const std::string path =
            writablePath() + "banner-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        std::string why;
        // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and
        // cannot be used in a function that returns one. After a failed write the function still
        // returns whatever the file holds, possibly nothing.
        EXPECT_TRUE(offscreen::writePng(path, pixels, why)) << why;
        // Binary mode and stream-buffer iterators keep the bytes as they are; formatted reading
        // would drop those that look like white space.
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    /// A strip banner of the lobby data whose picture has arrived (or not, with `width` 0).
    LobbyBannerParam* addStripBanner(const std::string& link, int width = 204, int height = 92)
    {
        // The banner joins the lobby data first and its picture is reported afterwards, so it
        // already has its place in the order when the picture comes. The default 204 x 92 is twice
        // the 102 x 46 at which the strip draws it.
        LobbyBannerParam* banner = LobbyBannerParam::create();
        banner->setLink(link.c_str());
        lobbyInfo()->getBannerArray()->addObject(banner);
        // Only the width decides whether there is a picture. With width 0 the byte list stays
        // empty, and the banner is told of a finished read with a null pointer and size 0, which
        // is the case of a picture that never arrived.
        std::vector<unsigned char> bytes = width > 0 ? pngBytes(width, height) : std::vector<unsigned char>{};
        banner->notifyFileReadDone(bytes.empty() ? nullptr : bytes.data(),
                                   static_cast<unsigned>(bytes.size()), nullptr);
        return banner;
    }

    // Null until `enterLayer` has run.
    LobbyScene* lobby_ = nullptr;
};

using LobbyLayerAlone = testing_support::GameFixture;

TEST_F(LobbyLayerAlone, ReportsLeaveDialogsAndAppearanceCalls)
{
    LobbyLayer* layer = LobbyLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(standIns().count(layer, "showBackAd"), 0);
    layer->showBackAd();
    layer->showBackAd();
    EXPECT_EQ(standIns().count(layer, "showBackAd"), 2);

    // The four appearance calls go through the interface that the navigation uses, so they reach
    // the layer by virtual dispatch and are still recorded under the layer itself.
    LayerPushProtocol* screen = layer;
    screen->viewWillDisappear();
    screen->viewDidDisappear();
    screen->viewWillAppear();
    screen->viewDidAppear();
    EXPECT_EQ(standIns().callsOf(layer),
              (std::vector<std::string>{"showBackAd", "showBackAd", "viewWillDisappear", "viewDidDisappear",
                                        "viewWillAppear", "viewDidAppear"}));
}

// ---- Buttons -----------------------------------------------------------------------------

struct ButtonCase {
    // Becomes the last part of the test's name, so it must be unique within the list and made of
    // letters, digits and underscores.
    const char* name;
    Child button;
    /// Whether the effect is there: a pushed screen or a pop-up on the layer.
    std::function<bool(LobbyLayer*, engine::Node* top)> opened;
    /// The analytics event, or empty for none.
    const char* logged;
};

// Builds a check that looks only at the screen on top of the stack. It fails for a button that
// opened a pop-up instead, since the top screen is then still the lobby's own.
template <class Screen> std::function<bool(LobbyLayer*, engine::Node*)> pushes()
{
    return [](LobbyLayer*, engine::Node* top) { return dynamic_cast<Screen*>(top) != nullptr; };
}

// Builds a check that looks only at the layer's children. Exactly one pop-up must be there, so a
// button that opens its dialog twice fails as well as one that uses the wrong z-order.
template <class Popup> std::function<bool(LobbyLayer*, engine::Node*)> addsAt(int z)
{
    return [z](LobbyLayer* layer, engine::Node*) {
        const std::vector<Popup*> popups = childrenOf<Popup>(layer);
        return popups.size() == 1 && popups.front()->getZOrder() == z;
    };
}

class LobbyLayerButton : public LobbyLayerTest, public testing::WithParamInterface<ButtonCase> {};

// `activate` is called on the button itself instead of tapping its place on the screen. This also
// reaches the action and invitation buttons, which are hidden in a fresh lobby until their data or
// notification arrives.
TEST_P(LobbyLayerButton, OpensItsScreenOrPopup)
{
    const ButtonCase& c = GetParam();
    // Gives the announcement button something to open. It is delivered before the lobby is
    // entered, so the layer finds it in the data when it is built.
    lobbyInfo()->processKeyValue(32, R"([[1,"Title","Body","a-1"],0,"",""])");
    LobbyLayer* layer = enterLayer();
    engine::MenuItemSprite* button = layer->getButton(c.button);
    ASSERT_NE(button, nullptr);
    // Counted after entering, because entering the lobby logs an event of its own. The button must
    // then add exactly one event, or none when the case names none.
    const std::size_t events = analytics().size();
    button->activate();
    EXPECT_TRUE(c.opened(layer, topScreen()));
    const std::vector<engine::AnalyticsCall> calls = analytics();
    const std::string logged = c.logged;
    if (logged.empty()) {
        EXPECT_EQ(calls.size(), events);
    } else {
        // Fatal, so that `back` is not read from a list that did not grow.
        ASSERT_EQ(calls.size(), events + 1);
        EXPECT_EQ(calls.back().text, logged);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LobbyLayerButton,
    testing::Values(
        ButtonCase{"settings", Child::SettingButton, pushes<SettingLayer>(), ""},
        ButtonCase{"events", Child::EventButton, pushes<EventLayer>(), "lobbyevent"},
        ButtonCase{"chips", Child::ChipButton, pushes<PurchaseLayer>(), "lobbycredit"},
        ButtonCase{"shop", Child::ShopButton, addsAt<ShopLayer>(LobbyLayer::kDialogZ), "lobbyshop"},
        ButtonCase{"rank", Child::RankButton, pushes<RankListLayer>(), ""},
        ButtonCase{"rules", Child::IntroButton, pushes<SettingIntroLayer>(), "lobbyrules"},
        ButtonCase{"actions", Child::ActionButton, addsAt<LobbyActionListLayer>(LobbyLayer::kDialogZ), ""},
        ButtonCase{"invite", Child::InviteButton, addsAt<LobbyInviteDialogLayer>(LobbyLayer::kDialogZ), ""},
        ButtonCase{"announcement", Child::AnnounceButton, addsAt<LobbyAnnounceLayer>(LobbyLayer::kNoticeZ),
                   ""}),
    [](const auto& test) { return std::string(test.param.name); });

// The shop can be opened for different receivers and with different filters. From the lobby it
// gets open type 0, the filter "NON" and, as the receiver, the account that `SetUp` put in the
// profile.
TEST_F(LobbyLayerTest, TheShopIsTheUsersOwnWithEveryItem)
{
    LobbyLayer* layer = enterLayer();
    layer->getButton(Child::ShopButton)->activate();
    const std::vector<ShopLayer*> shops = childrenOf<ShopLayer>(layer);
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops.front()->getShopOpenType(), 0);
    EXPECT_EQ(shops.front()->getSendID(), "alice01@an");
    EXPECT_EQ(shops.front()->getOpenFilter(), "NON");
    EXPECT_EQ(childrenOf<SettingIntroLayer>(layer).size(), 0u);
}

// The first button that pushes a screen makes the layer refuse further ones until the lobby
// appears again. Without that, quick taps during the slide would stack several screens. Popping
// the pushed screen brings the lobby back and turns the buttons on again.
TEST_F(LobbyLayerTest, ScreenButtonsActOnceUntilTheLobbyShowsAgain)
{
    LobbyLayer* layer = enterLayer();
    ASSERT_TRUE(layer->isInteractive());
    layer->menuSettingClick();
    EXPECT_FALSE(layer->isInteractive());
    layer->menuEventClick();
    layer->menuChipClick();
    frames(kLobbyLayerSlideFrames);
    // Two entries are the lobby and the settings; had the event and chip clicks been taken, there
    // would be more.
    EXPECT_EQ(lobby_->getNavigationStack().size(), 2u) << "only the settings were pushed";
    // The settings button logs nothing, so the last event is still the one from entering. An
    // accepted event or chip click would have left "lobbyevent" or "lobbycredit" here.
    EXPECT_EQ(analyticsEvents().back(), "lobby") << "the refused taps logged nothing";

    lobby_->pushToLayerByFlag(PushLayer::Pop, false, true);
    frames(kLobbyLayerSlideFrames);
    EXPECT_TRUE(layer->isInteractive());
    layer->menuEventClick();
    frames(kLobbyLayerSlideFrames);
    EXPECT_EQ(lobby_->getNavigationStack().size(), 2u);
    EXPECT_NE(dynamic_cast<EventLayer*>(topScreen()), nullptr);
}

// The back key and a direct `showBackAd` both ask for the leave dialog. The second request finds
// it open already and must not add another on top.
TEST_F(LobbyLayerTest, TheLeaveDialogOpensOnceAtItsPlace)
{
    LobbyLayer* layer = enterLayer();
    pressKey(engine::KeypadDispatcher::kKeyBack);
    layer->showBackAd();
    const std::vector<LobbyBackDialogLayer*> dialogs = childrenOf<LobbyBackDialogLayer>(layer);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs.front()->getZOrder(), LobbyLayer::kBackDialogZ);
}

// ---- The table buttons and their choices ------------------------------------------------------

TEST_F(LobbyLayerTest, TheTableButtonsSitInTheOuterThirdsAndPostTheirChoice)
{
    LobbyLayer* layer = enterLayer();
    LobbyTableLayer* table = layer->getTableLayer();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getZOrder(), LobbyLayer::kTableZ);
    const double visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    // The buttons mirror each other: one lies this far from the left edge, the other as far from
    // the right. For a visible width of 480 it is (480 - 212) / 3 = 89.33, which puts the play
    // button at 390.67.
    const double third = (visibleWidth - 212) / 3;
    const double y = LayoutUtility::nScreen_Bonus_Height / 2 + 140;
    EXPECT_DOUBLE_EQ(table->getRoomListButton()->getPosition().x, third);
    EXPECT_DOUBLE_EQ(table->getPlayButton()->getPosition().x, visibleWidth - third);
    EXPECT_DOUBLE_EQ(table->getPlayButton()->getPosition().y, y);

    // Forgets the notifications from entering, so that those read below can only come from this
    // press.
    recorder->clear();
    // One press runs through the whole chain: the table layer posts `NotifyTableSelect` with the
    // choice and the button's position, the lobby layer turns it into `GoQuickPlay`, and the scene
    // answers that by sending "quickJoinP" to the host. Each link is checked in turn below.
    table->getPlayButton()->activate();
    auto* choice =
        dynamic_cast<LobbyTableSelectParam*>(recorder->lastObject(notification_names::NotifyTableSelect));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->getTableSelect(), TableSelect::QuickPlay);
    EXPECT_DOUBLE_EQ(choice->getTablePosition().x, visibleWidth - third);
    EXPECT_EQ(recorder->count(notification_names::GoQuickPlay), 1u) << "the layer dispatched it";
    EXPECT_EQ(sent().back(), "quickJoinP") << "and the scene asked for a seat";

    // The same notification with the other choice leads to a pushed room list instead of a message
    // to the host, and that list must not be in its quick mode.
    table->getRoomListButton()->activate();
    EXPECT_NE(dynamic_cast<RoomLayer*>(topScreen()), nullptr);
    EXPECT_FALSE(dynamic_cast<RoomLayer*>(topScreen())->getIsQuick());
}

struct SlotCase {
    const char* name;
    // A plain int, so that a case can also pass numbers that are not one of the known choices,
    // such as 9 and -1.
    int select;
    int level;
    std::int64_t money;
    /// The dialog kind posted, or -1 for none.
    int dialog;
    // The text handed to the dialog, here the limit that was missed, already formatted with its
    // thousands separator. It is compared only when a dialog is expected.
    const char* text;
};

class LobbyLayerTableSelect : public LobbyLayerTest, public testing::WithParamInterface<SlotCase> {};

// The choice is passed straight to the handler and not posted. The recorder would otherwise hold
// the `NotifyTableSelect` itself, and the check that a case posts nothing at all could not work.
TEST_P(LobbyLayerTableSelect, TheSlotGameAndUnknownChoices)
{
    const SlotCase& c = GetParam();
    LobbyLayer* layer = enterLayer();
    // Set after the lobby was entered: the limits are checked against the profile at the moment of
    // the choice, not against values kept from when the layer was built.
    profile()->setLevel(c.level);
    profile()->setCMoney(c.money);
    recorder->clear();
    host().clearCalls();
    LobbyTableSelectParam* choice = LobbyTableSelectParam::create();
    choice->setTableSelect(static_cast<TableSelect>(c.select));
    layer->notifyTableSelect(choice);
    // Gives a pushed screen time to arrive, so that a stack of one entry really means that none
    // was pushed.
    frames(kLobbyLayerSlideFrames);
    EXPECT_EQ(lobby_->getNavigationStack().size(), 1u);
    EXPECT_TRUE(sent().empty());
    if (c.dialog < 0) {
        EXPECT_TRUE(recorder->names().empty());
        return;
    }
    auto* dialog =
        dynamic_cast<LobbyDialogParam*>(recorder->lastObject(notification_names::NotifyShowLobbyDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDialogType(), c.dialog);
    EXPECT_STREQ(dialog->getDialogString(), c.text);
}

// The level is checked before the chips. Level 2 gives dialog 0 with "3" even with 250,000 chips;
// level 3 with 9,999 gives dialog 7 with "10,000"; level 3 with exactly 10,000 meets both limits,
// so no dialog is posted. In that case and for unknown choices no notification is posted at all.
INSTANTIATE_TEST_SUITE_P(Choices, LobbyLayerTableSelect,
                         testing::Values(SlotCase{"slot_level_2", 2, 2, 250000, 0, "3"},
                                         SlotCase{"slot_level_3_money_9999", 2, 3, 9999, 7, "10,000"},
                                         SlotCase{"slot_level_3_money_10000", 2, 3, 10000, -1, ""},
                                         SlotCase{"unknown_choice", 9, 12, 250000, -1, ""},
                                         SlotCase{"negative_choice", -1, 12, 250000, -1, ""}),
                         [](const auto& test) { return std::string(test.param.name); });

// A notification can carry any object or none, so the handler has to check the type before it
// reads a choice. A boxed 1 is not taken as a choice, even though it holds a number, and null is
// dropped in the same way.
TEST_F(LobbyLayerTest, AChoiceOfAnotherTypeIsIgnored)
{
    LobbyLayer* layer = enterLayer();
    recorder->clear();
    layer->notifyTableSelect(engine::BoxedInt::create(1));
    layer->notifyTableSelect(nullptr);
    EXPECT_TRUE(recorder->names().empty());
}

// ---- Pop-ups on notifications ------------------------------------------------------------

struct PopupCase {
    const char* name;
    // Run once the lobby is up, just before the notification is posted; empty when the case needs
    // no preparation.
    std::function<void()> arrange;
    const char* notification;
    // A function and not a ready object, because the list of cases is built before any test's
    // `SetUp` has run. The object is thus made inside the running test that uses it.
    std::function<engine::RefCounted*()> object;
    /// The pop-ups expected on the layer (by class), each at its z-order.
    std::function<std::vector<int>(LobbyLayer*)> zOrders;
    // One z-order per expected pop-up. An empty list means that none may open.
    std::vector<int> expected;
};

// Returning the z-orders as a list lets one comparison check the number of pop-ups and their
// places together.
template <class Popup> std::function<std::vector<int>(LobbyLayer*)> zOrdersOf()
{
    return [](LobbyLayer* layer) {
        std::vector<int> z;
        for (Popup* popup : childrenOf<Popup>(layer))
            z.push_back(popup->getZOrder());
        return z;
    };
}

class LobbyLayerPopup : public LobbyLayerTest, public testing::WithParamInterface<PopupCase> {};

TEST_P(LobbyLayerPopup, OpensAtItsZOrder)
{
    const PopupCase& c = GetParam();
    LobbyLayer* layer = enterLayer();
    // This has to come after entering. Entering already checks the daily award, so an award set
    // earlier would open its pop-up before the notification was posted.
    if (c.arrange) c.arrange();
    postToLobby(c.notification, c.object ? c.object() : nullptr);
    EXPECT_EQ(c.zOrders(layer), c.expected);
}

// The delay is counted in seconds from the moment the notification is handled.
RewardLayerParam* rewardAfter(float delay)
{
    RewardLayerParam* reward = RewardLayerParam::create();
    reward->delay = delay;
    return reward;
}

// The cases come in groups that show what each handler depends on. `NotifyOpenAction` opens the
// step-up screen for a boxed integer 1 but not for 2 or for the text "1". `NotifyShowStepUp` opens
// two layers at once, so it appears twice, once for each class. The daily award needs a value in
// the profile and is held back during a first trial.
INSTANTIATE_TEST_SUITE_P(
    Notifications, LobbyLayerPopup,
    testing::Values(PopupCase{"big_banner",
                              [] {
                                  // The notification carries no banner; the layer takes it from
                                  // this array. With the array empty, as in the next case, the
                                  // same notification opens nothing.
                                  GameGlobal::dataModal->lobbyInfo()->getBigBannerArray()->addObject(
                                      LobbyBannerParam::create());
                              },
                              notification_names::NotifyBigBannerDone,
                              nullptr,
                              zOrdersOf<LobbyBigBannerLayer>(),
                              {100}},
                    PopupCase{"big_banner_none",
                              nullptr,
                              notification_names::NotifyBigBannerDone,
                              nullptr,
                              zOrdersOf<LobbyBigBannerLayer>(),
                              {}},
                    PopupCase{"open_action_1",
                              nullptr,
                              notification_names::NotifyOpenAction,
                              [] { return engine::BoxedInt::create(1); },
                              zOrdersOf<StepUpMainLayer>(),
                              {100}},
                    PopupCase{"open_action_2",
                              nullptr,
                              notification_names::NotifyOpenAction,
                              [] { return engine::BoxedInt::create(2); },
                              zOrdersOf<StepUpMainLayer>(),
                              {}},
                    PopupCase{"open_action_text",
                              nullptr,
                              notification_names::NotifyOpenAction,
                              [] { return engine::BoxedString::create("1"); },
                              zOrdersOf<StepUpMainLayer>(),
                              {}},
                    PopupCase{"step_up_main",
                              nullptr,
                              notification_names::NotifyShowStepUp,
                              nullptr,
                              zOrdersOf<StepUpMainLayer>(),
                              {100}},
                    PopupCase{"step_up_reward",
                              nullptr,
                              notification_names::NotifyShowStepUp,
                              nullptr,
                              zOrdersOf<StepUpRewardLayer>(),
                              {100}},
                    PopupCase{"reward_at_once",
                              nullptr,
                              notification_names::NotifyShowRewardLayer,
                              [] { return RewardLayerParam::create(); },
                              zOrdersOf<RewardLayer>(),
                              {100}},
                    PopupCase{"reward_delayed_not_yet",
                              nullptr,
                              notification_names::NotifyShowRewardLayerDelay,
                              [] { return rewardAfter(1.5f); },
                              zOrdersOf<RewardLayer>(),
                              {}},
                    PopupCase{
                        "daily_award",
                        [] { GameGlobal::dataModal->profileData()->getProfileParam()->setDaily_Award(1); },
                        notification_names::NotifyCheckLobbyDialog,
                        nullptr,
                        zOrdersOf<LobbyDailyLayer>(),
                        {100}},
                    PopupCase{"daily_award_first_trial",
                              [] {
                                  // Both values are set, so the award alone would open the pop-up,
                                  // as in the case before; the first trial is what keeps it
                                  // closed.
                                  ProfileParam* profile =
                                      GameGlobal::dataModal->profileData()->getProfileParam();
                                  profile->setDaily_Award(1);
                                  profile->setIsFirstTrial(true);
                              },
                              notification_names::NotifyCheckLobbyDialog,
                              nullptr,
                              zOrdersOf<LobbyDailyLayer>(),
                              {}},
                    PopupCase{"daily_award_none",
                              nullptr,
                              notification_names::NotifyCheckLobbyDialog,
                              nullptr,
                              zOrdersOf<LobbyDailyLayer>(),
                              {}},
                    PopupCase{"profile_shop",
                              nullptr,
                              notification_names::NotifyOpenProfileShop,
                              nullptr,
                              zOrdersOf<ShopLayer>(),
                              {100}},
                    PopupCase{"shop_message",
                              nullptr,
                              notification_names::NotifyBuyShopDone,
                              [] { return ShopMessageParam::create(1, "Bought"); },
                              zOrdersOf<ShopMessageLayer>(),
                              {LobbyLayer::kTopmostZ}}),
    [](const auto& test) { return std::string(test.param.name); });

// Two rewards go out through the delayed notification, with 1.5 s and with 0. Nothing shows after
// 1.4 s, and after 1.6 s there is exactly one. A reward without a delay belongs to
// `NotifyShowRewardLayer`, which shows it at once.
TEST_F(LobbyLayerTest, ADelayedRewardWaitsForItsDelay)
{
    LobbyLayer* layer = enterLayer();
    postToLobby(notification_names::NotifyShowRewardLayerDelay, rewardAfter(1.5f));
    postToLobby(notification_names::NotifyShowRewardLayerDelay, rewardAfter(0));
    advance(1.4);
    EXPECT_TRUE(childrenOf<RewardLayer>(layer).empty());
    advance(0.2);
    EXPECT_EQ(childrenOf<RewardLayer>(layer).size(), 1u) << "the one without a delay never shows";
}

// No notification is posted by the test: entering the lobby has to run the same check as
// `NotifyCheckLobbyDialog`. Exactly one pop-up also shows that entering does not open it twice.
TEST_F(LobbyLayerTest, TheDailyAwardIsCheckedWhenTheLobbyEnters)
{
    profile()->setDaily_Award(2);
    profile()->setIsFirstTrial(false);
    LobbyLayer* layer = enterLayer();
    EXPECT_EQ(childrenOf<LobbyDailyLayer>(layer).size(), 1u);
}

// The code is the result carried by the purchase report. Any value but 0 in the list counts as a
// success, the negative one included.
struct PurchaseCase {
    const char* name;
    int code;
    bool refreshes;
};

class LobbyLayerPurchase : public LobbyLayerTest, public testing::WithParamInterface<PurchaseCase> {};

// The message box opens for a refusal as well, with the text of the report. Only the refresh
// depends on the code. It is delayed by half a second, so nothing may be sent at 0.45 s, and at
// 0.55 s the profile request and the two backpack requests must be there in this order.
TEST_P(LobbyLayerPurchase, EverySuccessRefreshesTheProfileAndTheBackpackHalfASecondLater)
{
    const PurchaseCase& c = GetParam();
    LobbyLayer* layer = enterLayer();
    // Drops the messages sent while entering, so that `sent` below lists only what the purchase
    // caused.
    host().clearCalls();
    postToLobby(notification_names::NotifyBuyShopDone, ShopMessageParam::create(c.code, "Done"));
    const std::vector<ShopMessageLayer*> boxes = childrenOf<ShopMessageLayer>(layer);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front()->getText(), "Done");
    // Compared as floats because 0.8 has no exact binary form, and a value that went through a
    // float differs from the double 0.8.
    EXPECT_FLOAT_EQ(static_cast<float>(boxes.front()->getSeconds()), 0.8f);
    EXPECT_EQ(boxes.front()->getBoxSize(), (engine::Size{240, 70}));
    advance(0.45);
    EXPECT_TRUE(sent().empty());
    advance(0.1);
    EXPECT_EQ(sent(), c.refreshes ? (std::vector<std::string>{"session_status [1]", "moods_backpack",
                                                              "act_moods_backpack"})
                                  : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Codes, LobbyLayerPurchase,
                         testing::Values(PurchaseCase{"success", 1, true},
                                         PurchaseCase{"other_success", 2, true},
                                         PurchaseCase{"negative_success", -1, true},
                                         PurchaseCase{"refused", 0, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Without a proper report there is neither a text to show nor a code to judge, so the box and the
// refresh must both be left out. One second is well past the half second after which a refresh
// would go out.
TEST_F(LobbyLayerTest, APurchaseReportOfAnotherTypeShowsNothing)
{
    LobbyLayer* layer = enterLayer();
    host().clearCalls();
    postToLobby(notification_names::NotifyBuyShopDone, engine::BoxedString::create("Done"));
    postToLobby(notification_names::NotifyBuyShopDone);
    advance(1);
    EXPECT_TRUE(childrenOf<ShopMessageLayer>(layer).empty());
    EXPECT_TRUE(sent().empty());
}

// The same notification reports both outcomes. Without an object the exchange succeeded, and the
// layer asks for the profile and keeps a loading view up until it comes. With a text it failed,
// and the text goes into a message box.
TEST_F(LobbyLayerTest, ThePointsExchangeWaitsForTheProfileOrShowsItsFailure)
{
    LobbyLayer* layer = enterLayer();
    host().clearCalls();
    postToLobby(notification_names::Notifygpoint2gmoneyDone);
    EXPECT_TRUE(layer->isWaitingForStatus());
    ASSERT_NE(loadingView(), nullptr);
    EXPECT_EQ(sent(), (std::vector<std::string>{"session_status [1]"}));
    // The waiting flag drops at once, while the loading view is given half a second to go away.
    postToLobby(notification_names::SessionStatusDone);
    EXPECT_FALSE(layer->isWaitingForStatus());
    advance(0.5);
    EXPECT_EQ(loadingView(), nullptr);

    // A profile refresh that nobody waits for leaves another loading view alone.
    LoadingViewUtility::addLoadingView(false);
    // The layer is no longer waiting, so this refresh must not take down a view that some other
    // request put up. The waiting flag is what tells the two situations apart.
    postToLobby(notification_names::SessionStatusDone);
    advance(0.5);
    EXPECT_NE(loadingView(), nullptr);

    // The failure takes down the loading view still up from the step before and then shows its
    // text.
    postToLobby(notification_names::Notifygpoint2gmoneyDone,
                engine::BoxedString::create("Not enough points"));
    advance(0.5);
    EXPECT_EQ(loadingView(), nullptr);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front().text, "Not enough points");
    EXPECT_EQ(boxes().front().button, "OK");
}

// ---- Badges and buttons that follow the data ------------------------------------------------

struct EventTipCase {
    const char* name;
    int accomplish;
    int newEvent;
    /// The badge's text, or empty when it is hidden.
    const char* badge;
};

class LobbyLayerEventBadge : public LobbyLayerTest, public testing::WithParamInterface<EventTipCase> {};

// A count above zero is shown as it is and wins over a new event; without a count, a new event
// shows "!". With neither, the badge is hidden.
TEST_P(LobbyLayerEventBadge, ShowsTheCountOrANewEvent)
{
    const EventTipCase& c = GetParam();
    LobbyLayer* layer = enterLayer();
    LobbyEventParam* tip = LobbyEventParam::create();
    tip->setAccomplish(c.accomplish);
    tip->setNewEvent(c.newEvent);
    postToLobby(notification_names::NotifyUpdateEventTip, tip);
    BadgeNode* badge = layer->getEventBadge();
    ASSERT_NE(badge, nullptr);
    const std::string expected = c.badge;
    EXPECT_EQ(badge->isVisible(), !expected.empty());
    // The text matters only while the badge is visible; what a hidden badge's label holds is left
    // open.
    if (!expected.empty()) {
        EXPECT_EQ(badge->getLabel()->getString(), expected);
    }
}

// Count 2 together with a new event gives "2" and not "!". A count of -4 is treated like 0 and
// hides the badge, so no negative number can appear on it.
INSTANTIATE_TEST_SUITE_P(Tips, LobbyLayerEventBadge,
                         testing::Values(EventTipCase{"count", 3, 0, "3"},
                                         EventTipCase{"count_and_new", 2, 1, "2"},
                                         EventTipCase{"new_only", 0, 1, "!"},
                                         EventTipCase{"nothing", 0, 0, ""},
                                         EventTipCase{"negative_count", -4, 0, ""}),
                         [](const auto& test) { return std::string(test.param.name); });

// The bubble needs a prize item, the wish to show it and the downloaded picture. The picture
// usually comes last, so both the tip and the finished download must lead to the same check.
TEST_F(LobbyLayerTest, AnEventPrizeWithItsPictureShowsItsBubbleForFiveSeconds)
{
    LobbyLayer* layer = enterLayer();
    LobbyEventParam* tip = LobbyEventParam::create();
    tip->setItem(7);
    tip->setShow(1);
    postToLobby(notification_names::NotifyUpdateEventTip, tip);
    EXPECT_TRUE(childrenOf<MessageNode>(layer).empty()) << "the picture is not there yet";

    // The same object is used again with one more flag set, so the picture alone makes the
    // difference to the post before.
    tip->setHaveImage(true);
    postToLobby(notification_names::NotifyDownloadEventImageDone, tip);
    const std::vector<MessageNode*> bubbles = childrenOf<MessageNode>(layer);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_DOUBLE_EQ(bubbles.front()->getPosition().x, LayoutUtility::nScreen_Bonus_Width + 344);
    EXPECT_DOUBLE_EQ(bubbles.front()->getPosition().y, LayoutUtility::nScreen_Bonus_Height + 225);
    // The two steps bracket the five seconds: the bubble is still there at 4.9 s and gone at 5.1
    // s.
    advance(4.9);
    EXPECT_EQ(childrenOf<MessageNode>(layer).size(), 1u);
    advance(0.2);
    EXPECT_TRUE(childrenOf<MessageNode>(layer).empty());

    // Item and picture are still set, so it is the show flag alone that keeps the bubble away this
    // time.
    tip->setShow(0);
    postToLobby(notification_names::NotifyUpdateEventTip, tip);
    EXPECT_TRUE(childrenOf<MessageNode>(layer).empty()) << "not to be shown";
}

// The button depends on whether the list has entries, the badge on how many of them have status 1.
// Both are worked out again from the data on each `NotifyActionListDone`, since the notification
// itself carries nothing.
TEST_F(LobbyLayerTest, TheActionBadgeCountsTheOpenActionsAndTheButtonFollowsTheList)
{
    LobbyLayer* layer = enterLayer();
    engine::MenuItemSprite* button = layer->getButton(Child::ActionButton);
    EXPECT_FALSE(button->isVisible());
    engine::RefArray* actions = GameGlobal::dataModal->lobbyAction()->getListArray();
    // Two of the four have status 1, so the badge must read "2"; the entries with 0 and 2 keep the
    // button visible but are not counted.
    for (int status : {1, 0, 1, 2}) {
        LobbyActionListParam* action = LobbyActionListParam::create();
        action->setStatus(status);
        actions->addObject(action);
    }
    postToLobby(notification_names::NotifyActionListDone);
    EXPECT_TRUE(button->isVisible());
    ASSERT_TRUE(layer->getActionBadge()->isVisible());
    EXPECT_EQ(layer->getActionBadge()->getLabel()->getString(), "2");

    // Emptying the list changes nothing on the screen by itself. The layer follows only when it is
    // told.
    actions->removeAllObjects();
    postToLobby(notification_names::NotifyActionListDone);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(layer->getActionBadge()->isVisible());
}

TEST_F(LobbyLayerTest, TheInviteButtonShowsWhenTheInvitationAsksForIt)
{
    LobbyLayer* layer = enterLayer();
    EXPECT_FALSE(layer->getButton(Child::InviteButton)->isVisible());
    postToLobby(notification_names::NotifyInviteMeDone);
    EXPECT_TRUE(layer->getButton(Child::InviteButton)->isVisible());
}

// The fade takes about half a second each way. At 0.25 s the opacity must lie strictly between 0
// and 255, which rules out a sudden switch, and at 0.55 s it must have reached its end.
TEST_F(LobbyLayerTest, TheMarqueeStripFadesInAndOutWithItsText)
{
    LobbyLayer* layer = enterLayer();
    engine::Sprite* strip = layer->getMarqueeBackground();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getOpacity(), 0);
    postToLobby(notification_names::NotifyLobbyMarqueeAniStart);
    advance(0.25);
    EXPECT_GT(strip->getOpacity(), 0);
    EXPECT_LT(strip->getOpacity(), 255);
    advance(0.3);
    EXPECT_EQ(strip->getOpacity(), 255);
    postToLobby(notification_names::NotifyLobbyMarqueeAniDone);
    advance(0.55);
    EXPECT_EQ(strip->getOpacity(), 0);
}

// ---- The announcement and the notices ---------------------------------------------------------

TEST_F(LobbyLayerTest, AnAnnouncementShowsItsButtonAndANewOneItsBadge)
{
    LobbyLayer* layer = enterLayer();
    EXPECT_FALSE(layer->getButton(Child::AnnounceButton)->isVisible());
    // The last number decides whether the announcement opens by itself: 0 here, 1 in the test of
    // the automatic one. The layer reacts to the message without a further notification from the
    // test.
    lobbyInfo()->processKeyValue(32, R"([[1,"Title","Body","a-7"],0,"","",0,0])");
    EXPECT_TRUE(layer->getButton(Child::AnnounceButton)->isVisible());
    EXPECT_TRUE(layer->getAnnounceBadge()->isVisible()) << "first seen: the message carried \"1\"";
    // Long enough for the lobby's regular pop-up check to run, so an announcement that wrongly
    // opened by itself would be found.
    advance(1);
    EXPECT_TRUE(childrenOf<LobbyAnnounceLayer>(layer).empty()) << "not shown by itself";

    // Opening the announcement also counts as having seen it, so the badge goes while the button
    // stays.
    layer->menuAnnounceClick();
    EXPECT_FALSE(layer->getAnnounceBadge()->isVisible());
    EXPECT_EQ(childrenOf<LobbyAnnounceLayer>(layer).size(), 1u);
}

// The announcement is held back by two obstacles in turn, a dialog on the layer and a web view of
// the host. It must survive both waits and open once the last one is gone, without the message
// being sent again.
TEST_F(LobbyLayerTest, AnAutomaticAnnouncementWaitsUntilNothingIsInTheWay)
{
    LobbyLayer* layer = enterLayer();
    layer->getButton(Child::InviteButton)->setVisible(true);
    layer->menuInviteClick();
    lobbyInfo()->processKeyValue(32, R"([[1,"Title","Body","a-8"],0,"","",0,1])");
    // Two seconds cover several runs of the check, so the announcement is refused repeatedly and
    // not just once.
    advance(2);
    EXPECT_TRUE(childrenOf<LobbyAnnounceLayer>(layer).empty()) << "a dialog is up";
    EXPECT_FALSE(layer->getAnnounceBadge()->isVisible()) << "an automatic announcement has no badge";
    for (LobbyInviteDialogLayer* dialog : childrenOf<LobbyInviteDialogLayer>(layer))
        dialog->removeFromParent();
    hostBool(host_method::kWebViewIsShowing, true);
    advance(1);
    EXPECT_TRUE(childrenOf<LobbyAnnounceLayer>(layer).empty()) << "a web view is up";
    hostBool(host_method::kWebViewIsShowing, false);
    // Half a second is enough for the next check to find the way free.
    advance(0.5);
    EXPECT_EQ(childrenOf<LobbyAnnounceLayer>(layer).size(), 1u);
    advance(2);
    EXPECT_EQ(childrenOf<LobbyAnnounceLayer>(layer).size(), 1u) << "shown once";
}

// Notices queue up in the lobby data, and the regular check opens the next one only when no
// earlier one is on the layer. A notice leaves the queue when it is shown, so the queue is empty
// once the second is up.
TEST_F(LobbyLayerTest, NoticesShowOneAtATimeOldestFirst)
{
    LobbyLayer* layer = enterLayer();
    lobbyInfo()->processKeyValue(37, R"(["n-1","First","One"])");
    lobbyInfo()->processKeyValue(37, R"(["n-2","Second","Two"])");
    advance(0.6);
    std::vector<LobbyNotifyLayer*> notices = childrenOf<LobbyNotifyLayer>(layer);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.front()->getZOrder(), LobbyLayer::kNoticeZ);
    EXPECT_EQ(standIns().callsOf(notices.front()), (std::vector<std::string>{"create(n-1)"}));
    advance(2);
    EXPECT_EQ(childrenOf<LobbyNotifyLayer>(layer).size(), 1u) << "the second waits for the first";

    // Takes the place of the user closing the notice. It frees the way for "n-2", which the next
    // check must pick up without a new message.
    notices.front()->removeFromParent();
    advance(0.6);
    notices = childrenOf<LobbyNotifyLayer>(layer);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(standIns().argumentsOf(notices.front(), "create").back(), "n-2");
    EXPECT_EQ(lobbyInfo()->getLobbyNotifyArray()->count(), 0u);
}

// A notice that arrives while the rank list covers the lobby has to stay in the queue and not be
// lost or opened underneath. After the pop, one second is enough for the slide to end and the
// check to run.
TEST_F(LobbyLayerTest, NoPopupWhileAnotherScreenCoversTheLobby)
{
    LobbyLayer* layer = enterLayer();
    layer->menuRankClick();
    frames(kLobbyLayerSlideFrames);
    lobbyInfo()->processKeyValue(37, R"(["n-3","Third","Three"])");
    advance(2);
    EXPECT_TRUE(childrenOf<LobbyNotifyLayer>(layer).empty());
    lobby_->pushToLayerByFlag(PushLayer::Pop, false, true);
    advance(1);
    EXPECT_EQ(childrenOf<LobbyNotifyLayer>(layer).size(), 1u);
}

// ---- Banners -----------------------------------------------------------------------------

TEST_F(LobbyLayerTest, ASingleBannerShowsWithoutRotationAndMakesRoomOnce)
{
    // The strip starts with its button disabled and looks at the banners about one second after
    // the lobby starts. The first picture makes the row of top buttons move down, and this may
    // happen only once, however often the strip updates later.
    LobbyLayer* layer = enterLayer();
    LobbyBannerStrip* strip = layer->getBannerStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->getButton()->isEnabled());
    const double rowY = layer->getTopButtons()->getPosition().y;
    LobbyBannerParam* banner = addStripBanner("https://promo.example.test/a");
    advance(0.9);
    EXPECT_EQ(strip->getShownBanner(), nullptr) << "the check runs after 1 s";
    advance(0.2);
    ASSERT_EQ(strip->getShownBanner(), banner);
    EXPECT_TRUE(strip->getButton()->isEnabled());
    ASSERT_NE(strip->getPicture(), nullptr);
    // The content size is multiplied by the scale because the picture keeps its own size and is
    // only drawn smaller: whatever the host delivers has to fill 102 x 46.
    const engine::Size picture = strip->getPicture()->getContentSize();
    EXPECT_DOUBLE_EQ(picture.width * strip->getPicture()->getScaleX(), 102);
    EXPECT_DOUBLE_EQ(picture.height * strip->getPicture()->getScaleY(), 46);
    // The picture is cached under a key made from the banner's place in the list, so the first
    // banner has 00 and the second 01.
    EXPECT_NE(engine::TextureCache::getInstance()->textureForKey("Banner_00"), nullptr);
    advance(0.4);
    // The row moves by 46, the height of the drawn banner, within the 0.4 s given to it.
    EXPECT_DOUBLE_EQ(layer->getTopButtons()->getPosition().y, rowY - 46);
    // Long enough for two turns of six seconds. With one banner the index must stay at 0, and the
    // row must not move by another 46.
    advance(13);
    EXPECT_EQ(strip->getBannerIndex(), 0) << "one banner does not rotate";
    EXPECT_DOUBLE_EQ(layer->getTopButtons()->getPosition().y, rowY - 46);
}

TEST_F(LobbyLayerTest, TwoBannersAlternateEverySixSeconds)
{
    LobbyLayer* layer = enterLayer();
    LobbyBannerStrip* strip = layer->getBannerStrip();
    LobbyBannerParam* first = addStripBanner("https://promo.example.test/1");
    LobbyBannerParam* second = addStripBanner("https://promo.example.test/2");
    advance(1.05);
    EXPECT_EQ(strip->getShownBanner(), first);
    advance(5.9);
    EXPECT_EQ(strip->getShownBanner(), first);
    advance(0.2);
    EXPECT_EQ(strip->getShownBanner(), second);
    EXPECT_NE(engine::TextureCache::getInstance()->textureForKey("Banner_01"), nullptr);
    advance(6);
    EXPECT_EQ(strip->getShownBanner(), first);
}

// A banner without a usable picture still takes up its six-second turn, and the previous picture
// stays up during it. The turns fall at about 1, 7, 13 and 19 s for the four banners. A picture is
// refused only when its width and its height are both below 10.
TEST_F(LobbyLayerTest, ATinyOrMissingPictureIsSkippedAndThePreviousOneStays)
{
    LobbyLayer* layer = enterLayer();
    LobbyBannerStrip* strip = layer->getBannerStrip();
    LobbyBannerParam* shown = addStripBanner("https://promo.example.test/ok");
    addStripBanner("https://promo.example.test/tiny", 9, 9);
    addStripBanner("https://promo.example.test/none", 0, 0);
    addStripBanner("https://promo.example.test/thin", 9, 40);
    advance(1.05);
    EXPECT_EQ(strip->getShownBanner(), shown);
    advance(6);
    EXPECT_EQ(strip->getShownBanner(), shown) << "9 x 9 is smaller than 10 both ways";
    advance(6);
    EXPECT_EQ(strip->getShownBanner(), shown) << "no picture";
    advance(6);
    EXPECT_NE(strip->getShownBanner(), shown) << "9 x 40 is not smaller both ways";
}

// A picture change is not allowed while the director is paused, and the banner must still come up
// after it resumes.
TEST_F(LobbyLayerTest, BannersWaitForAPausedDirector)
{
    LobbyLayer* layer = enterLayer();
    addStripBanner("https://promo.example.test/a");
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    // The time is fed to the scheduler by hand, three times what the first banner check needs, so
    // the missing banner is not just a matter of too little time.
    director->getScheduler()->update(3);
    EXPECT_EQ(layer->getBannerStrip()->getShownBanner(), nullptr);
    director->resume();
    advance(1.1);
    EXPECT_NE(layer->getBannerStrip()->getShownBanner(), nullptr);
}

struct BannerLinkCase {
    const char* name;
    const char* link;
    bool opened;
};

class LobbyLayerBannerLink : public LobbyLayerTest, public testing::WithParamInterface<BannerLinkCase> {};

// The link comes from the lobby's data, so its scheme is checked before it reaches the host. An
// accepted link is passed on unchanged, upper case included; a refused one leaves one line in the
// diagnostics and sends nothing. The tap is logged in both cases.
TEST_P(LobbyLayerBannerLink, OpensOnlyWebAddresses)
{
    const BannerLinkCase& c = GetParam();
    LobbyLayer* layer = enterLayer();
    addStripBanner(c.link);
    advance(1.1);
    // Taken once the banner is up, so that lines written while its picture was loaded are not
    // counted.
    const std::size_t diagnosticsBefore = diagnostics().size();
    host().clearCalls();
    layer->getBannerStrip()->getButton()->activate();
    EXPECT_EQ(postedTexts(lobby_test::kOpenBrowser),
              c.opened ? std::vector<std::string>{c.link} : std::vector<std::string>{});
    EXPECT_EQ(diagnostics().size(), diagnosticsBefore + (c.opened ? 0 : 1));
    EXPECT_EQ(analyticsEvents().back(), "lobbyad");
}

INSTANTIATE_TEST_SUITE_P(
    Links, LobbyLayerBannerLink,
    testing::Values(BannerLinkCase{"https", "https://promo.example.test/a?b=1", true},
                    BannerLinkCase{"http_upper_case", "HTTP://promo.example.test/", true},
                    BannerLinkCase{"javascript", "javascript:alert(1)", false},
                    BannerLinkCase{"file", "file:///data/data/app/secret", false},
                    BannerLinkCase{"intent", "intent://scan/#Intent;scheme=zxing;end", false},
                    BannerLinkCase{"custom", "game://open", false}, BannerLinkCase{"empty", "", false},
                    BannerLinkCase{"scheme_only", "https://", false}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- When the layer is built ------------------------------------------------------------------

struct CouponCase {
    const char* name;
    int level;
    bool customShown;
    const char* customText;
    int coupon;
    long long surplus;
    bool bubble;
};

class LobbyLayerCoupon : public LobbyLayerTest, public testing::WithParamInterface<CouponCase> {};

// The whole profile is set before the lobby is entered, because the layer decides about the bubble
// while it is being built.
TEST_P(LobbyLayerCoupon, TheCouponBubbleAboveLevelThree)
{
    const CouponCase& c = GetParam();
    profile()->setLevel(c.level);
    profile()->setShowCustomMSG(c.customShown);
    profile()->setCustomCouponMSG(c.customText);
    profile()->setCoupon(c.coupon);
    profile()->setCouponSurplus(c.surplus);
    LobbyLayer* layer = enterLayer();
    EXPECT_EQ(childrenOf<MessageCouponNode>(layer).size(), c.bubble ? 1u : 0u);
}

// Above level 3 there are two ways to a bubble: a custom message that is switched on and not
// empty, or a coupon number from 0 up whose surplus lies from 0 to 172,800, both ends included. So
// 172,801 and -5 give none, and neither does coupon -1 with a surplus of 100. The level 3 case
// meets both conditions and still shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Profiles, LobbyLayerCoupon,
    testing::Values(CouponCase{"custom_message", 4, true, "Half price today", -1, -1, true},
                    CouponCase{"custom_message_empty", 4, true, "", -1, -1, false},
                    CouponCase{"custom_message_off", 4, false, "Half price today", -1, -1, false},
                    CouponCase{"coupon_ending", 4, false, "", 0, 172800, true},
                    CouponCase{"coupon_just_ended", 4, false, "", 0, 0, true},
                    CouponCase{"coupon_far_off", 4, false, "", 0, 172801, false},
                    CouponCase{"coupon_negative_surplus", 4, false, "", 2, -5, false},
                    CouponCase{"no_coupon", 4, false, "", -1, 100, false},
                    CouponCase{"level_3", 3, true, "Half price today", 0, 100, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Building the layer clears the first-login mark, so the promotion is not added again next time.
// The promotion is a big banner put into the lobby data like any other; as its picture is missing,
// the pop-up has to wait until the host reports the download.
TEST_F(LobbyLayerTest, AFirstLoginAddsItsPromotionAndDownloadsItsPicture)
{
    profile()->setIsFirstLogin(true);
    // Cleared before entering and not after, since the download is requested while the layer is
    // being built.
    host().clearCalls();
    LobbyLayer* layer = enterLayer();
    EXPECT_FALSE(profile()->getIsFirstLogin());
    const engine::RefArray* banners = lobbyInfo()->getBigBannerArray();
    ASSERT_EQ(banners->count(), 1u);
    auto* promotion = dynamic_cast<LobbyBannerParam*>(banners->objectAtIndex(0));
    ASSERT_NE(promotion, nullptr);
    EXPECT_TRUE(promotion->getIsBigBanner());
    EXPECT_EQ(promotion->getBannerClickType(), 3);
    EXPECT_FALSE(promotion->getNeedSendCmd());
    EXPECT_TRUE(childrenOf<LobbyBigBannerLayer>(layer).empty()) << "the picture is not there yet";
    const auto downloads = host().callsOf(host_method::kWriteFileFromHttpURL.name);
    ASSERT_EQ(downloads.size(), 1u);
    // Arguments 4 and 5 are handed back in the answer below, which ties it to this request, so
    // their presence is made sure of before they are read.
    ASSERT_EQ(downloads.front().args.size(), 6u);

    // The host answers: the picture is there.
    host_entry::notifyWriteFileFromHttpURL(true, std::get<std::int64_t>(downloads.front().args[4]),
                                           std::get<std::int64_t>(downloads.front().args[5]));
    EXPECT_EQ(childrenOf<LobbyBigBannerLayer>(layer).size(), 1u);
}

// With the picture already on disk there is nothing to download, and the pop-up opens during
// building without any answer from the host.
TEST_F(LobbyLayerTest, AFirstLoginWhosePictureIsThereShowsItAtOnce)
{
    profile()->setIsFirstLogin(true);
    // Never joins the lobby data; it serves only to work out the path. The serial and the
    // big-banner mark must match those of the promotion, or the file would lie where the layer
    // does not look.
    LobbyBannerParam* probe = LobbyBannerParam::create();
    probe->setSerialString("first_login");
    probe->setIsBigBanner(true);
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the lobby looks for it. Its content is not a real picture; that the file exists is
    // enough for the pop-up to open.
    std::ofstream(probe->getLocalImagePath()) << "picture";
    host().clearCalls();
    LobbyLayer* layer = enterLayer();
    EXPECT_EQ(childrenOf<LobbyBigBannerLayer>(layer).size(), 1u);
    EXPECT_TRUE(host().callsOf(host_method::kWriteFileFromHttpURL.name).empty());
}

// Asked exactly once per lobby, so a purchase left open is not followed up twice.
TEST_F(LobbyLayerTest, AFailedPurchaseIsAskedAboutWhenTheLayerIsBuilt)
{
    enterLayer();
    EXPECT_EQ(standIns().count(GameGlobal::dataModal->purchaseData(), "checkHaveFailPurchase"), 1);
}

// The star grows to 1.1 in the first second and shrinks to 0.6 in the next. It is added only while
// the layer is built, so the second half enters a new lobby to see it absent.
TEST_F(LobbyLayerTest, ABlackAccountHasAPulsingStarBesideTheLogo)
{
    profile()->setIsBlackAccount(true);
    LobbyLayer* layer = enterLayer();
    engine::Node* star = layer->getChildByTag(static_cast<int>(Child::BlackAccountStar));
    ASSERT_NE(star, nullptr);
    advance(1);
    EXPECT_NEAR(star->getScale(), 1.1, 1e-6);
    advance(1);
    EXPECT_NEAR(star->getScale(), 0.6, 1e-6);

    profile()->setIsBlackAccount(false);
    EXPECT_EQ(enterLayer()->getChildByTag(static_cast<int>(Child::BlackAccountStar)), nullptr);
}

// Entering the lobby already makes it appear once, so the recorded calls are cleared first. The
// direct call must then send one message for the ordinary web view and one for the purchase web
// view, which the host handles separately.
TEST_F(LobbyLayerTest, AppearingAgainHidesTheHostsWebViews)
{
    LobbyLayer* layer = enterLayer();
    host().clearCalls();
    layer->viewDidAppear();
    EXPECT_EQ(posted(lobby_test::kWebViewVisibility).size(), 1u);
    EXPECT_EQ(posted(lobby_test::kPurchaseWebViewVisibility).size(), 1u);
}

} // namespace
