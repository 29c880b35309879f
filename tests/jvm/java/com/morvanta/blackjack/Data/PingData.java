// The host's ping service. It deliberately lacks "getNewestPingMS_": the
// library must then see its default (1000 ms).
package com.morvanta.blackjack.Data;

public final class PingData {
    private PingData() {}

    public static native void notifyTargetUpdateNetwork();

    public static native void notifyTargetUpdateLag();

    public static native void notifyTargetUpdateTimeout();
}
