// Java strings and byte arrays to the library's texts and bytes, and back.
#pragma once

#include "host/HostMethods.h"

#include <jni.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace host::jni {

/// A Java string read as UTF-8. `ok` is false when the JVM could not hand
/// over the characters; an exception (out of memory) is then pending.
struct JavaString {
    bool ok = true;
    HostText text; ///< empty for a null reference
};

/// Reads `string` through its UTF-16 characters (never the JVM's modified
/// UTF-8); an unpaired surrogate becomes U+FFFD. Null gives a null text.
JavaString readString(JNIEnv* env, jstring string);

/// A new local reference to a Java string holding `text`, built from UTF-16
/// (invalid UTF-8 becomes U+FFFD per bad byte). Null, with an exception
/// pending, when the JVM cannot allocate it.
jstring newString(JNIEnv* env, std::string_view text);

/// A text argument of an export, valid for the export's duration: `get()` is
/// the UTF-8 text, or null for a null Java string.
class TextArg {
public:
    TextArg(JNIEnv* env, jstring string) : read_(readString(env, string)) {}
    const char* get() const { return read_.text ? read_.text->c_str() : nullptr; }
    /// False when the characters could not be read (an exception is pending).
    bool ok() const { return read_.ok; }

private:
    JavaString read_;
};

/// The first min(requested, array length) bytes of `array`: none for a null
/// array or a negative request, never more than the array holds.
std::vector<jbyte> readBytes(JNIEnv* env, jbyteArray array, std::int64_t requested);

} // namespace host::jni
