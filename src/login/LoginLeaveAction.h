// The login methods a login start carries, with what each one asks of the host.
#pragma once

#include <cstdint>

/// The kind of a login start; its value indexes the analytics label and the
/// stored login flag. Also an int on the wire of the scene's callbacks.
enum class LoginLeaveAction : std::uint8_t {
    Account = 0,
    Facebook = 1,
    Yahoo = 2,
    Guest = 3,
    Twitter = 4,
    Registration = 5,
};

/// The "login_status" of the "login" analytics event.
const char* loginAnalyticsLabel(LoginLeaveAction action);
