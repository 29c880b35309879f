// The overlays the table scene opens on request: which layer, at which z-order, with what it was asked; the
// requests with a missing or wrong object; the two-alerts case, the backpack refresh and the delayed rewards.
#include "support/CaseNames.h"
#include "support/TableFixture.h"

#include "data/GameData.h"
#include "data/LobbyDialogParam.h"
#include "data/ProfileParam.h"
#include "data/RewardLayerParam.h"
#include "data/ShopMessageParam.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "lobby/LobbyDialogLayer.h"
#include "login/LoginScene.h"
#include "shop/ShopLayer.h"
#include "shop/ShopMessageLayer.h"
#include "table/GameScene.h"
#include "table/RewardLayer.h"
#include "table/WinEffectLayer.h"
#include "table/WinEffectParam.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

// The shop cases turn on this account: NotifyShowShop carrying this text is expected to open the
// shop as type 1, and carrying another account, such as bob@table, as type 2.
constexpr char kOverlaysOwnAccount[] = "me@table";

// Gives every test a table scene that has already entered. A test posts a notification, which the
// scene handles during the call, and then looks for the overlay among the scene's children by
// z-order. Delayed effects need advance() before they can be seen.
class GameSceneOverlays : public testing_support::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        // Set before the scene exists, so that whatever the scene builds on entering already finds
        // the account.
        profile().setAccount(kOverlaysOwnAccount);
        scene_ = GameScene::scene();
        // Handing the scene over is not enough: the frame that follows lets the director enter it,
        // and the table is built on entering.
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
        // Drops what was recorded while the table was built, so that callsOf() in a test shows
        // what the request itself caused.
        standIns().clear();
    }
    // Leaving out the object posts a null one, which is how a request without its parameter is
    // made.
    static void post(const char* name, engine::RefCounted* object = nullptr)
    {
        engine::NotificationCenter::getInstance()->postNotification(name, object);
    }
    /// The scene's children at `z`, in order.
    std::vector<engine::Node*> childrenAt(int z) const
    {
        // The pointers are borrowed from the scene: a list taken before an overlay closes must not
        // be followed afterwards.
        std::vector<engine::Node*> found;
        for (engine::Node* child : scene_->getChildren()) {
            if (child->getZOrder() == z) found.push_back(child);
        }
        return found;
    }
    // Picks the sent lines that contain "backpack" and keeps their order. Both moods_backpack and
    // act_moods_backpack match, while other traffic is left out, so a test can compare the whole
    // list.
    std::vector<std::string> backpackLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : sentLines()) {
            if (line.find("backpack") != std::string::npos) lines.push_back(line);
        }
        return lines;
    }

    // Not owned here: the director keeps the scene while it runs. A test that switches to another
    // scene must hold its own reference if it still wants to ask this one.
    GameScene* scene_ = nullptr;
};

// One request and the overlay it must open. The object is a function, not a pointer, because the
// list of cases is built before any fixture runs and the parameters are autoreleased: each test
// makes its own just before posting.
struct OverlayCase {
    const char* name;
    const char* notification;
    std::function<engine::RefCounted*()> object;
    int z;
    // Judges the opened node by its type and, where the case needs it, by its contents. It must
    // return false for a node of another type, not fail on it.
    std::function<bool(const engine::Node*)> isOverlay;
    /// What the overlay's stand-in was asked.
    std::vector<std::string> calls;
};

// Enough for overlays whose contents are checked through the recorded calls, or not at all. A
// derived class passes too, and a null node gives false.
template <class T> bool overlayIs(const engine::Node* node)
{
    return dynamic_cast<const T*>(node) != nullptr;
}

/// A message box of the scene's size showing `text` for `seconds`.
std::function<bool(const engine::Node*)> messageBoxShows(std::string text, float seconds)
{
    // Text and seconds are captured by value because the function outlives this call: it is stored
    // in the list of cases and run much later.
    return [text, seconds](const engine::Node* node) {
        auto* box = dynamic_cast<const ShopMessageLayer*>(node);
        // The cast result is tested first, so another kind of node ends the chain before it is
        // followed. The seconds are compared exactly, so the float is widened in the same way as
        // the layer's value: 0.8f as a double is not equal to the literal 0.8.
        return box && box->getText() == text && box->getSeconds() == static_cast<double>(seconds) &&
               box->getBoxSize() == engine::Size{240, 70};
    };
}

