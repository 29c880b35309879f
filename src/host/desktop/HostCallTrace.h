// The desktop host's printed line for one host call, with the user's credentials masked.
#pragma once

#include "host/HostMethods.h"

#include <string>
#include <vector>

namespace desktop {

/// What the trace prints instead of a password.
inline constexpr const char* kMaskedCredential = "<hidden>";

/// `args` as the trace may print them: the password of an account login
/// ("loginByAccountAndPassword_") and of the remembered credentials
/// ("updateRememberedAccountPassword_") becomes kMaskedCredential (a null one
/// stays null), and so does the password inside a registration text
/// ("regisiterByString_", the second element of its JSON array). A
/// registration text that is not a JSON array with a text there is masked
/// whole: its password cannot be told apart. Other calls keep their arguments.
std::vector<host::HostArg> maskCredentials(const host::HostMethod& method, std::vector<host::HostArg> args);

/// "-> name arg arg ...": texts quoted, lists in brackets, credentials masked.
std::string describeHostCall(const host::HostMethod& method, const std::vector<host::HostArg>& args);

} // namespace desktop
