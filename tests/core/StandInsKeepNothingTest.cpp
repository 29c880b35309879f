// Without a recorder the stand-ins keep nothing of their calls: the shipped
// library has none installed, and the host may ask about URLs or send login
// results for as long as it runs.
#include "support/GameFixture.h"

#include "data/MotionData.h"
#include "data/RewardLayerParam.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/services/MessageBox.h"
#include "lobby/LobbyLayer.h"
#include "login/LoginChangeURLLayer.h"
#include "login/LoginLayer.h"
#include "login/LoginScene.h"
#include "social/EmoticonsLayer.h"
#include "table/AnimationPlayer.h"
#include "table/GameLayer.h"
#include "table/GameMessageLayer.h"
#include "table/ItemsLayer.h"
#include "table/PlayerProfileLayer.h"
#include "table/RewardLayer.h"
#include "table/UILayer.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through `__has_feature`. The test is nested because a compiler
// without that macro could not parse the call, even behind `defined(...) &&` on the same line.
#define STAND_IN_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with this macro instead. A compiler that satisfies both checks is
// fine, since redefining a macro with the same text is allowed.
#define STAND_IN_TEST_ASAN 1
#endif

#ifdef STAND_IN_TEST_ASAN
// Declared by hand with C linkage so that the name matches the symbol in the sanitizer's runtime.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

/// Bytes the heap has handed out and not taken back.
std::size_t heapInUse()
{
#ifdef STAND_IN_TEST_ASAN
    // The sanitizer puts its own allocator in place of malloc, so glibc's statistics would not
    // describe these allocations.
    return __sanitizer_get_current_allocated_bytes();
#else
    // mallinfo2 has size_t fields, where the older mallinfo counts in int and can wrap on a large
    // heap.
    return mallinfo2().uordblks;
#endif
}

/// Far less than a thousand kept texts would take, far more than the heap's own slack.
constexpr std::size_t kAllowedGrowth = 1024;
// Large enough to make a small leak visible: one kept 8-byte pointer per call comes to 8000 bytes,
// well past the 1024 allowed.
constexpr int kCalls = 1000;

// Borrowed pointers to the objects a case may call. The test body owns them through RefPtrs, and
// the cases receive them as an argument because the case list is built before any test has created
// them.
struct StandIns {
    LoginScene* login;
    LobbyLayer* lobby;
    GameLayer* table;
    UILayer* actionBar;
    MotionData* motions;
};

// One kind of call to repeat. `call` runs once as a warm-up and then kCalls times on the same
// objects, so it must be repeatable and must release whatever it creates.
struct KeepNothingCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(const StandIns&)> call;
};

// Lets GoogleTest print a failing case by name; without it the parameter would appear as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const KeepNothingCase& c)
{
    return out << c.name;
}

class StandInsKeepNothing : public testing_support::GameFixture,
                            public testing::WithParamInterface<KeepNothingCase> {};

// Warms the call up, takes a baseline of the heap, repeats the call and compares. Everything the
// test itself needs is allocated before the baseline.
TEST_P(StandInsKeepNothing, AThousandCallsWithoutARecorder)
{
    // These references keep the objects alive through the cases that drain the autorelease pool in
    // the middle of the test.
    engine::RefPtr<LoginScene> login(LoginScene::scene());
    engine::RefPtr<LobbyLayer> lobby(LobbyLayer::create());
    engine::RefPtr<GameLayer> table(GameLayer::create());
    engine::RefPtr<UILayer> actionBar(UILayer::create());
    // `new` already hands over one reference; adopt takes that one, so the object goes when the
    // RefPtr does.
    engine::RefPtr<MotionData> motions = engine::RefPtr<MotionData>::adopt(new MotionData());
    const StandIns standIns{login.get(), lobby.get(), table.get(), actionBar.get(), motions.get()};
    // A named local, so that it lasts for the whole measurement; an unnamed temporary would be
    // gone at the end of this statement.
    testing_support::InstalledStandInRecorder none(nullptr);
    // A login result shows a real message box; the shipped library keeps none of those either.
    engine::setMessageBoxBackend(std::make_unique<engine::SilentMessageBox>());

    GetParam().call(standIns); // first-use allocations are not growth
    // The warm-up's records must go before the baseline. Counted in it, they would be freed inside
    // the loop and could hide real growth of the same size.
    host().clearCalls();
    const std::size_t before = heapInUse();
    for (int i = 0; i < kCalls; ++i) {
        GetParam().call(standIns);
        host().clearCalls(); // the test host's own record of the calls is not the library's
    }
    // Read before the assertion, which may allocate for its own message.
    const std::size_t after = heapInUse();
    // The limit is added to `before` because the sizes are unsigned. If the heap shrank from 5000
    // to 4900, 4900 < 6024 passes, while `after - before` would wrap to a huge number. The message
    // subtracts only on failure, when `after` is the larger.
    EXPECT_LT(after, before + kAllowedGrowth) << "grew by " << after - before << " bytes";
}