engine::RefCounted* overlaysText(const char* text)
{
    return engine::BoxedString::create(text);
}

RewardLayerParam* overlaysReward(float delay)
{
    RewardLayerParam* reward = RewardLayerParam::create();
    reward->type = RewardLayerParam::kItem;
    reward->name = "Ticket";
    reward->value = "1";
    reward->unit = "pcs";
    reward->delay = delay;
    return reward;
}

// A class of its own because TEST_P needs a fixture with a parameter, while the TEST_F tests below
// use the plain one.
class GameSceneOverlay : public GameSceneOverlays, public testing::WithParamInterface<OverlayCase> {};

TEST_P(GameSceneOverlay, OpensItsOverlayAtItsZOrderAtTheVisibleOrigin)
{
    // Counted first, so the test asks for exactly one more child at this z-order and does not
    // depend on the z-order being empty.
    const std::size_t before = childrenAt(GetParam().z).size();
    post(GetParam().notification, GetParam().object());
    const std::vector<engine::Node*> opened = childrenAt(GetParam().z);
    // Must stop the test on failure, since back() on an empty list is undefined.
    ASSERT_EQ(opened.size(), before + 1);
    // Children of equal z-order stay in the order they were added, so the last one is the overlay
    // just opened.
    const engine::Node* overlay = opened.back();
    EXPECT_TRUE(GetParam().isOverlay(overlay));
    EXPECT_EQ(overlay->getPosition(), engine::Director::getInstance()->getVisibleOrigin());
    EXPECT_EQ(standIns().callsOf(overlay), GetParam().calls);
}

// From bottom to top the z-orders run: alert INT_MIN + 4, shop INT_MIN + 10, lobby dialog 9,
// reward 11, then the purchase box and the win effect at INT_MAX. The alert expects 0 seconds
// because no bet-limit notice came before it; the test with two alerts shows the length after one.
INSTANTIATE_TEST_SUITE_P(
    Requests, GameSceneOverlay,
    testing::Values(OverlayCase{"simple_alert",
                                "NotifyGameSimpleAlert",
                                [] { return overlaysText("Too high"); },
                                INT_MIN + 4,
                                messageBoxShows("Too high", 0),
                                {}},
                    OverlayCase{"lobby_dialog",
                                "NotifyShowLobbyDialog",
                                [] { return LobbyDialogParam::create(8, "50,000"); },
                                9,
                                [](const engine::Node* node) {
                                    // Both values must arrive unchanged; the amount stays text,
                                    // with its comma.
                                    auto* dialog = dynamic_cast<const LobbyDialogLayer*>(node);
                                    return dialog && dialog->getDialogType() == 8 &&
                                           dialog->getDialogString() == "50,000";
                                },
                                {}},
                    OverlayCase{"own_shop",
                                "NotifyShowShop",
                                [] { return overlaysText(kOverlaysOwnAccount); },
                                INT_MIN + 10,
                                [](const engine::Node* node) {
                                    // The text equals the profile's account, so this is the
                                    // player's own shop: type 1, with NON as the filter.
                                    auto* shop = dynamic_cast<const ShopLayer*>(node);
                                    return shop && shop->getShopOpenType() == 1 &&
                                           shop->getSendID() == "me@table" && shop->getOpenFilter() == "NON";
                                },
                                {}},
                    OverlayCase{"gift_shop",
                                "NotifyShowShop",
                                [] { return overlaysText("bob@table"); },
                                INT_MIN + 10,
                                [](const engine::Node* node) {
                                    // The text differs from the profile's account, so the shop
                                    // opens as type 2 and sends to the account in the request.
                                    auto* shop = dynamic_cast<const ShopLayer*>(node);
                                    return shop && shop->getShopOpenType() == 2 &&
                                           shop->getSendID() == "bob@table" && shop->getOpenFilter() == "NON";
                                },
                                {}},
                    OverlayCase{"filtered_shop",
                                "NotifyShowShopByFilter",
                                [] { return overlaysText("moods"); },
                                INT_MIN + 10,
                                [](const engine::Node* node) {
                                    // Here the text is the filter and not an account, so the
                                    // account has to come from the profile: the expected send ID
                                    // is me@table although the request carries just "moods".
                                    auto* shop = dynamic_cast<const ShopLayer*>(node);
                                    return shop && shop->getShopOpenType() == 1 &&
                                           shop->getSendID() == "me@table" &&
                                           shop->getOpenFilter() == "moods";
                                },
                                {}},
                    OverlayCase{"purchase_done",
                                "NotifyBuyShopDone",
                                [] { return ShopMessageParam::create(1, "Bought"); },
                                INT_MAX,
                                messageBoxShows("Bought", 0.8f),
                                {}},
                    OverlayCase{"win_effect",
                                "NotifyShowWinEffectLayer",
                                [] { return WinEffectParam::create(ResultSet::kBlackjack, 1500); },
                                INT_MAX,
                                overlayIs<WinEffectLayer>,
                                {}},
                    OverlayCase{"reward",
                                "NotifyShowRewardLayer",
                                [] { return overlaysReward(0); },
                                11,
                                overlayIs<RewardLayer>,
                                {"createWithParam(2 Ticket 1 pcs)"}}),
    [](const testing::TestParamInfo<OverlayCase>& test) { return std::string(test.param.name); });

