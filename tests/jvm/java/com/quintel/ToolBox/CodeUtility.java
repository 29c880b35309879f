// The host's device services. "checkIsPad_" deliberately throws: the library
// must see its default (not a tablet) and its next host call must still work.
package com.quintel.ToolBox;

import jvmtest.HostCalls;

public final class CodeUtility {
    private CodeUtility() {}

    public static boolean checkIsPad_() {
        HostCalls.record("CodeUtility.checkIsPad_");
        throw new IllegalStateException("the device cannot tell");
    }

    public static void vibration_(int milliseconds) {
        HostCalls.record("CodeUtility.vibration_", milliseconds);
    }

    public static void tapjoyActionComplete_(String actionId) {
        HostCalls.record("CodeUtility.tapjoyActionComplete_", actionId);
    }
}
