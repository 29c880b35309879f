// The InviteData topic's message entry.
package com.morvanta.blackjack.Data;

public final class InviteData {
    private InviteData() {}

    public static native void processKeyValue(int key, String text);
}
