// The GameData topic's message entry.
package com.morvanta.blackjack.Data;

public final class GameData {
    private GameData() {}

    public static native void processKeyValue(int key, String text);
}
