// The desktop host's own login lines: the first line it writes on a new connection.
#pragma once

#include <string>
#include <string_view>

namespace desktop {

/// `login_account ["<account>","<password>"]`, both JSON-escaped.
std::string accountLoginLine(std::string_view account, std::string_view password);
/// `login_guest ["<guest account>"]`; an empty account asks the server for a new one.
std::string guestLoginLine(std::string_view guestAccount);
/// `login_register <registration text>`: the library's registration array as it handed it over.
std::string registerLoginLine(std::string_view registration);

enum class SocialLogin { Facebook, Twitter, Yahoo };
/// `login_facebook`, `login_twitter` or `login_yahoo`.
std::string socialLoginLine(SocialLogin method);

} // namespace desktop
