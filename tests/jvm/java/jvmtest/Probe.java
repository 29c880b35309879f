// Static methods of every argument and result type the host-method table converts.
package jvmtest;

public final class Probe {
    private Probe() {}

    public static void all(boolean z, int i, long j, double d, String s, String[] texts, float[] floats, Object o) {
        HostCalls.record("Probe.all", z, i, j, d, s, texts, floats, o);
    }

    public static void object(Object o) {
        HostCalls.record("Probe.object", o);
    }

    public static void otherReference(Integer boxed) {
        HostCalls.record("Probe.otherReference", boxed);
    }

    public static int answerInt() {
        HostCalls.record("Probe.answerInt");
        return -42;
    }

    public static long answerLong() {
        HostCalls.record("Probe.answerLong");
        return 1L << 40;
    }

    /** A string holding one character of each width and an unpaired surrogate. */
    public static String answerText(int which) {
        HostCalls.record("Probe.answerText", which);
        switch (which) {
        case 0: return "A\u00E9\u4E2D\uD83D\uDE00";
        case 1: return "a\uD83Db\uDE00";
        case 2: return "x\u0000y";
        default: return null;
        }
    }
}
