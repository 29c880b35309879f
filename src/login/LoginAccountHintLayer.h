// The dialog that offers the account the device used before.
#pragma once

#include "engine/node/Layer.h"

#include <string>

namespace engine {
class MenuItem;
}

/// "You once played with <account> (<caption>) ... log in with it?" with a
/// cancel and a confirm button. Confirm posts "NotifyLoginAutoAccount" with
/// the account; either button (and the back key, as cancel) fades the dialog
/// out and removes it. It takes every touch its buttons leave.
class LoginAccountHintLayer : public engine::LayerColor {
public:
    static constexpr engine::Color4B kDim{0, 0, 0, 128};
    static constexpr double kFadeOutSeconds = 0.2;
    static constexpr int kTouchPriority = engine::touch_priority::kModalDialog;

    static LoginAccountHintLayer* create(const std::string& account, const std::string& caption);
    bool initWithAccount(const std::string& account, const std::string& caption);
    void onEnter() override;
    void onExit() override;

    void confirm();
    void cancel();

    bool ccTouchBegan(engine::Touch* /*touch*/) override { return !closing_; }
    void keyBackClicked() override { cancel(); }

    const std::string& getAccount() const { return account_; }
    /// The dialog's text, as shown.
    const std::string& getMessage() const { return message_; }
    engine::MenuItem* getConfirmButton() const { return confirmButton_; }
    engine::MenuItem* getCancelButton() const { return cancelButton_; }

private:
    void close(const char* choice);

    std::string account_;
    std::string message_;
    engine::MenuItem* confirmButton_ = nullptr;
    engine::MenuItem* cancelButton_ = nullptr;
    bool closing_ = false;
    bool backKeyClaimed_ = false;
};
