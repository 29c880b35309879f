// The DesktopData topic's message entry.
package com.morvanta.blackjack.Data;

public final class DesktopData {
    private DesktopData() {}

    public static native void processKeyValue(int key, String text);
}
