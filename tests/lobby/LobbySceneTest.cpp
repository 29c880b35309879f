// The lobby scene: its stack rooted at the main screen, its codes and its back key.
#include "support/GameFixture.h"
#include "support/NotificationRecorder.h"

#include "core/NavigationTestScreens.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/LayerPushScene.h"
#include "core/SceneTags.h"
#include "data/LobbyDialogParam.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/node/Scene.h"
#include "lobby/EventLayer.h"
#include "lobby/LobbyLayer.h"
#include "lobby/LobbyScene.h"
#include "login/RegisterConvertLayer.h"
#include "login/RegisterLayer.h"
#include "login/VerifyLayer.h"
#include "settings/SettingLayer.h"
#include "shop/PurchaseLayer.h"
#include "social/AchieveLayer.h"
#include "toolkit/LocalizedString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace {

using engine::Director;
using engine::KeypadDispatcher;
using navigation_test::Log;
using navigation_test::RecordingDialog;
using navigation_test::RecordingScreen;
using testing_support::NotificationRecorder;

constexpr int kSlideFrames = 18;
constexpr int kBack = KeypadDispatcher::kKeyBack;

class LobbySceneTest : public testing_support::GameFixture {
protected:
    // The frame lets the scene enter, which is when the root container is made and the keypad
    // registered. Tests that need profile data set it up before calling this.
    LobbyScene* runLobby()
    {
        LobbyScene* lobby = LobbyScene::scene();
        Director::getInstance()->runWithScene(lobby);
        frame();
        return lobby;
    }
    /// A screen registered for `code`, pushed by the code and settled.
    RecordingScreen* openByCode(LobbyScene* lobby, PushLayer code, const std::string& name)
    {
        // Filled in when the push makes the factory run the lambda below, so it stays null if the
        // code opened nothing.
        RecordingScreen* made = nullptr;
        lobby->getScreenFactory().registerScreen(code,
                                                 [&] { return made = RecordingScreen::create(name, &log); });
        lobby->pushToLayerByFlag(code, false, true);
        // Long enough for the slide to end, so the screen has had its viewDidAppear and the stack
        // is ready again when the caller goes on.
        frames(kSlideFrames);
        return made;
    }
    /// A dialog in the scene that claims the back key and closes on it.
    RecordingDialog* openDialog(LobbyScene* lobby, const std::string& name)
    {
        RecordingDialog* dialog = RecordingDialog::create(name, &log);
        dialog->onBack = [](RecordingDialog* self) {
            // Alive until the frame ends, as a dialog closing itself would be.
            self->retain();
            self->autorelease();
            // The claim is given up while the dialog is still in the scene, and the key passes to
            // the next holder. This is what makes "first" log "keypad on" in the test with two
            // dialogs.
            LobbyScene::addLobbyBackKeyEnableLayer(self, false);
            self->removeFromParent();
        };
        lobby->addChild(dialog, 100);
        // Adding the dialog to the scene does not by itself take the key; this claim does. Each
        // claim made here is matched by the one release in onBack.
        LobbyScene::addLobbyBackKeyEnableLayer(dialog, true);
        return dialog;
    }

    // Shared by the screens and dialogs of a test, so one list shows the order of events across
    // them. Tests clear it after setting up, to compare only what follows.
    Log log;
};

TEST_F(LobbySceneTest, EntersWithItsMainScreenAtTheRootAndItsKeypadRegistered)
{
    LobbyScene* lobby = LobbyScene::scene();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getTag(), scene_tag::kLobby);
    EXPECT_EQ(lobby->getNavigationStack().size(), 0u) << "the root container is made on entry";
    EXPECT_FALSE(KeypadDispatcher::getInstance()->isRegistered(lobby));

    // Holds the lobby past its replacement below; otherwise the checks after the exit could read a
    // destroyed scene.
    engine::RefPtr<LobbyScene> kept(lobby);
    Director::getInstance()->runWithScene(lobby);
    frame();
    ASSERT_EQ(lobby->getNavigationStack().size(), 1u);
    EXPECT_EQ(lobby->getLobbyLayer()->getParent(), lobby->getNavigationStack().getContainer(0));
    EXPECT_TRUE(lobby->isKeypadEnabled());
    EXPECT_TRUE(KeypadDispatcher::getInstance()->isRegistered(lobby));
    EXPECT_EQ(LayerPushScene::getRunning(), lobby);

    // An empty scene takes over, which makes the lobby exit and give up its keypad registration.
    Director::getInstance()->replaceScene(engine::Scene::create());
    frame();
    EXPECT_FALSE(lobby->isRunning());
    EXPECT_FALSE(KeypadDispatcher::getInstance()->isRegistered(lobby)) << "unregistered on exit";
}

