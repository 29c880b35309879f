// The ShopData topic's message entry.
package com.morvanta.blackjack.Data;

public final class ShopData {
    private ShopData() {}

    public static native void processKeyValue(int key, String text);
}
