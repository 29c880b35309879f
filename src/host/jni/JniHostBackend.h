// The host-method table's backend on a device: static methods of the JVM's classes.
#pragma once

#include "host/HostMethods.h"

#include <jni.h>

#include <string_view>

namespace host {

/// Calls host methods through the JVM that loaded the library.
///
/// Each call takes the JNIEnv of the current thread (a thread that is not
/// attached is attached for that call and detached afterwards), looks the
/// class and the static method up, converts the arguments by the signature's
/// parameter types and calls the method by its return type. Any pending
/// exception after a lookup, a conversion or the call (a missing class or
/// method, a host method that throws, such as the URL decoder on a malformed
/// "%" escape) is cleared and the call gives no result, so the caller uses its
/// default. Every local reference the call creates is released before it
/// returns (one local frame per call).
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
    /// `vm` may be null (no JVM): every call then gives no result.
    explicit JniHostBackend(JavaVM* vm) : vm_(vm) {}

    std::optional<HostResult> call(const HostMethod& method, const std::vector<HostArg>& args) override;

private:
    JavaVM* vm_;
};

} // namespace host
