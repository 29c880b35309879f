/*
 * Checks how a Layer turns its touch and keypad settings into dispatcher registrations as it
 * enters and leaves a running scene. A setting made outside a running scene is only remembered;
 * entering registers the layer with it, and exiting or being destroyed unregisters it. The fixture
 * starts a scene, tests add layers to it, send taps and key presses, and read the shared log or
 * the dispatchers' entries. The later tests close layers from inside their own callbacks, where
 * the order of steps matters because the removal can destroy the object that is running.
 */
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"

#include "engine/input/InputProbes.h"
#include "support/CaseNames.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace {

using engine::Director;
using engine::KeypadDispatcher;
using engine::Layer;
using engine::Node;
using engine::Point;
using engine::RefPtr;
using engine::Touch;
using engine::TouchDelegateEntry;
using engine::TouchDispatcher;
using input_test::Log;

using test_support::PrintTo;

TouchDispatcher* touches()
{
    return TouchDispatcher::getInstance();
}

KeypadDispatcher* layerKeypad()
{
    return KeypadDispatcher::getInstance();
}

/// Claims every touch and logs "<name> <phase>" and "<name> back".
class TapLayer : public Layer {
public:
    static TapLayer* create(std::string name, Log& log)
    {
        // The layer comes back autoreleased: a caller that keeps it beyond the current frame needs
        // a parent or a RefPtr to hold it.
        auto* layer = engine::makeAutoreleased<TapLayer>(std::move(name), log);
        return layer->init() ? layer : nullptr;
    }
    TapLayer(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    bool ccTouchBegan(Touch* /*touch*/) override
    {
        log_.push_back(name_ + " began");
        return true;
    }
    void ccTouchEnded(Touch* /*touch*/) override
    {
        log_.push_back(name_ + " ended");
        // Last: the removal may destroy this layer (or the one it closes).
        if (Node* node = std::exchange(closes_, nullptr)) node->removeFromParent();
    }
    void keyBackClicked() override { log_.push_back(name_ + " back"); }

    /// On the next touch end, removes `node` (itself, for a pop-up that closes on a tap).
    void closeOnTouchEnd(Node* node) { closes_ = node; }

private:
    std::string name_;
    Log& log_;
    // Not owned. The touch end swaps it for null before the removal, so a second tap does not use
    // a node that the first one destroyed.
    Node* closes_ = nullptr;
};

class LayerInput : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = engine::Scene::create();
        Director::getInstance()->runWithScene(scene);
        // From here on the tests rely on a running scene, where addChild enters a layer, and so
        // registers it, at once.
        frame();
    }

    // Returns a layer that has no parent yet, so these calls only store the settings; the
    // dispatcher learns of them when the test adds the layer to the scene.
    TapLayer* tapLayer(const char* name, int priority, bool swallows)
    {
        TapLayer* layer = TapLayer::create(name, log);
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(swallows);
        layer->setTouchEnabled(true);
        return layer;
    }

    engine::Scene* scene = nullptr;
    Log log;
};

TEST_F(LayerInput, TouchRegistrationFollowsTheWishWhileRunning)
{
    Layer* layer = Layer::create();
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getTouchPriority(), engine::touch_priority::kDefault);
    EXPECT_TRUE(layer->isSwallowsTouches());

    // All three settings are made before the enter and must show up together in the entry that
    // addChild creates.
    layer->setTouchEnabled(true);
    layer->setTouchPriority(-132);
    layer->setSwallowsTouches(false);
    EXPECT_FALSE(touches()->isRegistered(layer)) << "not running: only the wish is kept";
    scene->addChild(layer);
    EXPECT_EQ(touches()->getEntry(layer), (TouchDelegateEntry{-132, false}));

    // While the layer runs, each setter updates its entry at once and leaves the other value
    // alone: first -132 becomes -5, then false becomes true.
    layer->setTouchPriority(-5);
    EXPECT_EQ(touches()->getEntry(layer), (TouchDelegateEntry{-5, false}));
    layer->setSwallowsTouches(true);
    EXPECT_EQ(touches()->getEntry(layer), (TouchDelegateEntry{-5, true}));

    layer->setTouchEnabled(false);
    EXPECT_FALSE(touches()->isRegistered(layer));
    // The priority set while touches are off is stored, not lost: enabling them again registers
    // with 7 and the swallow flag from before.
    layer->setTouchPriority(7);
    EXPECT_FALSE(touches()->isRegistered(layer)) << "a new priority does not enable touches";
    layer->setTouchEnabled(true);
    EXPECT_EQ(touches()->getEntry(layer), (TouchDelegateEntry{7, true}));
}