TEST_F(LobbySceneTest, BackKeyOnTheRootOpensTheLeaveDialogInsteadOfPopping)
{
    LobbyScene* lobby = runLobby();
    pressKey(kBack);
    EXPECT_EQ(standIns().count(lobby->getLobbyLayer(), "showBackAd"), 1);
    EXPECT_EQ(lobby->getNavigationStack().size(), 1u);
    EXPECT_TRUE(lobby->getNavigationStack().isReady());

    // The count adds up over the whole test, so it staying at 1 means that this key asked for
    // nothing.
    pressKey(KeypadDispatcher::kKeyMenu);
    EXPECT_EQ(standIns().count(lobby->getLobbyLayer(), "showBackAd"), 1) << "the menu key does nothing";
}

TEST_F(LobbySceneTest, BackKeyAboveTheRootClosesTheTopScreenAndIsIgnoredDuringTheSlide)
{
    LobbyScene* lobby = runLobby();
    openByCode(lobby, PushLayer::Achieve, "achieve");
    // Drops the messages of the push, leaving only those of the way back.
    log.clear();

    pressKey(kBack);
    // The screen is told that it will disappear at the key press itself; viewDidDisappear follows
    // only when the slide is over.
    EXPECT_EQ(log, (Log{"achieve:viewWillDisappear"}));
    // The slide is cut in two: 9 frames, a second press in the middle, then the other 18 - 9 = 9.
    // If that press counted, the root would have asked for the leave dialog.
    frames(kSlideFrames / 2);
    pressKey(kBack);
    EXPECT_EQ(standIns().count(lobby->getLobbyLayer(), "showBackAd"), 0) << "ignored while sliding";
    frames(kSlideFrames - kSlideFrames / 2);
    EXPECT_EQ(log, (Log{"achieve:viewWillDisappear", "achieve:viewDidDisappear"}));
    EXPECT_EQ(lobby->getNavigationStack().size(), 1u);
    EXPECT_EQ(standIns().callsOf(lobby->getLobbyLayer()).back(), "viewDidAppear");

    // With the slide over and only the root left, the same key now reaches the main screen.
    pressKey(kBack);
    EXPECT_EQ(standIns().count(lobby->getLobbyLayer(), "showBackAd"), 1);
}

TEST_F(LobbySceneTest, BackKeyDuringAPushSlideIsIgnored)
{
    LobbyScene* lobby = runLobby();
    lobby->pushToLayerByLayer(RecordingScreen::create("room", &log), false, true);
    // No frame has run since the push, so the key arrives at the very start of the slide. The room
    // must still be on the stack afterwards, and the main screen must not hear of the key.
    pressKey(kBack);
    frames(kSlideFrames);
    EXPECT_EQ(lobby->getNavigationStack().size(), 2u);
    EXPECT_EQ(standIns().count(lobby->getLobbyLayer(), "showBackAd"), 0);
}

// Claims are undone from the newest to the oldest. The first press closes "second" and gives the
// key to "first", the second closes "first" and gives it back to the scene, and only the third
// opens the leave dialog.
TEST_F(LobbySceneTest, TwoDialogsHandTheBackKeyBackInOrder)
{
    LobbyScene* lobby = runLobby();
    openDialog(lobby, "first");
    openDialog(lobby, "second");
    log.clear();

    pressKey(kBack);
    EXPECT_EQ(log, (Log{"second:back", "first:keypad on"}));
    log.clear();
    pressKey(kBack);
    EXPECT_EQ(log, (Log{"first:back"}));
    EXPECT_EQ(standIns().count(lobby->getLobbyLayer(), "showBackAd"), 0) << "the scene heard none of these";
    EXPECT_TRUE(lobby->getBackKeyRouter().isSceneBack());

    pressKey(kBack);
    EXPECT_EQ(standIns().count(lobby->getLobbyLayer(), "showBackAd"), 1);
}