// A request that must open nothing. There is no expected overlay to describe, so a name, a
// notification and an object are enough.
struct IgnoredCase {
    const char* name;
    const char* notification;
    std::function<engine::RefCounted*()> object;
};

class GameSceneIgnoredRequest : public GameSceneOverlays, public testing::WithParamInterface<IgnoredCase> {};

TEST_P(GameSceneIgnoredRequest, OpensNothingForAMissingOrWrongObject)
{
    // Counts all children, not those at one z-order, so an overlay opened at an unexpected z-order
    // is noticed too.
    const std::size_t children = scene_->getChildrenCount();
    post(GetParam().notification, GetParam().object());
    // Gives a wrongly accepted delayed request time to show itself; without the wait, the "later"
    // cases would pass even if a short timer had been started.
    advance(3);
    EXPECT_EQ(scene_->getChildrenCount(), children);
    // A refused request must not leave the table either.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene_);
}

// Wrong objects are often valid parameters of another request, such as a reward for the win
// effect, so the scene has to check the type and not just for null. The delayed request also
// refuses 0, -1 and NaN: a test for delay > 0 is false for all three, whereas refusing delay <= 0
// would let NaN through. Ignored means that no overlay opens; a purchase without a parameter is
// still followed by the backpack refresh tested below.
INSTANTIATE_TEST_SUITE_P(
    Objects, GameSceneIgnoredRequest,
    testing::Values(
        IgnoredCase{"alert_without_text", "NotifyGameSimpleAlert", [] { return nullptr; }},
        IgnoredCase{"alert_with_a_number", "NotifyGameSimpleAlert",
                    [] { return engine::BoxedInt::create(3); }},
        IgnoredCase{"dialog_without_param", "NotifyShowLobbyDialog", [] { return nullptr; }},
        IgnoredCase{"dialog_with_text", "NotifyShowLobbyDialog", [] { return overlaysText("8"); }},
        IgnoredCase{"shop_without_account", "NotifyShowShop", [] { return nullptr; }},
        IgnoredCase{"shop_with_a_dialog", "NotifyShowShop", [] { return LobbyDialogParam::create(1, "x"); }},
        IgnoredCase{"filter_without_text", "NotifyShowShopByFilter", [] { return nullptr; }},
        IgnoredCase{"purchase_without_param", "NotifyBuyShopDone", [] { return nullptr; }},
        IgnoredCase{"purchase_with_text", "NotifyBuyShopDone", [] { return overlaysText("Bought"); }},
        IgnoredCase{"win_without_param", "NotifyShowWinEffectLayer", [] { return nullptr; }},
        IgnoredCase{"win_with_reward", "NotifyShowWinEffectLayer", [] { return overlaysReward(0); }},
        IgnoredCase{"reward_without_param", "NotifyShowRewardLayer", [] { return nullptr; }},
        IgnoredCase{"reward_with_win", "NotifyShowRewardLayer",
                    [] { return WinEffectParam::create(ResultSet::kWin, 1); }},
        IgnoredCase{"later_without_param", "NotifyShowRewardLayerDelay", [] { return nullptr; }},
        IgnoredCase{"later_without_delay", "NotifyShowRewardLayerDelay", [] { return overlaysReward(0); }},
        IgnoredCase{"later_with_negative_delay", "NotifyShowRewardLayerDelay",
                    [] { return overlaysReward(-1); }},
        IgnoredCase{"later_with_nan_delay", "NotifyShowRewardLayerDelay",
                    [] { return overlaysReward(std::nanf("")); }}),
    [](const testing::TestParamInfo<IgnoredCase>& test) { return std::string(test.param.name); });

