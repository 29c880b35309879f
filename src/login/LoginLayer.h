// The login panel: the guest and Facebook menu, the maker-account panel, the hidden gesture and the account
// lookup.
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/base/RefPtr.h"
#include "engine/editbox/EditBox.h"
#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"
#include "login/LoginAccountLookup.h"
#include "login/LoginHiddenGesture.h"
#include "login/LoginLeaveAction.h"

#include <string>

namespace engine {
class Label;
class MenuItem;
} // namespace engine

/// The root screen of the login scene. Two panels share it: the guest menu
/// (guest, Facebook and the hidden maker-account button) and the maker panel
/// (account and password boxes and "log in"). A button picks the login's kind
/// and, after a zero-length delay, puts up the big loading view, raises the
/// first loading step and asks the scene to start the login.
///
/// On a first start (no remembered account, no Facebook token, no stored
/// guest id) it asks the maker's service for the device's former account and
/// offers it in `LoginAccountHintLayer`; a panel that goes away first cancels
/// the request.
class LoginLayer : public engine::Layer, public LayerPushProtocol, public engine::EditBoxDelegate {
public:
    /// The layer's tag and its children's.
    static constexpr int kTag = 0x10000;
    enum class Child : int {
        Background = 1,
        Logo,
        Avatar,
        BottomStrip,
        MaintenanceLine,
        LegalLine,
        GuestMenu,
        MakerPanel,
        CornerButtons,
        AccountHint,
    };
    /// The account hint's z-order.
    static constexpr int kAccountHintZ = 10;

    /// Its button places in the 432 x 288 layout.
    static constexpr engine::Point kGuestButtonPlace{300, 216};
    static constexpr engine::Point kMakerButtonPlace{300, 292};
    static constexpr engine::Point kFacebookButtonPlace{300, 136};
    /// The three buttons' column is lowered by this much so the top one fits the 288-point height.
    static constexpr double kMenuColumnDrop = 60;
    static constexpr engine::Size kEditBoxSize{182, 24};
    static constexpr engine::Size kCornerButtonSize{30, 30};
    /// The guest button's light sweeps inside this clip.
    static constexpr engine::Size kGuestLightClip{178, 66};

    static LoginLayer* create();
    LoginLayer();
    ~LoginLayer() override;
    bool init() override;

    /// Where the panel shows the player's avatar, from the visible origin:
    /// (nScreen_Bonus_Width / 2 + 94, nScreen_Bonus_Height / 2 + 80). The big
    /// loading screen puts its avatar there too.
    static engine::Point getAvatarPosition();

    /// Puts the panel back into its idle state after a failed or abandoned
    /// login: the maker panel once the guest account was converted ("ttred").
    void loginNodeComeBack();
    /// Starts a login the host began (the social sign-ins), as a button would.
    void loginNodeGoOutWithLoginAction(LoginLeaveAction action);
    /// The zero-length delay of a button has passed: the big loading view,
    /// the first loading step, and the login when the login scene runs.
    void loginNodeAnimationDone();

    // Buttons
    void menuGuestButtonSelector();
    void menuFacebookButtonSelector();
    void menuMakerAccountButtonSelector();
    void menuBackButtonSelector();
    void menuLoginButtonSelector();
    /// A tap on a hidden corner button.
    void cornerTapped(LoginHiddenGesture::Corner corner);

    /// "NotifyLoginAutoAccount": the account into its box, the maker panel shown.
    void notifyLoginAutoAccount(const std::string& account);

    // The edit boxes
    void setAccountText(const std::string& text);
    void setPasswordText(const std::string& text);
    std::string getAccountText() const;
    std::string getPasswordText() const;
    engine::EditBox* getAccountBox() const { return accountBox_.get(); }
    engine::EditBox* getPasswordBox() const { return passwordBox_.get(); }

    engine::Node* getGuestMenu() const { return guestMenu_; }
    engine::Node* getMakerPanel() const { return makerPanel_; }
    engine::MenuItem* getGuestButton() const { return guestButton_; }
    engine::MenuItem* getFacebookButton() const { return facebookButton_; }
    engine::MenuItem* getMakerAccountButton() const { return makerAccountButton_; }
    engine::MenuItem* getLoginButton() const { return loginButton_; }
    /// Null once dropped (always, since the panel is built without it).
    engine::MenuItem* getBackButton() const { return backButton_; }
    LoginLeaveAction getPendingAction() const { return pendingAction_; }
    bool isAccountLookupWaiting() const { return accountLookupWaiting_; }
    const LoginHiddenGesture& getHiddenGesture() const { return gesture_; }

    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;

private:
    engine::Point place(engine::Point layoutPoint) const;
    void addBackdrop();
    void addGuestMenu();
    void addMakerPanel();
    void addCornerButtons();
    void startFirstVisit();
    void startAccountLookup();
    void showAccountHint(const LoginRememberedAccount& account);
    void showMakerPanel(bool fadeIn);
    void showGuestMenu();
    void dropBackButton();
    /// Every button first stops waiting for the account lookup.
    void buttonPressed();
    void startAfterDelay(LoginLeaveAction action);

    engine::Node* root_ = nullptr;
    engine::Node* guestMenu_ = nullptr;
    engine::Node* makerPanel_ = nullptr;
    engine::MenuItem* guestButton_ = nullptr;
    engine::MenuItem* facebookButton_ = nullptr;
    engine::MenuItem* makerAccountButton_ = nullptr;
    engine::MenuItem* loginButton_ = nullptr;
    engine::MenuItem* backButton_ = nullptr;
    engine::RefPtr<engine::EditBox> accountBox_;
    engine::RefPtr<engine::EditBox> passwordBox_;
    LoginHiddenGesture gesture_;
    LoginLeaveAction pendingAction_ = LoginLeaveAction::Account;
    bool accountLookupWaiting_ = false;
    LoginAccountLookup accountLookup_;
    engine::ObserverRegistration autoAccount_;
    engine::ObserverRegistration hostCountry_;
    engine::ObserverRegistration twitterPause_;
    engine::ObserverRegistration twitterResume_;
};
