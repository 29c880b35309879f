// The host's online-player counter, and the lobby topic's message entry.
package com.morvanta.blackjack.Data;

import jvmtest.HostCalls;

public final class LobbyInfo {
    private LobbyInfo() {}

    public static void startGetOnlineNumber_() {
        HostCalls.record("LobbyInfo.startGetOnlineNumber_");
    }

    public static void stopGetOnlineNumber_() {
        HostCalls.record("LobbyInfo.stopGetOnlineNumber_");
    }

    public static native void processKeyValue(int key, String text);
}