TEST_F(GameSceneOverlays, ASecondAlertClosesTheFirstAndShowsForTheShortTime)
{
    // The server's bet-limit message opens the same kind of box as a simple alert, with the reason
    // as its text, so it serves as the first of the two alerts.
    send(98, R"({"betlimit":20000,"reason":"Limited to 20,000"})");
    ASSERT_EQ(childrenAt(INT_MIN + 4).size(), 1u);
    // This pointer is good until the next alert is posted, which closes the box; nothing below may
    // follow it after that.
    auto* first = dynamic_cast<ShopMessageLayer*>(childrenAt(INT_MIN + 4).front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getText(), "Limited to 20,000");
    EXPECT_EQ(first->getSeconds(), 2) << "a bet-limit notice stays 2 s";
    // The two seconds belong to that one box. The stored length is already the short one, and the
    // next alert takes it from here.
    EXPECT_FLOAT_EQ(data().getSimpleAlermLength(), 0.8f);

    post("NotifyGameSimpleAlert", overlaysText("Next"));
    const std::vector<engine::Node*> boxes = childrenAt(INT_MIN + 4);
    ASSERT_EQ(boxes.size(), 1u) << "the first box closed at once";
    auto* next = dynamic_cast<ShopMessageLayer*>(boxes.front());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getText(), "Next");
    // Compared as floats, because a widened 0.8f would differ from the double 0.8.
    EXPECT_FLOAT_EQ(static_cast<float>(next->getSeconds()), 0.8f);
    // The lookup by tag must lead to the new box, not to the one that closed.
    EXPECT_EQ(scene_->getChildByTag(ShopMessageLayer::kTag), boxes.front());
}

TEST_F(GameSceneOverlays, ALobbyDialogClosesTheTablesDialogsFirstEvenWithoutAParameter)
{
    // No dialog can open from this request, yet the closing notice still goes out: it does not
    // depend on the parameter.
    post("NotifyShowLobbyDialog");
    EXPECT_EQ(posts().names().back(), "NotifyCloseGameDialog");
    // Without this the names of the first request would stand in front of the list compared below.
    posts().clear();
    post("NotifyShowLobbyDialog", LobbyDialogParam::create(24, ""));
    // The recorder sees the request first and then the notice that the scene posts while handling
    // it.
    ASSERT_EQ(posts().names(), (std::vector<std::string>{"NotifyShowLobbyDialog", "NotifyCloseGameDialog"}));
    EXPECT_EQ(childrenAt(9).size(), 1u) << "the dialog opens after the closing notice";
}

// A purchase result and whether the backpack must be asked for again after it.
struct RefreshCase {
    const char* name;
    std::function<engine::RefCounted*()> object;
    bool refreshes;
};

class GameSceneBackpack : public GameSceneOverlays, public testing::WithParamInterface<RefreshCase> {};

TEST_P(GameSceneBackpack, RefreshesHalfASecondAfterAPurchaseThatWentThrough)
{
    post("NotifyBuyShopDone", GetParam().object());
    // The two steps bracket the half second: nothing at 0.49 s, both lines at 0.51 s.
    advance(0.49);
    EXPECT_TRUE(backpackLines().empty());
    advance(0.02);
    // The order counts as well: the plain backpack line is sent before the one for the active
    // moods.
    const std::vector<std::string> expected =
        GetParam().refreshes ? std::vector<std::string>{"moods_backpack", "act_moods_backpack"}
                             : std::vector<std::string>{};
    EXPECT_EQ(backpackLines(), expected);
    // A timer that repeated every half second would have fired about four more times by now.
    advance(2);
    EXPECT_EQ(backpackLines(), expected) << "once";
}

