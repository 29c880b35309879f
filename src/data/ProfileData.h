// The logged-in player's profile, session and stake regions, and the answers to every login.
#pragma once

#include "core/SocketKey.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <string>

class ProfileParam;
namespace Json {
class Value;
}

/// What the next profile message announces once it has filled the record.
enum class PendingCompletion : std::uint8_t {
    Nothing = 0,
    /// The login target hears "Socket_Done".
    Login = 1,
    /// The login target hears "Register_Done".
    Registration = 2,
    /// "NotifyVerify2Done" is posted.
    VerificationStep2 = 3,
    /// The guest account became a regular one: "NotifyTrialToRegularDone".
    GuestConversion = 4,
    /// A guest login or a re-login; announced as a login.
    Relogin = 100,
};

/// The data object of the logged-in player, owned by the registry for the
/// whole run. It answers the server's login, registration, verification,
/// conversion, profile, money, level and game-settings messages, turns the
/// host's connection phases into loading-progress steps, and starts the
/// host's social logins. The screen that waits for a login result is its
/// login target (weak): it hears each result through `notifyLoginResult`
/// with a C text (or null).
class ProfileData : public SocketMessageHandler {
public:
    /// User defaults this object writes.
    static constexpr const char* kFacebookOldSessionKey = "FacebookLastOldSessionKey";
    static constexpr const char* kTrialLoginAccountKey = "TrialLoginAccount";
    /// Set to 1 when a guest account may no longer log in as a guest.
    static constexpr const char* kTrialRetiredKey = "ttred";

    /// Creates the profile record.
    ProfileData();
    ~ProfileData() override;
    ProfileData(const ProfileData&) = delete;
    ProfileData& operator=(const ProfileData&) = delete;

    /// One server message; keys this object does not answer are ignored. A
    /// null text counts as the empty one.
    void processKeyValue(SocketKey key, const char* text) override;

    /// The screen waiting for login results, set when it enters and cleared
    /// when it goes (weak); null for none, and results are then dropped.
    void setTarget(TargetNotifier* target) { target_ = target; }
    TargetNotifier* getTarget() const { return target_; }

    /// The player's own record; lives as long as this object.
    ProfileParam* getProfileParam() const { return profileParam_.get(); }

    /// The session key of the current login (read and written by the host);
    /// replaced by every successful login answer.
    const std::string& getSessionKey() const { return sessionKey_; }
    /// A null key counts as the empty one.
    void setSessionKey(const char* key) { sessionKey_ = key ? key : ""; }

    /// What the next profile message announces.
    PendingCompletion getPendingCompletion() const { return pendingCompletion_; }
    /// The last login answer was a Facebook login's.
    bool getFacebookAnswered() const { return facebookAnswered_; }

    /// The login screen has finished entering: from now on the host's social
    /// logins are reported to the running scene at once. Clears both waiting flags.
    void setOpenApp();
    bool getOpenApp() const { return openApp_; }

    /// The host finished a Facebook (or Twitter) login before the login
    /// screen was ready; the login screen starts that login when it opens.
    bool getFacebookLoginWaiting() const { return facebookLoginWaiting_; }
    void setFacebookLoginWaiting(bool waiting) { facebookLoginWaiting_ = waiting; }
    bool getTwitterLoginWaiting() const { return twitterLoginWaiting_; }
    void setTwitterLoginWaiting(bool waiting) { twitterLoginWaiting_ = waiting; }

    /// Ask the host to start a login of that kind; the host reports back.
    void loginFacebook();
    void loginYahoo();
    void loginTwitter();
    void loginTrial();
    /// Forgets the old Facebook session key (stored and flushed), then asks
    /// the host to log out of Facebook.
    void logoutFacebook();
    void logoutYahoo();

    /// The host's login-failure dialog with the three texts of the server's
    /// reply (null counts as the empty text).
    void showLoginFailDialog(const char* a, const char* b, const char* c);
    /// The localised name of a membership class (the profile's verify flag).
    const char* getVerifyName(std::uint8_t verifyFlag) const;

private:
    // The steps of the keys; each takes the message's text.
    void loggedInElsewhere();
    void accountLoginAnswer(const std::string& text);
    void profileMessage(const std::string& text);
    void registrationAnswer(const std::string& text);
    void verificationStep1Answer(const std::string& text);
    void verificationStep2Answer(const std::string& text);
    void sessionRefreshed();
    void facebookLoginAnswer(const std::string& text);
    void twitterLoginAnswer(const std::string& text);
    void guestLoginAnswer(const std::string& text);
    void guestConversionAnswer(const std::string& text);
    void serverDialog(const std::string& text);
    void reloginAnswer(const std::string& text);
    void loadingProgress(SocketKey key);
    void securityNotice(const std::string& text);
    void moneyChanged(const std::string& text);
    void gameSettings(const std::string& text);
    void levelUp(const std::string& text);

    /// A successful login answer: the new session key, what the profile will
    /// announce, and the loading step of a login answer.
    void acceptLogin(const std::string& sessionKey, PendingCompletion completion);
    /// The profile's figures from the profile message, member by member.
    void fillProfile(const Json::Value& profile);
    /// Tells the login target, when there is one; null passes as null.
    void notifyTarget(const char* text);
    /// `processKeyValue(key, "")`: one loading-progress step.
    void progress(SocketKey key);

    TargetNotifier* target_ = nullptr;
    engine::RefPtr<ProfileParam> profileParam_;
    std::string sessionKey_;
    PendingCompletion pendingCompletion_ = PendingCompletion::Nothing;
    bool facebookAnswered_ = false;
    bool openApp_ = false;
    bool facebookLoginWaiting_ = false;
    bool twitterLoginWaiting_ = false;
};
