// The engine's host glue: what the host's drawing surface calls.
package com.morvanta.blackjack;

public final class GameSurface {
    private GameSurface() {}

    public static native void surfaceReady(int width, int height);

    public static native void drawFrame(float seconds);

    public static native void appBackground();

    public static native void appForeground();
}
