// The LobbyAction topic's message entry.
package com.morvanta.blackjack.Data;

public final class LobbyAction {
    private LobbyAction() {}

    public static native void processKeyValue(int key, String text);
}
