// The host's login service: login requests go out, login results go to the current scene.
#pragma once

#include "bridge/HostService.h"

class GetHost : public HostService {
public:
    /// Hands the host's login result to the target; dropped without one.
    void notifyTargetLoginResult(const char* text);

    /// Starts a login with an account and its password.
    static void loginByAccountAndPassword(const char* account, const char* password);
    /// Starts the login that follows a registration, with its request text.
    static void registerByString(const char* text);
    /// Start a login with a social account.
    static void loginByFacebook();
    static void loginByYahoo();
    static void loginByTwitter();
};
