// What every game scene gets from its base: the current instance of its own
// class, and the back key routed to a claiming dialog, the stack or the scene.
#include "support/GameFixture.h"

#include "core/NavigationTestScreens.h"

#include "core/NavigationScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::Director;
using navigation_test::Log;
using navigation_test::RecordingDialog;
using navigation_test::RecordingScreen;

constexpr int kBackKey = engine::KeypadDispatcher::kKeyBack;

/// Counts the back keys that reach the scene itself.
template <class Derived> class CountingScene : public NavigationSceneOf<Derived> {
public:
    // A count rather than a flag, so a key delivered twice fails the comparison with 1.
    int rootBackKeys = 0;

protected:
    void rootBackKey() override { ++rootBackKeys; }
};

/// A scene with a navigation stack.
class StackedScene : public CountingScene<StackedScene> {
public:
    // Returns null when init() fails. The scene is autoreleased, so it has to be handed to the
    // director or retained before the pool drains.
    static StackedScene* create()
    {
        auto* scene = engine::makeAutoreleased<StackedScene>();
        return scene->init() ? scene : nullptr;
    }
    bool init() override
    {
        // The root is built before the base init() runs, so getRootScreen() already has its answer
        // from then on. A root that could not be created makes init() fail.
        root_ = RecordingScreen::create("root", nullptr);
        return NavigationScene::init() && root_;
    }

protected:
    engine::Layer* getRootScreen() const override { return root_.get(); }

private:
    engine::RefPtr<RecordingScreen> root_;
};

/// A scene without one.
class BareScene : public CountingScene<BareScene> {
public:
    static BareScene* create()
    {
        auto* scene = engine::makeAutoreleased<BareScene>();
        return scene->init() ? scene : nullptr;
    }

protected:
    // Null means the scene has no navigation stack: pushes open nothing, its size stays 0, and an
    // unclaimed back key goes straight to rootBackKey().
    engine::Layer* getRootScreen() const override { return nullptr; }
};

using NavigationSceneTest = testing_support::GameFixture;

TEST_F(NavigationSceneTest, ASameClassReplacementIsCurrentOnceTheOldSceneIsGone)
{
    StackedScene* first = StackedScene::create();
    Director::getInstance()->runWithScene(first);
    frame();
    // This scene is never run, yet getCurrent() returns it below, so a scene becomes current by
    // being created and not by being entered.
    BareScene* other = BareScene::create();
    EXPECT_EQ(StackedScene::getCurrent(), first) << "each class keeps its own";
    EXPECT_EQ(BareScene::getCurrent(), other);

    // The second scene is made while the first still runs, so the first is destroyed after the
    // second became current. Its going away must not clear the newer entry.
    StackedScene* second = StackedScene::create();
    Director::getInstance()->replaceScene(second);
    frame();
    // Draining drops the references the pool still holds. Without it the old scene could outlive
    // the check and its destruction would go untested.
    engine::AutoreleasePool::current().drain();
    ASSERT_EQ(Director::getInstance()->getRunningScene(), second);
    EXPECT_EQ(StackedScene::getCurrent(), second) << "the old scene went away after the new one was made";

    Director::getInstance()->end();
    frame();
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(StackedScene::getCurrent(), nullptr);
    EXPECT_EQ(BareScene::getCurrent(), nullptr);
}

struct BackKeyCase {
    const char* name;
    bool stacked;
    /// Screens pushed above the root before the key.
    int pushed;
    bool dialogClaims;
    /// What hears the key: the scene's own action, the dialog, or neither (a pop).
    int rootBackKeys;
    bool dialogHears;
    /// Containers left once every slide is over.
    std::size_t containersAfter;
};

std::ostream& operator<<(std::ostream& out, const BackKeyCase& c)
{
    return out << c.name;
}

class NavigationSceneBackKey : public NavigationSceneTest, public testing::WithParamInterface<BackKeyCase> {
protected:
    // A template because the two scene classes share no base that declares rootBackKeys: each
    // derives from its own CountingScene instance.
    template <class Scene> void check(Scene* scene)
    {
        const BackKeyCase& c = GetParam();
        Director::getInstance()->runWithScene(scene);
        frame();
        for (int i = 0; i < c.pushed; ++i) {
            // The push is forced and not animated, so it ends on the next frame, and two frames
            // leave the stack ready for the key.
            scene->pushToLayerByLayer(RecordingScreen::create("screen", nullptr), true, false);
            frames(2);
        }
        Log log;
        if (c.dialogClaims) {
            RecordingDialog* dialog = RecordingDialog::create("dialog", &log);
            scene->addChild(dialog, 9);
            scene->addBackKeyEnableLayer(dialog, true);
            // Drops whatever adding and claiming the dialog logged, so the comparison below sees
            // the key alone.
            log.clear();
        }
        pressKey(kBackKey);
        // Half a second outlasts a 0.3 s slide. A popped container is removed only when its slide
        // ends, so counting earlier would still include it.
        advance(0.5);
        EXPECT_EQ(scene->rootBackKeys, c.rootBackKeys);
        // The whole log is compared, so the dialog must hear the key exactly once, or not at all
        // when it made no claim.
        EXPECT_EQ(log, c.dialogHears ? Log{"dialog:back"} : Log{});
        EXPECT_EQ(scene->getNavigationStack().size(), c.containersAfter);
    }
};

TEST_P(NavigationSceneBackKey, GoesToTheClaimingDialogTheStackOrTheScene)
{
    if (GetParam().stacked) {
        check(StackedScene::create());
    } else {
        check(BareScene::create());
    }
}

// In "StackAboveTheRootPops" one push makes two containers and the key removes one, leaving 1 with
// no root key. In "StackClaimedByADialog" the dialog takes the key, so both remain. In
// "NoStackPushesNothing" the push has no effect and the scene hears the key itself.
INSTANTIATE_TEST_SUITE_P(Routes, NavigationSceneBackKey,
                         testing::Values(BackKeyCase{"StackOnTheRoot", true, 0, false, 1, false, 1},
                                         BackKeyCase{"StackAboveTheRootPops", true, 1, false, 0, false, 1},
                                         BackKeyCase{"StackClaimedByADialog", true, 1, true, 0, true, 2},
                                         BackKeyCase{"NoStackPushesNothing", false, 1, false, 1, false, 0},
                                         BackKeyCase{"NoStackClaimedByADialog", false, 0, true, 0, true, 0}),
                         [](const testing::TestParamInfo<BackKeyCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
