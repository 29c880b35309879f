// The AchieveData topic's message entry.
package com.morvanta.blackjack.Data;

public final class AchieveData {
    private AchieveData() {}

    public static native void processKeyValue(int key, String text);
}