// At 73 characters it does not fit a std::string's inline buffer, so a thousand kept copies would
// take over 73,000 bytes of heap.
const std::string kLongUrl = "https://zone.game.example/api/v1/login?account=someone&session=0123456789";
// The host hands its results over as writable C texts.
char longText[] = R"([{"itemid":"U-1","backpack":"u"},{"itemid":"U-2","backpack":"u"}])";

/// The overlays' stand-ins are made per call; the frame's drain lets each go.
void dropMadeOverlays()
{
    // Without the drain, autoreleased overlays would pile up across the thousand calls and be
    // measured as growth.
    engine::AutoreleasePool::current().drain();
}

INSTANTIATE_TEST_SUITE_P(
    Calls, StandInsKeepNothing,
    testing::Values(
        KeepNothingCase{"ChangeUrl",
                        [](const StandIns&) { LoginChangeURLLayer::getChangeURL(kLongUrl.c_str()); }},
        KeepNothingCase{"LoginResult", [](const StandIns& s) { s.login->notifyLoginResult(longText); }},
        KeepNothingCase{"SocketResult", [](const StandIns& s) { s.login->notifySocketResult(longText); }},
        KeepNothingCase{"ForcedSwitch", [](const StandIns& s) { s.login->forceSwitchToLobbyScene(); }},
        KeepNothingCase{"LoginPanel",
                        [](const StandIns& s) {
                            // The three calls run in a row on the same panel, so a text kept by
                            // any one of them fails the case.
                            s.login->getLoginLayer()->loginNodeComeBack();
                            s.login->getLoginLayer()->viewWillAppear();
                            s.login->getLoginLayer()->viewDidDisappear();
                        }},
        KeepNothingCase{"LobbyLayer",
                        [](const StandIns& s) {
                            s.lobby->showBackAd();
                            s.lobby->viewDidAppear();
                            s.lobby->viewWillDisappear();
                        }},
        KeepNothingCase{"TableLayer",
                        [](const StandIns& s) {
                            s.table->notifyNewMessage(nullptr);
                            s.table->myPosProcess(-1);
                            s.table->setIsReplaceRoomFlag(true);
                        }},
        KeepNothingCase{"TableItems",
                        [](const StandIns& s) {
                            s.table->getItemsLayer()->initItemLayer();
                            s.table->getItemsLayer()->getExp(1, 30);
                            s.table->getItemsLayer()->getLvUp(1);
                        }},
        KeepNothingCase{"TableChat",
                        [](const StandIns& s) { s.table->getGameMessageLayer()->showMessage(kLongUrl, 1); }},
        KeepNothingCase{"TableAnimations",
                        [](const StandIns& s) {
                            s.table->getAnimationPlayer()->playEmoticon(kLongUrl, 1);
                            s.table->getAnimationPlayer()->playSuper(kLongUrl, {1, 2}, {3, 4});
                            s.table->getAnimationPlayer()->playAnimationWithPoint(kLongUrl, {1, 2});
                        }},
        KeepNothingCase{"ActionBar",
                        [](const StandIns& s) {
                            s.actionBar->menuSetting(3);
                            s.actionBar->setHavePlayed(true);
                            s.actionBar->setHaveRecieveMenuCmd(true);
                        }},
        KeepNothingCase{"Reward",
                        [](const StandIns&) {
                            // A fresh parameter for each call, carrying the long text, so that a
                            // layer holding on to its parameter would show up in the heap.
                            RewardLayerParam* reward = RewardLayerParam::create();
                            reward->name = kLongUrl;
                            RewardLayer::createWithParam(reward);
                            // Comes last because `reward` may not outlive the drain.
                            dropMadeOverlays();
                        }},
        KeepNothingCase{"ProfileCard",
                        [](const StandIns&) {
                            PlayerProfileLayer::create();
                            dropMadeOverlays();
                        }},
        KeepNothingCase{"EmoticonPanel", [](const StandIns& s) { s.actionBar->getEmoticonsLayer()->show(); }},
        KeepNothingCase{"Motions",
                        [](const StandIns& s) { s.motions->checkPlayerMotionParamArray(longText); }}),
    [](const testing::TestParamInfo<KeepNothingCase>& test) { return std::string(test.param.name); });

} // namespace
