// The engine's host glue: what the host's drawing surface calls.
package com.morvanta.blackjack;

public final class GameSurface {
    private GameSurface() {}

    public static native void surfaceReady(int width, int height);

    public static native void drawFrame(float seconds);

    public static native void appBackground();

    public static native void appForeground();

    /** Touches in frame pixels from the top-left corner. */
    public static native void touchDown(int id, float x, float y);

    public static native void touchMove(int id, float x, float y);

    public static native void touchUp(int id, float x, float y);

    public static native void touchCancel(int id, float x, float y);

    /** The platform's key codes: 4 back, 82 menu. */
    public static native void keyPressed(int keyCode);
}
