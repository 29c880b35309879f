// The PurchaseData topic's message entry.
package com.morvanta.blackjack.Data;

public final class PurchaseData {
    private PurchaseData() {}

    public static native void processKeyValue(int key, String text);
}
