// What the login tests share: a running login scene on the usual host, with the host's remembered
// credentials and token chosen by the test, the curtain risen or not.
#pragma once

#include "support/GameFixture.h"
#include "support/NotificationRecorder.h"
#include "support/UsualHost.h"

#include "bridge/HostClasses.h"
#include "core/GameGlobal.h"
#include "engine/director/Director.h"
#include "engine/services/Analytics.h"
#include "engine/services/MessageBox.h"
#include "login/LoginLayer.h"
#include "login/LoginScene.h"
#include "toolkit/MvAdLoadingLayer.h"

#include <memory>
#include <string>
#include <vector>

namespace login_test {

/// The curtain's rise and a few frames more.
inline constexpr double kCurtainSeconds = 0.8;

class LoginFixture : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startLibrary(1280, 720);
        registerUsualHost();
        recorder = std::make_unique<testing_support::NotificationRecorder>();
    }
    void TearDown() override
    {
        recorder.reset();
        GameFixture::TearDown();
    }

    /// The host answers `method` with `text`.
    void hostText(const host::HostMethod& method, const std::string& text)
    {
        host().registerMethod(method, [text](const auto&) { return host::HostResult{host::HostText{text}}; });
    }
    void rememberCredentials(const std::string& account, const std::string& password)
    {
        hostText(host_method::kRememberedAccount, account);
        hostText(host_method::kRememberedPassword, password);
    }

    /// A new login scene replaces the running one; with `passCurtain` the time for the curtain passes too.
    LoginScene* enterLogin(bool passCurtain = true)
    {
        LoginScene* login = LoginScene::scene();
        engine::Director::getInstance()->replaceScene(login);
        frame();
        if (passCurtain) advance(kCurtainSeconds);
        return login;
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static MvAdLoadingLayer* loadingView()
    {
        return dynamic_cast<MvAdLoadingLayer*>(running()->getChildByTag(MvAdLoadingLayer::kTag));
    }
    static std::vector<engine::MessageBoxCall> boxes()
    {
        auto* recording = dynamic_cast<engine::RecordingMessageBox*>(&engine::getMessageBoxBackend());
        return recording ? recording->calls() : std::vector<engine::MessageBoxCall>{};
    }
    static std::vector<engine::AnalyticsCall> analytics()
    {
        auto* recording = dynamic_cast<engine::RecordingAnalytics*>(&engine::getAnalytics());
        return recording ? recording->calls() : std::vector<engine::AnalyticsCall>{};
    }
    /// The names of the host methods called, in order.
    std::vector<std::string> hostCallNames() const
    {
        std::vector<std::string> names;
        for (const auto& call : const_cast<LoginFixture*>(this)->host().calls())
            names.push_back(call.method.name);
        return names;
    }
    std::size_t hostCallCount(const std::string& name) { return host().callsOf(name).size(); }

    std::unique_ptr<testing_support::NotificationRecorder> recorder;
};

} // namespace login_test
