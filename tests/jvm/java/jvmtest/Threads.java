// What the tests ask about the JVM's threads.
package jvmtest;

public final class Threads {
    private Threads() {}

    /** How many live threads carry this name. */
    public static int liveNamed(String name) {
        int count = 0;
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.isAlive() && thread.getName().equals(name)) ++count;
        }
        return count;
    }
}
