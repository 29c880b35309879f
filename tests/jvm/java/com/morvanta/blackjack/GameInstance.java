// The host's application services: records the library's calls; delivers service results.
package com.morvanta.blackjack;

import jvmtest.HostCalls;

public final class GameInstance {
    private GameInstance() {}

    /** Answers false; the library's default is true. */
    public static boolean getNetworkStatus_() {
        HostCalls.record("GameInstance.getNetworkStatus_");
        return false;
    }

    public static String getRememberedAccount_() {
        HostCalls.record("GameInstance.getRememberedAccount_");
        return "\u73A9\u5BB6\uD83D\uDE00";
    }

    /** Nothing remembered: a null string. */
    public static String getRememberedPassword_() {
        HostCalls.record("GameInstance.getRememberedPassword_");
        return null;
    }

    public static String getFacebookToken_() {
        HostCalls.record("GameInstance.getFacebookToken_");
        return "fb-token";
    }

    public static void updateRememberedAccountPassword_(String account, String password) {
        HostCalls.record("GameInstance.updateRememberedAccountPassword_", account, password);
    }

    public static void updateFacebook_() {
        HostCalls.record("GameInstance.updateFacebook_");
    }

    public static String getGameVersion_() {
        HostCalls.record("GameInstance.getGameVersion_");
        return "1.0.7";
    }

    public static String getUUID_() {
        HostCalls.record("GameInstance.getUUID_");
        return "uuid-0001";
    }

    public static String getWebUrlParam_() {
        HostCalls.record("GameInstance.getWebUrlParam_");
        return "lang=en";
    }

    /** Answers false; the library's default is true. */
    public static boolean getWebViewIsShowing_() {
        HostCalls.record("GameInstance.getWebViewIsShowing_");
        return false;
    }

    public static void readFileFromHttpURL_(String url, int timeout, int retries, long notifier, long owner) {
        HostCalls.record("GameInstance.readFileFromHttpURL_", url, timeout, retries, notifier, owner);
    }

    public static void writeFileFromHttpURL_(String url, String path, int timeout, int retries, long notifier,
                                             long owner) {
        HostCalls.record("GameInstance.writeFileFromHttpURL_", url, path, timeout, retries, notifier, owner);
    }

    public static void writeZipFileFromHttpURL_(String url, String path, int timeout, int retries, long notifier,
                                                long owner) {
        HostCalls.record("GameInstance.writeZipFileFromHttpURL_", url, path, timeout, retries, notifier, owner);
    }

    public static void postMessage(int code, int first, int second, Object object) {
        HostCalls.record("GameInstance.postMessage", code, first, second, object);
    }

    public static native void facebookDidLogin();

    public static native void nativeTwitterDidLogin();

    public static native void nativeNotifyReadFileFromHttpURL(byte[] data, long length, long notifier, long owner);

    public static native void nativeNotifyWriteFileFromHttpURL(boolean success, long notifier, long owner);

    public static native void setIsEnableAutoLogin(int value);

    public static native void setNeedRefreshLobby(int value);

    public static native void nativeSwitchToLobbyScene();

    public static native void nativeExitGame();
}
