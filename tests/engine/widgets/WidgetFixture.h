// The fixture of the display-node and widget tests: the checked-in sheet loaded, a running scene, touch
// helpers.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"

#include "../platform/LogCapture.h"
#include "support/CaseNames.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace widget_test {

/// The checked-in sheet: frames card_a.png and card_b.png (16 x 24), chip.png
/// (24 x 16, stored rotated), glow.png (10 x 12 kept of 16 x 20) on sheet.png (64 x 32).
inline constexpr const char* kSheet = "engine/sheet.plist";
inline constexpr const char* kSheetTexture = "engine/sheet.png";

using test_support::PrintTo;

/// A finger at a design point (world space), for calling touch methods by hand.
inline engine::RefPtr<engine::Touch> touchAt(int id, engine::Point location)
{
    return engine::RefPtr<engine::Touch>::adopt(new engine::Touch(id, location));
}

class WidgetFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(BLACKJACK_TEST_FIXTURES);
        engine::FileUtils::getInstance()->addSearchPath(writablePath());
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet));
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        frame();
    }
    void TearDown() override
    {
        engine::ShaderCache::destroyInstance();
        EngineFixture::TearDown();
    }

    engine::Scene* scene = nullptr;
    /// Diagnostic lines written during the test.
    testing_support::LogCapture log;
};

} // namespace widget_test
