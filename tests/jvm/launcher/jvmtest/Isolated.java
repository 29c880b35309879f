// Runs a test's main class in a class loader of its own, as a device runs the application.
//
// Usage: java -cp <this launcher's classes> jvmtest.Isolated <classes dir> <main class> [args...]
//
// On a device the application's classes come from the application's class
// loader, and a native thread that the library attaches itself sees only the
// system class loader, which does not know them. Here the system class
// loader holds only this launcher; the host classes, the test and the native
// library it loads belong to a URLClassLoader, so a lookup that goes through
// the system class loader fails here as it does there.
package jvmtest;

import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import java.util.Arrays;

public final class Isolated {
    private Isolated() {}

    public static void main(String[] args) throws Exception {
        if (args.length < 2) {
            System.out.println("usage: jvmtest.Isolated <classes dir> <main class> [args...]");
            System.exit(2);
        }
        if (ClassLoader.getSystemClassLoader().getResource("com/morvanta/blackjack/GameInstance.class") != null) {
            System.out.println("FAILED: the host classes are on the class path; they must not be");
            System.exit(2);
        }
        URL[] classes = {Path.of(args[0]).toUri().toURL()};
        try (URLClassLoader loader = new URLClassLoader("application", classes,
                                                        ClassLoader.getPlatformClassLoader())) {
            Thread.currentThread().setContextClassLoader(loader);
            Method main = Class.forName(args[1], true, loader).getMethod("main", String[].class);
            main.invoke(null, (Object) Arrays.copyOfRange(args, 2, args.length));
        }
    }
}