TEST_F(LayerInput, KeypadWishOnANonRunningLayerWaitsForEnter)
{
    TapLayer* layer = TapLayer::create("L", log);
    layer->setKeypadEnabled(true);
    EXPECT_TRUE(layer->isKeypadEnabled());
    EXPECT_FALSE(layerKeypad()->isRegistered(layer));
    pressKey(4);
    EXPECT_TRUE(log.empty());

    // Of the three presses in this test only the last is logged: the first comes before the enter,
    // the second while the keypad is switched off.
    scene->addChild(layer);
    EXPECT_TRUE(layerKeypad()->isRegistered(layer));
    layer->setKeypadEnabled(false);
    EXPECT_FALSE(layerKeypad()->isRegistered(layer)) << "a running layer unregisters at once";
    pressKey(4);
    layer->setKeypadEnabled(true);
    pressKey(4);
    EXPECT_EQ(log, (Log{"L back"}));
}

// The ways a layer can stop running: removed itself, with or without cleanup, taken out along with
// its parent, or left behind with its whole scene.
enum class Leave { RemovedWithCleanup, RemovedWithoutCleanup, ParentRemoved, SceneReplaced };

struct LeaveCase {
    const char* name;
    Leave how;
};

class LayerLeaving : public LayerInput, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LayerLeaving, UnregistersOnExitAndRegistersAgainOnTheNextEnter)
{
    // The RefPtr keeps the layer alive after its removal, so it can still be queried and added
    // again below.
    RefPtr<TapLayer> layer = tapLayer("L", 3, false);
    layer->setKeypadEnabled(true);
    // The extra node between scene and layer lets the ParentRemoved case take the layer out
    // without calling anything on the layer.
    Node* holder = Node::create();
    scene->addChild(holder);
    holder->addChild(layer.get());
    ASSERT_TRUE(touches()->isRegistered(layer.get()));
    ASSERT_TRUE(layerKeypad()->isRegistered(layer.get()));

    switch (GetParam().how) {
    case Leave::RemovedWithCleanup:
        layer->removeFromParentAndCleanup(true);
        break;
    case Leave::RemovedWithoutCleanup:
        layer->removeFromParentAndCleanup(false);
        break;
    case Leave::ParentRemoved:
        holder->removeFromParent();
        break;
    case Leave::SceneReplaced:
        Director::getInstance()->replaceScene(engine::Scene::create());
        // The checks below need the old scene to have exited, so a frame is run after the
        // replacement is requested.
        frame();
        break;
    }
    EXPECT_FALSE(touches()->isRegistered(layer.get()));
    EXPECT_FALSE(layerKeypad()->isRegistered(layer.get()));
    // Real input backs up the two queries: a layer that was still registered would write to the
    // log here.
    tap(Point{1, 1});
    pressKey(4);
    EXPECT_TRUE(log.empty());

    // The parent and scene cases do not detach the layer itself, so it may still belong to holder;
    // it has to be free before it gets a new parent.
    layer->removeFromParentAndCleanup(false);
    // Asks the director for the scene because in the SceneReplaced case the fixture's own pointer
    // names the scene that was replaced.
    Director::getInstance()->getRunningScene()->addChild(layer.get());
    EXPECT_EQ(touches()->getEntry(layer.get()), (TouchDelegateEntry{3, false}))
        << "the wish outlives the exit";
    EXPECT_TRUE(layerKeypad()->isRegistered(layer.get()));
}

INSTANTIATE_TEST_SUITE_P(Ways, LayerLeaving,
                         ::testing::Values(LeaveCase{"removed_with_cleanup", Leave::RemovedWithCleanup},
                                           LeaveCase{"removed_without_cleanup", Leave::RemovedWithoutCleanup},
                                           LeaveCase{"parent_removed", Leave::ParentRemoved},
                                           LeaveCase{"scene_replaced", Leave::SceneReplaced}),
                         [](const auto& test) { return std::string(test.param.name); });

// At equal priority the latest registration is asked first. Entering older registers it before its
// child, and newer comes last, so the log shows the reverse: newer, child, older. None of them
// swallows, otherwise the first claim would end the round.
TEST_F(LayerInput, ANewerLayerAndAChildAreAskedBeforeAnOlderParentAtEqualPriority)
{
    TapLayer* older = tapLayer("older", 0, false);
    older->addChild(tapLayer("child", 0, false));
    scene->addChild(older);
    scene->addChild(tapLayer("newer", 0, false));
    touches()->touchBegan(1, Point{});
    EXPECT_EQ(log, (Log{"newer began", "child began", "older began"}));
}

// The plain layer is asked first because of its -10 and has the swallow flag on by default, yet
// the touch still reaches the layer below: swallowing takes effect only with a claim.
TEST_F(LayerInput, APlainLayerDeclinesEveryTouch)
{
    Layer* plain = Layer::create();
    plain->setTouchPriority(-10);
    plain->setTouchEnabled(true);
    scene->addChild(plain);
    scene->addChild(tapLayer("below", 0, true));
    tap(Point{5, 5});
    EXPECT_EQ(log, (Log{"below began", "below ended"}));
}

struct ClosingCase {
    const char* name;
    bool closesItself; // otherwise it closes the layer below, which also claimed the touch
    Log expected;      // two taps
};

