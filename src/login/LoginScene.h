// The login scene: the login panel and the results of login attempts.
#pragma once

#include "core/TargetScene.h"

#include <string>
#include <vector>

class LoginLayer;

/// Grows with the login flow. It already carries its tag, its login panel and
/// the host's results, which it keeps in arrival order.
class LoginScene : public TargetScene {
public:
    /// A new login scene, tagged as the login scene.
    static LoginScene* scene();
    bool init() override;

    LoginLayer* getLoginLayer() const { return loginLayer_; }

    void notifyLoginResult(void* text) override;
    void notifySocketResult(void* text) override;
    const std::vector<std::string>& getLoginResults() const { return loginResults_; }
    const std::vector<std::string>& getSocketResults() const { return socketResults_; }

    /// The host's forced switch to the lobby. The login flow makes it wait
    /// until the director runs and then finish as a successful login; for now
    /// the calls are counted.
    void forceSwitchToLobbyScene();
    int getForceSwitchToLobbyCount() const { return forceSwitchToLobbyCount_; }

private:
    LoginLayer* loginLayer_ = nullptr;
    std::vector<std::string> loginResults_;
    std::vector<std::string> socketResults_;
    int forceSwitchToLobbyCount_ = 0;
};
