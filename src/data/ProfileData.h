// The logged-in player's profile, session and stake regions.
#pragma once

#include "core/SocketKey.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefPtr.h"

#include <string>

class ProfileParam;

/// Grows with the profile protocol. It already owns the profile record and
/// keeps the session key, the app-opened flag and the social logins the host
/// reported before the login screen was ready.
class ProfileData : public SocketMessageHandler {
public:
    /// Creates the profile record.
    ProfileData();
    ~ProfileData() override;
    ProfileData(const ProfileData&) = delete;
    ProfileData& operator=(const ProfileData&) = delete;

    void processKeyValue(SocketKey key, const char* text) override;

    /// The running scene, set when it enters and cleared when it exits (weak).
    void setTarget(TargetNotifier* target) { target_ = target; }
    TargetNotifier* getTarget() const { return target_; }

    /// The player's own record; lives as long as this object.
    ProfileParam* getProfileParam() const { return profileParam_.get(); }

    /// The session key of the current login (read and written by the host).
    const std::string& getSessionKey() const { return sessionKey_; }
    /// A null key counts as the empty one.
    void setSessionKey(const char* key) { sessionKey_ = key ? key : ""; }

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

private:
    TargetNotifier* target_ = nullptr;
    engine::RefPtr<ProfileParam> profileParam_;
    std::string sessionKey_;
    bool openApp_ = false;
    bool facebookLoginWaiting_ = false;
    bool twitterLoginWaiting_ = false;
};
