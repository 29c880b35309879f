// The fixture of the toolkit widget tests: the generated pack's common sheet loaded and a running scene.
#pragma once

#include "support/CaseNames.h"
#include "support/GameFixture.h"

#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <ostream>

namespace toolkit_test {

/// The sheet the widgets' frames live in, and its texture.
inline constexpr const char* kCommonSheet = "common/common.plist";
inline constexpr const char* kCommonTexture = "common/common.png";

using test_support::PrintTo;

/// The standard-definition profile of the generated pack (1 pixel a point),
/// the common sheet, and an empty running scene.
class ToolkitWidgetFixture : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"SD", ""});
        ASSERT_TRUE(
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kCommonSheet, kCommonTexture));
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        frame();
    }

    engine::Scene* scene = nullptr;
};

} // namespace toolkit_test
