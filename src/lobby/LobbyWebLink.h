// Which server links the lobby hands to the host's browser.
#pragma once

#include <string_view>

namespace lobby_web_link {

/// Whether `link` is a web address: it starts with "http://" or "https://"
/// (either case) and names something after the scheme. Links of any other
/// scheme (javascript:, file:, intent:, data:, a custom one) come from server
/// data and are never opened.
bool isWebAddress(std::string_view link);

/// Opens `link` in the host's browser when it is a web address; otherwise
/// writes one diagnostic line and opens nothing. Returns whether it opened.
bool openInBrowser(std::string_view link);

} // namespace lobby_web_link
