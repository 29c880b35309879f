// The engine's host support class: device version and package name.
package com.morvanta.blackjack;

import jvmtest.HostCalls;

public final class PlatformHelper {
    private PlatformHelper() {}

    public static String getDeviceVersion() {
        HostCalls.record("PlatformHelper.getDeviceVersion");
        return "14";
    }

    public static String getPackageName() {
        HostCalls.record("PlatformHelper.getPackageName");
        return "com.morvanta.blackjack";
    }
}
