// The record of the engine's glue calls on the host's surface (message boxes, sound), kept apart
// from the host classes' calls: the sound comes from the library's own timers and worker threads,
// in no order the host classes' checks could state.
package jvmtest;

import java.util.ArrayList;
import java.util.List;

public final class SurfaceCalls {
    private static final List<String> calls = new ArrayList<>();

    private SurfaceCalls() {}

    /** Records "GameSurface.method(arg, ...)" as {@link HostCalls#line} writes it. */
    public static synchronized void record(String method, Object... args) {
        calls.add(HostCalls.line("GameSurface." + method, args));
    }

    /** The calls recorded since the last take, oldest first; clears the record. */
    public static synchronized String[] take() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }
}
