// Every look of the loading overlay put up and taken down at the four screen sizes, with every resource
// found.
#include "support/GameFixture.h"

#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "login/LoginScene.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/MvAdLoadingLayer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Child = MvAdLoadingLayer::Child;

// The name is both the suffix of the generated test and the text shown when a case is printed;
// width and height are what the library is started with.
struct ScreenCase {
    const char* name;
    int width;
    int height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ScreenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoadingSmoke : public testing_support::GameFixture, public testing::WithParamInterface<ScreenCase> {
protected:
    static MvAdLoadingLayer* overlay()
    {
        // The running scene is dereferenced unchecked, so a scene must be running before this is
        // called. The cast yields null both when no child has the tag and when the tagged child is
        // of another type.
        engine::Node* node =
            engine::Director::getInstance()->getRunningScene()->getChildByTag(MvAdLoadingLayer::kTag);
        return dynamic_cast<MvAdLoadingLayer*>(node);
    }

    static void expectChildren(const MvAdLoadingLayer* layer, const std::vector<Child>& children)
    {
        // Uses EXPECT rather than ASSERT so that one run reports each missing child. Extra
        // children go unnoticed, because only presence is checked.
        for (Child child : children) {
            EXPECT_NE(layer->getChild(child), nullptr) << "child " << static_cast<int>(child);
        }
    }
};

TEST_P(LoadingSmoke, EveryLookComesUpWholeAndGoesAway)
{
    startLibrary(GetParam().width, GetParam().height);
    frame();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist",
                                                                     "common/common.png");
    engine::Director::getInstance()->replaceScene(LoginScene::scene());
    // The overlay is looked up on the running scene, so this frame gives the login scene its turn
    // to take over first.
    frame();

    CodeUtility::addLoadingView(true);
    ASSERT_NE(overlay(), nullptr);
    expectChildren(overlay(), {Child::Dim, Child::Animation, Child::Label});
    advance(1);
    CodeUtility::removeLoadingView();
    // The plain look is given half a second before it must be gone; the big and empty looks below
    // are checked right after removal.
    advance(0.5);
    EXPECT_EQ(overlay(), nullptr);

    CodeUtility::addBigLoadingView(true, true);
    ASSERT_NE(overlay(), nullptr);
    expectChildren(overlay(),
                   {Child::Background, Child::Avatar, Child::MakerLogo, Child::AdFrame, Child::AdPicture,
                    Child::Logo, Child::BarFrame, Child::Bar, Child::Label, Child::RightsNotice});
    advance(1);
    CodeUtility::removeLoadingView();
    EXPECT_EQ(overlay(), nullptr);

    CodeUtility::addEmptyLoadingView(true);
    ASSERT_NE(overlay(), nullptr);
    // The empty look still puts a tagged layer on the scene, it just has no children.
    EXPECT_TRUE(overlay()->getChildren().empty());
    CodeUtility::removeLoadingView();
    EXPECT_EQ(overlay(), nullptr);
    frame();

    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(diagnostics().empty()) << diagnostics().front();
}

INSTANTIATE_TEST_SUITE_P(Screens, LoadingSmoke,
                         testing::Values(ScreenCase{"1024x768", 1024, 768}, ScreenCase{"1280x720", 1280, 720},
                                         ScreenCase{"480x320", 480, 320}, ScreenCase{"800x480", 800, 480}),
                         [](const testing::TestParamInfo<ScreenCase>& test) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique; "1024x768" fits.
                             return std::string(test.param.name);
                         });

} // namespace
