// The one native method of the test library: a host call from a thread the host did not start.
package jvmtest;

public final class WorkerProbe {
    private WorkerProbe() {}

    /** The game version as a native worker thread got it from the host ("" when the call failed). */
    public static native String callHostFromWorker();
}
