// The exports' boundary: no C++ exception unwinds into the JVM's frames.
#pragma once

#include <jni.h>

#include <exception>
#include <new>
#include <type_traits>

namespace host::jni {

/// Raises a Java exception of `className` unless one is pending already.
inline void throwJava(JNIEnv* env, const char* className, const char* message)
{
    if (env->ExceptionCheck()) return;
    if (jclass type = env->FindClass(className)) {
        env->ThrowNew(type, message);
        env->DeleteLocalRef(type);
    }
}

/// Runs an export's body. A C++ exception that escapes it (out of memory, a
/// fault in a handler) would unwind through the JVM's frames and end the
/// process; it becomes a Java exception of the export instead, and the
/// export returns the value-initialised result (void, or a null string).
template <typename Body> auto guarded(JNIEnv* env, Body&& body) noexcept -> decltype(body())
{
    using Result = decltype(body());
    try {
        return body();
    } catch (const std::bad_alloc&) {
        throwJava(env, "java/lang/OutOfMemoryError", "native allocation failed");
    } catch (const std::exception& error) {
        throwJava(env, "java/lang/RuntimeException", error.what());
    } catch (...) {
        throwJava(env, "java/lang/RuntimeException", "native exception");
    }
    if constexpr (!std::is_void_v<Result>) return Result{};
}

} // namespace host::jni
