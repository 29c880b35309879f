// What the login scene does with each login result and socket result the host reports.
#pragma once

#include "login/LoginLeaveAction.h"

#include <optional>
#include <string>

/// A message box of a failure: its texts already localised (and a server's
/// own text URL-decoded), the button always "確認".
struct LoginFailureBox {
    std::string text;
    std::string title;
    bool operator==(const LoginFailureBox&) const = default;
};

/// A login result's handling.
struct LoginResultOutcome {
    /// "Socket_Done" and "Register_Done": the loading bar finishes the switch, nothing happens now.
    bool succeeded = false;
    /// No box for an empty result.
    std::optional<LoginFailureBox> box;
    bool sendsErrorLog = false;
};

/// The login result table (a null text counts as empty). Every failure also
/// removes the loading view, drops the socket and returns the panel to idle.
LoginResultOutcome loginResultOutcome(const char* result);

/// A socket result's handling; the loading view is removed first in every case.
struct SocketResultOutcome {
    std::optional<LoginFailureBox> box;
    bool sendsErrorLog = false;
    bool returnsToIdle = false;
    /// The host finished a social sign-in: the server login of that kind starts.
    std::optional<LoginLeaveAction> startsLogin;
};

SocketResultOutcome socketResultOutcome(const char* result);
