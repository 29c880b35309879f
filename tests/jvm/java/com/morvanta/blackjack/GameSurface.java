// The engine's host glue: what the host's drawing surface calls, and what the library asks of it
// (the message box, the sound), recorded.
package com.morvanta.blackjack;

import jvmtest.SurfaceCalls;

public final class GameSurface {
    /** The ids this host gives the effects it starts; the library's own start at 1. */
    private static int lastEffectId = 1000;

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

    /** The answer to the library's GET {@code id}: a negative status for no answer. */
    public static native void httpDone(long id, int status, byte[] body);

    public static void showMessageBox(String message, String title, String button) {
        SurfaceCalls.record("showMessageBox", message, title, button);
    }

    public static void playBackgroundMusic(String path, boolean loop) {
        SurfaceCalls.record("playBackgroundMusic", path, loop);
    }

    public static void stopBackgroundMusic() {
        SurfaceCalls.record("stopBackgroundMusic");
    }

    public static void pauseBackgroundMusic() {
        SurfaceCalls.record("pauseBackgroundMusic");
    }

    public static void resumeBackgroundMusic() {
        SurfaceCalls.record("resumeBackgroundMusic");
    }

    public static void setBackgroundMusicVolume(double volume) {
        SurfaceCalls.record("setBackgroundMusicVolume", volume);
    }

    /** A fresh id of this host; 0 (started none) for a sound it does not have. */
    public static synchronized int playEffect(String path, boolean loop) {
        SurfaceCalls.record("playEffect", path, loop);
        return path != null && path.endsWith("/missing.mp3") ? 0 : ++lastEffectId;
    }

    public static void stopAllEffects() {
        SurfaceCalls.record("stopAllEffects");
    }

    public static void pauseAllEffects() {
        SurfaceCalls.record("pauseAllEffects");
    }

    public static void resumeAllEffects() {
        SurfaceCalls.record("resumeAllEffects");
    }

    public static void setEffectsVolume(double volume) {
        SurfaceCalls.record("setEffectsVolume", volume);
    }

    /** Called from the library's worker thread too. */
    public static void preloadEffect(String path) {
        SurfaceCalls.record("preloadEffect", path);
    }

    public static void endSound() {
        SurfaceCalls.record("endSound");
    }

    /** Starts nothing: the test answers through {@link #httpDone}. */
    public static void httpGet(long id, String url) {
        SurfaceCalls.record("httpGet", id, url);
    }
}