// Claims are counted and not merged: two claims less one release leave one, so the dialog still
// holds the key and the scene stays deaf to it. The second release hands the key back.
TEST_F(LobbySceneTest, TheSameDialogClaimedTwiceMustBeReleasedTwice)
{
    LobbyScene* lobby = runLobby();
    RecordingDialog* dialog = RecordingDialog::create("dialog", &log);
    lobby->addChild(dialog);
    LobbyScene::addLobbyBackKeyEnableLayer(dialog, true);
    LobbyScene::addLobbyBackKeyEnableLayer(dialog, true);

    LobbyScene::addLobbyBackKeyEnableLayer(dialog, false);
    pressKey(kBack);
    EXPECT_EQ(standIns().count(lobby->getLobbyLayer(), "showBackAd"), 0);
    EXPECT_TRUE(KeypadDispatcher::getInstance()->isRegistered(dialog)) << "still holds the key";

    LobbyScene::addLobbyBackKeyEnableLayer(dialog, false);
    pressKey(kBack);
    EXPECT_EQ(standIns().count(lobby->getLobbyLayer(), "showBackAd"), 1);
}

TEST_F(LobbySceneTest, PopTwoFromTheThirdScreenGoesStraightBackToTheMainScreen)
{
    LobbyScene* lobby = runLobby();
    openByCode(lobby, PushLayer::Verify, "verify");
    openByCode(lobby, PushLayer::VerifyCode, "code");
    log.clear();
    // The main screen's record already holds calls from the two pushes. Its length is kept so that
    // only the calls added by the pop are compared below.
    const std::size_t rootCalls = standIns().callsOf(lobby->getLobbyLayer()).size();

    // The stack goes from 3 screens to 1 in one slide. Only the screen on top and the one it
    // returns to get messages, since the one between was already hidden.
    lobby->pushToLayerByFlag(PushLayer::PopTwo, false, true);
    frames(kSlideFrames);
    EXPECT_EQ(log, (Log{"code:viewWillDisappear", "code:viewDidDisappear"})) << "verify hears nothing";
    const std::vector<std::string>& root = standIns().callsOf(lobby->getLobbyLayer());
    EXPECT_EQ(std::vector<std::string>(root.begin() + static_cast<std::ptrdiff_t>(rootCalls), root.end()),
              (std::vector<std::string>{"viewWillAppear", "viewDidAppear"}));
    EXPECT_EQ(lobby->getNavigationStack().size(), 1u);
}