// Just one case goes without the refresh: a readable parameter with code 0. A missing or wrong
// object says nothing about a failure, so the refresh follows even though no box is shown.
INSTANTIATE_TEST_SUITE_P(
    Purchases, GameSceneBackpack,
    testing::Values(
        RefreshCase{"done", [] { return ShopMessageParam::create(1, "Bought"); }, true},
        RefreshCase{"failed", [] { return ShopMessageParam::create(0, "No money"); }, false},
        // Any code but 0 is shown as a success, so it is followed by the refresh too.
        RefreshCase{"other_success_code", [] { return ShopMessageParam::create(2, "Later"); }, true},
        RefreshCase{"negative_success_code", [] { return ShopMessageParam::create(-1, "Done"); }, true},
        RefreshCase{"no_param", [] { return nullptr; }, true},
        RefreshCase{"wrong_param", [] { return overlaysText("Bought"); }, true}),
    [](const testing::TestParamInfo<RefreshCase>& test) { return std::string(test.param.name); });

TEST_F(GameSceneOverlays, ADelayedRewardShowsAfterItsDelayWithItsOwnParameter)
{
    post("NotifyShowRewardLayerDelay", overlaysReward(1.5f));
    frames(2); // the poster's autoreleased parameter is gone; the scene keeps its own
    // Stops 0.05 s short of the 1.5 s delay, which leaves room for the time the two frames take;
    // the next 0.1 s goes past it.
    advance(1.45);
    EXPECT_TRUE(childrenAt(11).empty());
    advance(0.1);
    const std::vector<engine::Node*> rewards = childrenAt(11);
    ASSERT_EQ(rewards.size(), 1u);
    // The recorded text shows that name, value and unit outlived the poster's object, not merely
    // that some layer opened.
    EXPECT_EQ(standIns().callsOf(rewards.front()),
              (std::vector<std::string>{"createWithParam(2 Ticket 1 pcs)"}));
}

// The longer delay is posted first, so the rewards come in the reverse order of posting. After
// 1.02 s the second one is there, after 2.02 s both are. One shared timer or one shared parameter
// in the scene would lose a reward.
TEST_F(GameSceneOverlays, TwoDelayedRewardsShowEachAtItsOwnTime)
{
    post("NotifyShowRewardLayerDelay", overlaysReward(2));
    post("NotifyShowRewardLayerDelay", overlaysReward(1));
    advance(1.02);
    EXPECT_EQ(childrenAt(11).size(), 1u);
    advance(1);
    EXPECT_EQ(childrenAt(11).size(), 2u);
}

TEST_F(GameSceneOverlays, BackToLoginReplacesTheTableWithTheLoginScene)
{
    engine::RefPtr<GameScene> kept(scene_); // to ask it after the switch
    post("NotifyBackToLogin");
    // The switch to the login scene takes effect in this frame, not during the post.
    frame();
    EXPECT_NE(dynamic_cast<LoginScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
    // Reading the old scene here is possible because of the reference taken at the start; the
    // director has let go of it.
    EXPECT_FALSE(scene_->isRunning());
}

TEST_F(GameSceneOverlays, AnUnusedSceneStopsObservingWhenDestroyed)
{
    {
        // This scene is created but does not enter. Its observers therefore have to be removed by
        // its destruction, not by leaving the screen.
        engine::RefPtr<GameScene> other(GameScene::scene());
    }
    // The pool still holds a reference from the scene's creation; draining it is what destroys the
    // scene here.
    engine::AutoreleasePool::current().drain();
    const std::size_t children = scene_->getChildrenCount();
    post("NotifyShowRewardLayer", overlaysReward(0)); // would reach the destroyed scene
    EXPECT_EQ(scene_->getChildrenCount(), children + 1) << "only the running scene opens it";
}

} // namespace
