// The record of every host method the library called, in order, as ASCII lines.
package jvmtest;

import java.util.ArrayList;
import java.util.List;

public final class HostCalls {
    private static final List<String> calls = new ArrayList<>();

    private HostCalls() {}

    /** Records "Class.method(arg, ...)" with each argument rendered by {@link #render}. */
    public static synchronized void record(String method, Object... args) {
        calls.add(line(method, args));
    }

    /** "Class.method(arg, ...)" with each argument rendered by {@link #render}. */
    public static String line(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            line.append(render(args[i]));
        }
        return line.append(')').toString();
    }

    /** The calls recorded since the last take, oldest first; clears the record. */
    public static synchronized String[] take() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    /**
     * ASCII text of a value: strings quoted, every character outside printable
     * ASCII as \\u{hex} of its code point (a lone surrogate as its own value),
     * so what the library sent is compared independently of any conversion.
     */
    public static String render(Object value) {
        if (value == null) return "null";
        if (value instanceof String text) {
            StringBuilder out = new StringBuilder("\"");
            text.codePoints().forEach(c -> {
                if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
                    out.append((char) c);
                } else {
                    out.append("\\u{").append(Integer.toHexString(c).toUpperCase()).append('}');
                }
            });
            return out.append('"').toString();
        }
        if (value instanceof String[] texts) {
            StringBuilder out = new StringBuilder("[");
            for (int i = 0; i < texts.length; ++i) out.append(i > 0 ? ", " : "").append(render(texts[i]));
            return out.append(']').toString();
        }
        if (value instanceof float[] floats) {
            StringBuilder out = new StringBuilder("float[");
            for (int i = 0; i < floats.length; ++i) out.append(i > 0 ? ", " : "").append(floats[i]);
            return out.append(']').toString();
        }
        if (value instanceof Long number) return number + "L";
        return String.valueOf(value);
    }
}