TEST_F(LobbySceneTest, ARegisteredScreenIsPushedByItsCode)
{
    LobbyScene* lobby = runLobby();
    RecordingScreen* settings = openByCode(lobby, PushLayer::Setting, "settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getParent(), lobby->getNavigationStack().getTop());
    EXPECT_EQ(log, (Log{"settings:viewWillAppear", "settings:viewDidAppear"}));
    // The whole record is compared, so this also shows that merely entering the scene sends the
    // main screen none of these messages.
    EXPECT_EQ(standIns().callsOf(lobby->getLobbyLayer()),
              (std::vector<std::string>{"viewWillDisappear", "viewDidDisappear"}));
}

struct ScreenCodeCase {
    const char* name;
    PushLayer code;
    /// Whether the top screen is the code's screen.
    std::function<bool(engine::Node*)> isItsScreen;
    /// What the screen's stand-in heard when it was made.
    std::vector<std::string> made;
};

// Wraps the type check in a common function type, so that screens of different classes fit into
// one table. A null node gives false.
template <class Screen> std::function<bool(engine::Node*)> screenOf()
{
    return [](engine::Node* node) { return dynamic_cast<Screen*>(node) != nullptr; };
}

class LobbySceneScreenCode : public LobbySceneTest, public testing::WithParamInterface<ScreenCodeCase> {};

TEST_P(LobbySceneScreenCode, PushesTheCodesScreen)
{
    const ScreenCodeCase& c = GetParam();
    // The registry and the event address must exist before the push, since the events page is made
    // with the address from the profile.
    GameGlobal::initDataModal();
    GameGlobal::dataModal->profileData()->getProfileParam()->setEventUrl(
        "https://events.example.test/e?id=3");
    LobbyScene* lobby = runLobby();
    // Created after the lobby has entered, so posts made on entry do not count against the empty
    // list expected below.
    NotificationRecorder posts;
    lobby->pushToLayerByFlag(c.code, false, true);
    frames(kSlideFrames);
    ASSERT_EQ(lobby->getNavigationStack().size(), 2u);
    // The top of the stack is a container; the screen made for the code is its first child.
    engine::Node* screen = lobby->getNavigationStack().getTop()->getChildren().front();
    EXPECT_TRUE(c.isItsScreen(screen));
    EXPECT_EQ(standIns().callsOf(screen), c.made);
    EXPECT_TRUE(posts.names().empty());
}

// The recorded text shows the arguments too: the events page got the profile's address, while the
// purchase page was made without one. No screen is registered by these tests, so the rows check
// what the lobby's own factory makes.
INSTANTIATE_TEST_SUITE_P(
    Codes, LobbySceneScreenCode,
    testing::Values(
        ScreenCodeCase{"achievements", PushLayer::Achieve, screenOf<AchieveLayer>(), {"create"}},
        ScreenCodeCase{"events_with_the_profiles_address",
                       PushLayer::Event,
                       screenOf<EventLayer>(),
                       {"create(https://events.example.test/e?id=3)"}},
        ScreenCodeCase{
            "purchase_at_its_home", PushLayer::Purchase, screenOf<PurchaseLayer>(), {"createWithURL"}},
        ScreenCodeCase{"settings", PushLayer::Setting, screenOf<SettingLayer>(), {"create"}},
        ScreenCodeCase{
            "guest_conversion", PushLayer::RegisterConvert, screenOf<RegisterConvertLayer>(), {"create"}},
        ScreenCodeCase{"terms",
                       PushLayer::RegisterLicence,
                       screenOf<RegisterLicenceLayer>(),
                       {"RegisterLicenceLayer::create"}},
        ScreenCodeCase{"verification", PushLayer::Verify, screenOf<VerifyLayer>(), {"create"}},
        ScreenCodeCase{"verification_code", PushLayer::VerifyCode, screenOf<VerifyCodeLayer>(), {"create"}}),
    [](const auto& test) { return std::string(test.param.name); });

class LobbySceneCodeWithoutScreen : public LobbySceneTest, public testing::WithParamInterface<PushLayer> {};

// Having no screen to show must not leave the stack waiting for a slide that never starts, so it
// has to be ready as well as unchanged.
TEST_P(LobbySceneCodeWithoutScreen, OpensNothingAndStaysReady)
{
    LobbyScene* lobby = runLobby();
    NotificationRecorder posts;
    lobby->pushToLayerByFlag(GetParam(), false, true);
    frames(kSlideFrames);
    EXPECT_EQ(lobby->getNavigationStack().size(), 1u);
    EXPECT_TRUE(lobby->getNavigationStack().isReady());
    EXPECT_TRUE(posts.names().empty());
}

// Both pop codes are here because at the root there is nothing to remove. The two cast numbers, 5
// and -1, show that a value without a screen is ignored.
INSTANTIATE_TEST_SUITE_P(Codes, LobbySceneCodeWithoutScreen,
                         testing::Values(PushLayer::Register, PushLayer::Pop, PushLayer::PopTwo,
                                         static_cast<PushLayer>(5), static_cast<PushLayer>(-1)),
                         [](const testing::TestParamInfo<PushLayer>& test) {
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign is spelled out: -1 becomes "code_minus_1".
                             const int code = static_cast<int>(test.param);
                             return code < 0 ? "code_minus_" + std::to_string(-code)
                                             : "code_" + std::to_string(code);
                         });

TEST_F(LobbySceneTest, ProfileShopCodePostsItsNotificationAndPushesNothing)
{
    LobbyScene* lobby = runLobby();
    NotificationRecorder posts;
    lobby->pushToLayerByFlag(PushLayer::ProfileShop, false, true);
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"NotifyOpenProfileShop"}));
    // The notification carries no object, so its receiver gets only the name.
    EXPECT_EQ(posts.lastObject("NotifyOpenProfileShop"), nullptr);
    EXPECT_EQ(lobby->getNavigationStack().size(), 1u);
    EXPECT_TRUE(lobby->getNavigationStack().isReady());
}

