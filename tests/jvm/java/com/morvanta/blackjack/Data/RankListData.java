// The RankListData topic's message entry.
package com.morvanta.blackjack.Data;

public final class RankListData {
    private RankListData() {}

    public static native void processKeyValue(int key, String text);
}
