// The server-zone picker of the login screen and the URL rewriting it selects.
#pragma once

#include <string>

/// Grows with the login flow, which adds the zone picker and rewrites URLs
/// for the selected test zone. Until then every URL is the production one:
/// `getChangeURL` returns its argument unchanged and reports the call to the
/// stand-in recorder.
class LoginChangeURLLayer {
public:
    /// The URL the host should request for `url` (null counts as empty).
    static std::string getChangeURL(const char* url);
};
