/*
 * Carries texts and bytes across JNI by copying, so no result depends on the Java object
 * afterwards. Both text directions go through UTF-16 units, and a Java failure leaves its
 * exception pending for the caller to return with. Null input is an ordinary case: it gives a null
 * text or no bytes.
 */
#include "host/jni/JniText.h"

#include "host/Utf16.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>

namespace host::jni {

static_assert(std::is_same_v<jchar, std::uint16_t>, "the JVM's characters are 16-bit code units");

JavaString readString(JNIEnv* env, jstring string)
{
    // A null reference is a successful read without a text, unlike the failure below.
    if (!string) return {true, std::nullopt};
    const jsize length = env->GetStringLength(string);
    const jchar* chars = env->GetStringChars(string, nullptr);
    if (!chars) return {false, std::nullopt};
    JavaString read{true,
                    utf16ToUtf8(std::span<const std::uint16_t>(chars, static_cast<std::size_t>(length)))};
    env->ReleaseStringChars(string, chars);
    return read;
}

jstring newString(JNIEnv* env, std::string_view text)
{
    const std::vector<std::uint16_t> units = utf8ToUtf16Units(text);
    if (units.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) {
        // FindClass leaves its own error pending when even that fails.
        if (jclass error = env->FindClass("java/lang/OutOfMemoryError")) {
            env->ThrowNew(error, "text too long for a Java string");
            env->DeleteLocalRef(error);
        }
        return nullptr;
    }
    // An empty vector's data() may be null, so zero units are passed with a real address.
    static constexpr jchar kNoCharacters[1] = {0};
    return env->NewString(units.empty() ? kNoCharacters : units.data(), static_cast<jsize>(units.size()));
}

std::vector<jbyte> readBytes(JNIEnv* env, jbyteArray array, std::int64_t requested)
{
    if (!array || requested <= 0) return {};
    const jsize available = env->GetArrayLength(array);
    // Compared in 64 bits before narrowing: 4294967301 requested from 10 bytes gives 10, where a
    // cast first would give 5.
    const jsize count = static_cast<jsize>(std::min<std::int64_t>(requested, available));
    std::vector<jbyte> bytes(static_cast<std::size_t>(count));
    if (count > 0) env->GetByteArrayRegion(array, 0, count, bytes.data());
    return bytes;
}

} // namespace host::jni