struct Money {
    const char* name;
    std::int64_t money;
    bool reminded;
};

// GoogleTest finds this through the namespace of Money and prints the case name in a failure
// instead of the raw bytes.
void PrintTo(const Money& money, std::ostream* out)
{
    *out << money.name;
}

class LobbySceneSlotGame : public LobbySceneTest, public testing::WithParamInterface<Money> {};

TEST_P(LobbySceneSlotGame, RemindsOnlyBelowTenThousand)
{
    GameGlobal::initDataModal();
    GameGlobal::dataModal->profileData()->getProfileParam()->setCMoney(GetParam().money);
    LobbyScene* lobby = runLobby();
    // Starts listening only after the lobby runs, so the total checked below counts the posts of
    // this one push.
    NotificationRecorder posts;

    lobby->pushToLayerByFlag(PushLayer::SlotGame, false, true);
    EXPECT_EQ(lobby->getNavigationStack().size(), 1u);
    EXPECT_TRUE(lobby->getNavigationStack().isReady());
    ASSERT_EQ(posts.count("NotifyShowLobbyDialog"), GetParam().reminded ? 1u : 0u);
    // The total equals the number of dialog requests, so nothing else was posted, whether or not
    // the player was reminded.
    EXPECT_EQ(posts.posts().size(), posts.count("NotifyShowLobbyDialog"));
    if (!GetParam().reminded) return;
    auto* param = dynamic_cast<LobbyDialogParam*>(posts.lastObject("NotifyShowLobbyDialog"));
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->getDialogType(), 7);
    EXPECT_STREQ(param->getDialogString(), LocalizedStringFromTable("1萬", "slotString"));
}

// 9999 still reminds and 10000 no longer does, which fixes the limit as "below". A negative amount
// counts as too little.
INSTANTIATE_TEST_SUITE_P(Amounts, LobbySceneSlotGame,
                         testing::Values(Money{"none", 0, true}, Money{"just_below", 9999, true},
                                         Money{"exactly", 10000, false}, Money{"plenty", 2500000, false},
                                         Money{"negative", -1, true}),
                         [](const testing::TestParamInfo<Money>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(LobbySceneTest, BackKeyWithNoSceneRunningReachesNoLobby)
{
    // Made and kept alive but never run, so it has not entered and its keypad was never
    // registered.
    LobbyScene* idle = LobbyScene::scene();
    engine::RefPtr<LobbyScene> keep(idle);
    pressKey(kBack);
    EXPECT_EQ(standIns().count(idle->getLobbyLayer(), "showBackAd"), 0) << "registered only while running";
    EXPECT_EQ(LayerPushScene::getRunning(), nullptr);
}

TEST_F(LobbySceneTest, TheStaticEntryForwardsToTheCurrentLobbyOnly)
{
    Log dialogLog;
    // Declared outside the block below, so the dialog outlives both lobbies that could be asked to
    // route keys to it.
    engine::RefPtr<RecordingDialog> dialog = RecordingDialog::create("dialog", &dialogLog);
    LobbyScene::addLobbyBackKeyEnableLayer(dialog.get(), true);
    EXPECT_TRUE(dialogLog.empty()) << "no lobby: nothing happens";

    {
        engine::RefPtr<LobbyScene> older(LobbyScene::scene());
        engine::RefPtr<LobbyScene> newer(LobbyScene::scene());
        EXPECT_EQ(LobbyScene::getCurrent(), newer.get());
        // Dropping the reference is not enough to destroy the lobby while the autorelease pool
        // still holds it; draining the pool on the next line lets it go. The current lobby must
        // then still be the newer one.
        older.reset();
        engine::AutoreleasePool::current().drain();
        EXPECT_EQ(LobbyScene::getCurrent(), newer.get()) << "an older lobby going away keeps the newer one";
        LobbyScene::addLobbyBackKeyEnableLayer(dialog.get(), true);
        EXPECT_FALSE(newer->getBackKeyRouter().isSceneBack());
        // Takes the claim back before the newer lobby goes away at the end of the block.
        LobbyScene::addLobbyBackKeyEnableLayer(dialog.get(), false);
    }
    // Releases the pool's hold on the newer lobby, after which no lobby is current.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(LobbyScene::getCurrent(), nullptr);
}

} // namespace
