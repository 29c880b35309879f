// The host's login service: records the library's calls; delivers login results.
package com.morvanta.blackjack.Communication;

import jvmtest.HostCalls;

public final class GetHost {
    private GetHost() {}

    public static void loginByAccountAndPassword_(String account, String password) {
        HostCalls.record("GetHost.loginByAccountAndPassword_", account, password);
    }

    public static void regisiterByString_(String text) {
        HostCalls.record("GetHost.regisiterByString_", text);
    }

    public static void loginByFacebook_() {
        HostCalls.record("GetHost.loginByFacebook_");
    }

    public static void loginByYahoo_() {
        HostCalls.record("GetHost.loginByYahoo_");
    }

    public static void loginByTwitter_() {
        HostCalls.record("GetHost.loginByTwitter_");
    }

    public static void loginByTrial_() {
        HostCalls.record("GetHost.loginByTrial_");
    }

    public static native void notifyTargetLoginResult(String result);

    public static native String getChangeUrl(String text);
}
