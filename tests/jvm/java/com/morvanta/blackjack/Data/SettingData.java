// The SettingData topic's message entry.
package com.morvanta.blackjack.Data;

public final class SettingData {
    private SettingData() {}

    public static native void processKeyValue(int key, String text);
}
