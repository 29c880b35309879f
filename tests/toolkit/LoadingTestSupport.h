// The loading overlay's tests: a started library with a chosen scene running, and readers of what the host
// saw.
#pragma once

#include "support/GameFixture.h"
#include "support/NotificationRecorder.h"

#include "bridge/HostClasses.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "host/InProcessHost.h"
#include "login/LoginScene.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/MvAdLoadingLayer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace loading_test {

using Look = MvAdLoadingLayer::Look;

/// The host's "postMessage" codes these tests read.
inline constexpr std::int32_t kExitGameDialogMessage = 10;
inline constexpr std::int32_t kWebViewVisibilityMessage = 21;
inline constexpr int kBackKey = 4;

enum class SceneKind { Login, Bare };

/// The library started on a 1024 x 768 tablet-shaped screen (design 512 x
/// 324, visible 432 x 324 from (40, 0), bonus height 36), the shared sprite
/// sheet loaded, the host reporting no web view, and a login scene (or a bare
/// engine scene) running.
class LoadingFixture : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        setWebViewShowing(false);
        startLibrary(1024, 768);
        frame();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist",
                                                                         "common/common.png");
        recorder = std::make_unique<testing_support::NotificationRecorder>();
    }
    void TearDown() override
    {
        recorder.reset();
        GameFixture::TearDown();
    }

    /// Replaces the running scene and lets the new one enter.
    engine::Scene* runScene(SceneKind kind)
    {
        engine::Scene* next = kind == SceneKind::Login ? static_cast<engine::Scene*>(LoginScene::scene())
                                                       : engine::Scene::create();
        engine::Director::getInstance()->replaceScene(next);
        frame();
        return next;
    }

    static engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

    /// The overlay on the running scene, or null.
    static MvAdLoadingLayer* overlay()
    {
        engine::Scene* scene = runningScene();
        return scene ? dynamic_cast<MvAdLoadingLayer*>(scene->getChildByTag(MvAdLoadingLayer::kTag))
                     : nullptr;
    }

    /// How many children of the running scene carry the overlay's tag.
    static int overlayCount()
    {
        int count = 0;
        for (engine::Node* child : runningScene()->getChildren())
            count += child->getTag() == MvAdLoadingLayer::kTag;
        return count;
    }

    /// The request of `look` through the `CodeUtility` entry points.
    static void request(Look look, bool needTimeOut, const char* text = nullptr)
    {
        switch (look) {
        case Look::Plain:
            if (text) {
                CodeUtility::addLoadingViewByString(text, needTimeOut);
            } else {
                CodeUtility::addLoadingView(needTimeOut);
            }
            return;
        case Look::Big:
            CodeUtility::addBigLoadingView(needTimeOut, false);
            return;
        case Look::Empty:
            CodeUtility::addEmptyLoadingView(needTimeOut);
            return;
        }
    }

    void setWebViewShowing(bool showing)
    {
        host().registerMethod(host_method::kWebViewIsShowing, [showing](const std::vector<host::HostArg>&) {
            return host::HostResult{showing};
        });
    }

    /// The int arguments of every "postMessage" call of `code`: its first int after the code.
    std::vector<std::int32_t> hostMessages(std::int32_t code)
    {
        std::vector<std::int32_t> firsts;
        for (const auto& call : host().callsOf("postMessage")) {
            if (call.args.size() < 2) continue;
            const auto* got = std::get_if<std::int32_t>(&call.args[0]);
            const auto* first = std::get_if<std::int32_t>(&call.args[1]);
            if (got && *got == code) firsts.push_back(first ? *first : -1);
        }
        return firsts;
    }

    /// Web-view visibility requests in order: true shows, false hides.
    std::vector<bool> webViewRequests()
    {
        std::vector<bool> shown;
        for (std::int32_t hidden : hostMessages(kWebViewVisibilityMessage))
            shown.push_back(hidden == 0);
        return shown;
    }

    std::size_t exitDialogs() { return hostMessages(kExitGameDialogMessage).size(); }

    std::unique_ptr<testing_support::NotificationRecorder> recorder;
};

} // namespace loading_test