class LayerClosingOnTouchEnd : public LayerInput, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(LayerClosingOnTouchEnd, TheClosedLayerIsNotCalledAgain)
{
    // Asked before below because of its -1, and it does not swallow, so both layers claim the
    // first tap and both are due an ended call.
    TapLayer* closer = tapLayer("closer", -1, false);
    TapLayer* below = tapLayer("below", 0, false);
    scene->addChild(below);
    scene->addChild(closer);
    closer->closeOnTouchEnd(GetParam().closesItself ? static_cast<Node*>(closer) : below);
    frame(); // only the scene holds the layers now: the removal destroys the closed one
    tap(Point{1, 1});
    tap(Point{2, 2});
    EXPECT_EQ(log, GetParam().expected);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// When closer removes itself, below still gets its ended for the first tap and has the second tap
// alone. When closer removes below, below loses the ended of a touch it had already claimed, and
// on the second tap closer has nothing left to close and just logs.
INSTANTIATE_TEST_SUITE_P(Who, LayerClosingOnTouchEnd,
                         ::testing::Values(ClosingCase{"itself",
                                                       true,
                                                       {"closer began", "below began", "closer ended",
                                                        "below ended", "below began", "below ended"}},
                                           ClosingCase{"the_layer_below",
                                                       false,
                                                       {"closer began", "below began", "closer ended",
                                                        "closer began", "closer ended"}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LayerInput, ALayerDestroyedWithoutExitingLeavesNothingRegistered)
{
    // Created without autorelease, so the test holds the reference and the release below destroys
    // the layer at a known moment.
    auto* layer = new TapLayer("gone", log);
    layer->init();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    layer->onEnter(); // marked running by hand, never exits
    ASSERT_TRUE(touches()->isRegistered(layer));
    // No exit has run, so the destructor has to do the unregistering; otherwise the tap and the
    // key press would call a destroyed object.
    layer->release();
    tap(Point{1, 1});
    pressKey(4);
    EXPECT_TRUE(log.empty());
}

// ---------------------------------------------------------------------------
// The back key with a dialog over the scene: the scene's layer registered on
// enter, the dialog later. The dialog closes on back and gives the key back to
// the scene, which must not act on the same key press.

/// The scene's own layer: goes back only while no dialog is open.
class SceneLayer : public Layer {
public:
    void keyBackClicked() override
    {
        // A press that arrives while the flag is off is dropped, not kept for later, so backs
        // counts the presses the scene really acted on.
        if (backAllowed) ++backs;
    }
    bool backAllowed = true;
    int backs = 0;
};

/// A dialog that closes itself on back and re-enables the scene's back key,
/// either by the scene's flag or by registering the scene's layer again.
class BackDialog : public Layer {
public:
    BackDialog(SceneLayer* sceneLayer, bool reRegistersScene, int& closed)
        : sceneLayer_(sceneLayer), reRegistersScene_(reRegistersScene), closed_(closed)
    {
    }
    void keyBackClicked() override
    {
        // Both members are copied to locals and the counter is raised first, because the members
        // are gone once removeFromParent has destroyed the dialog.
        SceneLayer* sceneLayer = sceneLayer_;
        const bool reRegisters = reRegistersScene_;
        ++closed_;
        removeFromParent(); // destroys this dialog
        if (reRegisters) {
            // This registration is made while the key is still being delivered, so it counts from
            // the next press on.
            sceneLayer->setKeypadEnabled(true);
        } else {
            sceneLayer->backAllowed = true;
        }
    }

private:
    SceneLayer* sceneLayer_;
    bool reRegistersScene_;
    int& closed_;
};

struct DialogCase {
    const char* name;
    bool sceneUnregistersUnderDialog;
};

class BackKeyWithDialog : public LayerInput, public ::testing::WithParamInterface<DialogCase> {};

// With the flag, the scene's layer is called first, since it registered first, and sees false
// before the dialog sets it to true. With the registration, the layer rejoins during the delivery
// and is not called in it. Either way the first press only closes the dialog and the second one
// reaches the scene.
TEST_P(BackKeyWithDialog, TheKeyThatClosesTheDialogDoesNotReachTheScene)
{
    const bool unregisters = GetParam().sceneUnregistersUnderDialog;
    auto* sceneLayer = engine::makeAutoreleased<SceneLayer>();
    sceneLayer->init();
    sceneLayer->setKeypadEnabled(true);
    scene->addChild(sceneLayer);

    int closed = 0;
    auto* dialog = engine::makeAutoreleased<BackDialog>(sceneLayer, unregisters, closed);
    dialog->init();
    // Only stored for now: the dialog registers at addChild, behind the scene's layer.
    dialog->setKeypadEnabled(true);
    if (unregisters) {
        sceneLayer->setKeypadEnabled(false);
    } else {
        sceneLayer->backAllowed = false;
    }
    scene->addChild(dialog);
    // After this frame the scene alone holds the dialog, so removing it in its callback really
    // destroys it.
    frame();

    pressKey(4);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(sceneLayer->backs, 0) << "the same press went on to the scene";
    pressKey(4);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sceneLayer->backs, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, BackKeyWithDialog,
                         ::testing::Values(DialogCase{"scene_filters_by_its_flag", false},
                                           DialogCase{"scene_unregistered_under_the_dialog", true}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
