// What the lobby tests share: the library started on the usual host (no host web view up), a lobby
// entered from the login side or from the table, and readers for what reached the host and the services.
#pragma once

#include "support/GameFixture.h"
#include "support/NotificationRecorder.h"
#include "support/UsualHost.h"

#include "bridge/HostClasses.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/LobbyInfo.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Analytics.h"
#include "engine/services/MessageBox.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "lobby/LobbyLayer.h"
#include "lobby/LobbyScene.h"
#include "table/GameScene.h"
#include "toolkit/MvAdLoadingLayer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lobby_test {

/// The host's "postMessage" codes these tests read.
inline constexpr std::int32_t kOpenBrowser = 19;
// Code whose first int tells whether the host's web view is to be seen. posted() reads it back.
inline constexpr std::int32_t kWebViewVisibility = 21;
// The purchase web view has a code of its own, so its calls are not mixed with those of the other
// web view.
inline constexpr std::int32_t kPurchaseWebViewVisibility = 25;

// Starts the library before a test, puts a known host behind it and records what leaves the game.
// A test changes host answers with hostBool() and hostText(), calls enterLobby() for a running
// lobby, then reads sent(), posted(), boxes() and the other readers. The readers that go through
// running() need a running scene first.
class LobbyFixture : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        // The base comes first, since the steps below use the library and the host it provides.
        GameFixture::SetUp();
        startLibrary(1280, 720);
        registerUsualHost();
        // Registered after the usual host, so that this is the answer in force when the lobby
        // asks.
        hostBool(host_method::kWebViewIsShowing, false);
        // The launch scene loads the common sheets before any other scene comes.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist",
                                                                         "common/common.png");
        // Made last, so the notifications of the start itself are not counted as the test's.
        recorder = std::make_unique<testing_support::NotificationRecorder>();
    }
    void TearDown() override
    {
        // Let go before the base tears down the game it listens to, in the reverse order of
        // SetUp().
        recorder.reset();
        GameFixture::TearDown();
    }

    void hostBool(const host::HostMethod& method, bool value)
    {
        // The value is captured by copy, so the method gives the same answer whatever arguments it
        // is called with.
        host().registerMethod(method, [value](const auto&) { return host::HostResult{value}; });
    }

    void hostText(const host::HostMethod& method, const std::string& text)
    {
        // The text is copied into the handler, so the caller's string need not outlive this call.
        host().registerMethod(method, [text](const auto&) { return host::HostResult{host::HostText{text}}; });
    }

    /// A new lobby replaces the running scene and enters.
    LobbyScene* enterLobby()
    {
        LobbyScene* lobby = LobbyScene::scene();
        engine::Director::getInstance()->replaceScene(lobby);
        // The director changes scenes as a frame runs. Without this one the lobby would be
        // returned before it is the running scene.
        frame();
        return lobby;
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static ProfileParam* profile() { return GameGlobal::dataModal->profileData()->getProfileParam(); }
    static LobbyInfo* lobbyInfo() { return GameGlobal::dataModal->lobbyInfo(); }
    static MvAdLoadingLayer* loadingView()
    {
        // Null both when no child has the tag and when the tagged child is of another type. Just
        // the direct children of the running scene count.
        return dynamic_cast<MvAdLoadingLayer*>(running()->getChildByTag(MvAdLoadingLayer::kTag));
    }

    std::vector<std::string> sent() { return testing_support::sentLines(host()); }
    /// The first int of every "postMessage" call of `code`.
    std::vector<std::int32_t> posted(std::int32_t code)
    {
        std::vector<std::int32_t> firsts;
        for (const auto& call : host().callsOf(host_method::kPostMessage.name)) {
            // The code is argument 0 and the first int argument 1. With calls (21, 1) and (19, 0)
            // and then (21, 0), posted(21) gives {1, 0}, in call order. std::get throws if either
            // argument is not a 32-bit int, which fails the test.
            if (call.args.size() < 2 || std::get<std::int32_t>(call.args[0]) != code) continue;
            firsts.push_back(std::get<std::int32_t>(call.args[1]));
        }
        return firsts;
    }
    /// The text of every "postMessage" call of `code`.
    std::vector<std::string> postedTexts(std::int32_t code)
    {
        std::vector<std::string> texts;
        for (const auto& call : host().callsOf(host_method::kPostMessage.name)) {
            // The text is argument 3, so a call with fewer than four arguments is left out.
            if (call.args.size() < 4 || std::get<std::int32_t>(call.args[0]) != code) continue;
            const auto* text = std::get_if<host::HostText>(&call.args[3]);
            // An argument that is no text, or a null text, adds an empty string instead of being
            // dropped, so the list still has one entry for each matching call of full length.
            texts.push_back(text && *text ? **text : std::string());
        }
        return texts;
    }
    static std::vector<engine::AnalyticsCall> analytics()
    {
        auto* recording = dynamic_cast<engine::RecordingAnalytics*>(&engine::getAnalytics());
        // An empty list can mean that nothing was logged or that another back end is installed. A
        // test that expects no events should bear the second in mind.
        return recording ? recording->calls() : std::vector<engine::AnalyticsCall>{};
    }
    static std::vector<std::string> analyticsEvents()
    {
        std::vector<std::string> names;
        for (const engine::AnalyticsCall& call : analytics())
            names.push_back(call.text);
        return names;
    }
    static std::vector<engine::MessageBoxCall> boxes()
    {
        auto* recording = dynamic_cast<engine::RecordingMessageBox*>(&engine::getMessageBoxBackend());
        // As with analytics(), a back end that does not record gives an empty list.
        return recording ? recording->calls() : std::vector<engine::MessageBoxCall>{};
    }
    static std::vector<engine::SoundCall> soundCalls()
    {
        auto* recording = dynamic_cast<engine::RecordingSoundEngine*>(&engine::getSoundEngine());
        return recording ? recording->calls() : std::vector<engine::SoundCall>{};
    }

    // Lives from the end of SetUp() to the start of TearDown(), so a test body can use it without
    // a null check.
    std::unique_ptr<testing_support::NotificationRecorder> recorder;
};

} // namespace lobby_test
