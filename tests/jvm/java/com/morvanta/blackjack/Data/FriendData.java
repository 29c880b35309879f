// The FriendData topic's message entry.
package com.morvanta.blackjack.Data;

public final class FriendData {
    private FriendData() {}

    public static native void processKeyValue(int key, String text);
}
