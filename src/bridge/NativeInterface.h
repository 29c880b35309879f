// Every call the library makes into the host, with the host's class, method and signature.
#pragma once

#include <cstdint>
#include <string>

/// The single class through which the library reaches the host. Each call
/// looks its method up by class path, name and signature; a host that lacks
/// the method leaves the call a no-op with the stated default result.
class NativeInterface {
public:
    /// Drops the game socket ("disconnect_").
    static void DataProcess_disconnect();
    /// The operating-system version from the engine's host support class;
    /// `out` is emptied first and stays empty when the host gives nothing.
    static void getDeviceVersion(std::string& out);
    /// The application's package name from the engine's host support class.
    static void getBundleID(std::string& out);
    /// True when the host reports a tablet ("checkIsPad_"); false by default.
    static bool checkIsPad();
    /// Asks the host to vibrate for `duration` milliseconds ("vibration_").
    static void vibration(std::int32_t duration);
    /// Decodes URL form encoding as UTF-8 with the platform's decoder. Gives
    /// the empty text when the host cannot decode (no decoder, or a malformed
    /// escape that makes the decoder fail).
    static std::string urlDecode(const std::string& text);
};
