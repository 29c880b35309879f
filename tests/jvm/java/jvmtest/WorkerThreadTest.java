// A host call from a native worker thread, with the host classes in the application's loader.
//
// Usage (through jvmtest.Isolated, so the system class loader cannot see the
// host classes): java -Djava.library.path=<dir of libblackjack_probe.so>
//   -cp <launcher classes> jvmtest.Isolated <classes> jvmtest.WorkerThreadTest
// Exits with 1 when a check fails.
package jvmtest;

import java.util.Arrays;
import java.util.List;

public final class WorkerThreadTest {
    private static int failures = 0;

    private WorkerThreadTest() {}

    private static void checkEquals(Object expected, Object actual, String what) {
        if (expected.equals(actual)) return;
        ++failures;
        System.out.println("FAILED: " + what + ": expected " + expected + ", got " + actual);
    }

    public static void main(String[] args) {
        // The library's code and load hook, plus the probe's one export.
        System.loadLibrary("blackjack_probe");
        HostCalls.take();

        checkEquals("1.0.7", WorkerProbe.callHostFromWorker(), "the host's answer on the worker");
        checkEquals(List.of("GameInstance.getGameVersion_()"), Arrays.asList(HostCalls.take()),
                    "host calls of the worker");
        checkEquals(0, Threads.liveNamed("blackjack native worker"), "worker threads still attached");
        // A second worker is a new thread: attached again, and detached again.
        checkEquals("1.0.7", WorkerProbe.callHostFromWorker(), "the host's answer on a second worker");
        checkEquals(0, Threads.liveNamed("blackjack native worker"), "worker threads still attached");

        System.out.println(failures == 0 ? "all checks passed" : failures + " checks failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
