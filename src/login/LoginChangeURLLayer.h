// The server-zone picker of the login screen and the URL rewriting it selects.
#pragma once

#include <string>
#include <vector>

/// Grows with the login flow, which adds the zone picker and rewrites URLs
/// for the selected test zone. Until then every URL is the production one:
/// `getChangeURL` returns its argument unchanged and records the call.
class LoginChangeURLLayer {
public:
    /// The URL the host should request for `url` (null counts as empty).
    static std::string getChangeURL(const char* url);

    /// The URLs asked for so far, in order.
    static const std::vector<std::string>& getChangeURLCalls();
    static void clearChangeURLCalls();
};
