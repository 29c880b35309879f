// The host's game socket: records the library's calls; delivers socket results.
package com.morvanta.blackjack.Communication;

import jvmtest.HostCalls;

public final class DataProcess {
    private DataProcess() {}

    public static void sendString(String line) {
        HostCalls.record("DataProcess.sendString", line);
    }

    public static void disconnect_() {
        HostCalls.record("DataProcess.disconnect_");
    }

    public static void errorLogEnable_(int on) {
        HostCalls.record("DataProcess.errorLogEnable_", on);
    }

    /** Answers true; the library's default is false. */
    public static boolean startReconnect_() {
        HostCalls.record("DataProcess.startReconnect_");
        return true;
    }

    public static native void notifyTargetSocketResult(String result);
}
