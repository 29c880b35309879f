/*
 * Relays login results to the inherited target and hands each login request straight to
 * NativeInterface, so a request returns nothing here and its outcome comes back through the
 * target.
 */
#include "bridge/GetHost.h"

#include "bridge/NativeInterface.h"

void GetHost::notifyTargetLoginResult(const char* text)
{
    if (target_) target_->notifyLoginResult(const_cast<char*>(text));
}

void GetHost::loginByAccountAndPassword(const char* account, const char* password)
{
    NativeInterface::GetHost_loginByAccountAndPassword(account, password);
}

void GetHost::registerByString(const char* text)
{
    // The callee's spelling follows the host method's name.
    NativeInterface::GetHost_regisiterByString(text);
}

void GetHost::loginByFacebook()
{
    NativeInterface::GetHost_loginByFacebook();
}

void GetHost::loginByYahoo()
{
    NativeInterface::GetHost_loginByYahoo();
}

void GetHost::loginByTwitter()
{
    NativeInterface::GetHost_loginByTwitter();
}
