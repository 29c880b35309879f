// The table through which the library reaches the host's static methods.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace host {

/// A Java string across the boundary: absent means a null reference.
using HostText = std::optional<std::string>;

/// One argument of a host call, by its Java type: int, long, boolean, double,
/// String, String[], float[], or a null object.
using HostArg = std::variant<std::int32_t, std::int64_t, bool, double, HostText, std::vector<HostText>,
                             std::vector<float>, std::nullptr_t>;

/// What a host method returned: nothing (void), a boolean, an int or a String.
using HostResult = std::variant<std::monostate, bool, std::int32_t, HostText>;

/// A static method of the host, as the native interface looks it up.
struct HostMethod {
    std::string classPath; ///< slash-separated, e.g. "com/morvanta/blackjack/GameInstance"
    std::string name;
    std::string signature; ///< e.g. "(Ljava/lang/String;)V"
    bool operator==(const HostMethod&) const = default;
};

/// Where host calls go: the in-process host of the desktop program and the
/// tests, or the JVM on a device.
class HostBackend {
public:
    virtual ~HostBackend() = default;
    /// Calls the method. Empty when the host has no such method or the call
    /// failed (threw); the caller then uses the method's default result.
    virtual std::optional<HostResult> call(const HostMethod& method, const std::vector<HostArg>& args) = 0;
};

/// The library's single way to call the host. Every call names its default,
/// which is what the library sees when the host lacks the method, when the
/// call fails, or when the host answers with another type.
class HostMethods {
public:
    /// Replaces the backend (null restores the empty in-process host, where
    /// every call gives its default). Returns the previous one.
    static std::shared_ptr<HostBackend> setBackend(std::shared_ptr<HostBackend> backend);
    static HostBackend& backend();

    static void callVoid(const HostMethod& method, const std::vector<HostArg>& args = {});
    static bool callBool(const HostMethod& method, bool defaultResult, const std::vector<HostArg>& args = {});
    static std::int32_t callInt(const HostMethod& method, std::int32_t defaultResult,
                                const std::vector<HostArg>& args = {});
    /// A String result; null or missing gives `defaultResult`.
    static std::string callString(const HostMethod& method, const std::string& defaultResult = {},
                                  const std::vector<HostArg>& args = {});
    /// A String result keeping the difference between null and empty.
    static HostText callText(const HostMethod& method, const std::vector<HostArg>& args = {});
    /// The host's answer as it came: empty when the host lacks the method or
    /// the call failed, for a caller that must tell that from a default.
    static std::optional<HostResult> tryCall(const HostMethod& method, const std::vector<HostArg>& args = {});
};

} // namespace host
