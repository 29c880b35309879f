// The host-method table's backend on a device: static methods of the JVM's classes.
#pragma once

#include "host/HostMethods.h"

#include <jni.h>

#include <compare>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>

namespace host {

/// Calls host methods through the JVM that loaded the library.
///
/// The classes it may call are looked up once, when it is made, on the
/// thread that loads the library: there the application's class loader is
/// current, while a thread the host did not start (attached natively) sees
/// only the system class loader and would not find them. It keeps a global
/// reference to each class found; a class that is missing then stays
/// missing, and so does any class not in the list: their calls give no
/// result. Each method id is looked up on the method's first call and kept
/// (a missing method is remembered as missing), safely from any thread.
///
/// Each call takes the JNIEnv of the current thread. A thread that is not
/// attached is attached as a daemon (so it never holds the JVM's shutdown
/// up) and stays attached until it ends, when it is detached. The arguments
/// are converted by the signature's parameter types and the method is called
/// by its return type. Any pending exception after a lookup, a conversion or
/// the call (a missing method, a host method that throws, such as the URL
/// decoder on a malformed "%" escape) is cleared and the call gives no
/// result, so the caller uses its default. Every local reference the call
/// creates is released before it returns (one local frame per call).
///
/// Arguments must match the signature: int for I, long for J, bool for Z,
/// double for D, a text or null for String, a text list or null for String[],
/// a float list or null for float[], any of these for Object, null for any
/// other reference type. A call whose arguments do not match (or whose
/// signature is malformed or returns another type than V, Z, I, J or String)
/// is not made: it writes one diagnostic line and gives no result. A long
/// result is received and dropped (the table has no long results).
class JniHostBackend final : public HostBackend {
public:
    /// Looks `classPaths` (slash-separated) up through `env`, the current
    /// thread's. `vm` may be null (no JVM): every call then gives no result.
    JniHostBackend(JavaVM* vm, JNIEnv* env, std::span<const char* const> classPaths);
    /// Releases the global references (on any thread).
    ~JniHostBackend() override;
    JniHostBackend(const JniHostBackend&) = delete;
    JniHostBackend& operator=(const JniHostBackend&) = delete;

    std::optional<HostResult> call(const HostMethod& method, const std::vector<HostArg>& args) override;

private:
    struct MethodKey {
        std::string classPath;
        std::string name;
        std::string signature;
        auto operator<=>(const MethodKey&) const = default;
    };

    /// The global reference of a listed class, or null.
    jclass classFor(const std::string& classPath) const;
    /// The method's id, looked up on its first call; null when it is missing.
    jmethodID methodFor(JNIEnv* env, jclass hostClass, const HostMethod& method);

    JavaVM* vm_;
    std::map<std::string, jclass, std::less<>> classes_; ///< every listed class; null when missing
    jclass stringClass_ = nullptr;                       ///< java.lang.String, for String[] arguments
    std::mutex methodsMutex_;
    std::map<MethodKey, jmethodID> methods_; ///< null for a method that is missing
};

} // namespace host
