/*
 * Passes a link to the host's browser only after its scheme has been checked, and logs those it
 * turns down.
 */
#include "lobby/LobbyWebLink.h"

#include "bridge/NativeInterface.h"
#include "engine/base/Log.h"

#include <cctype>
#include <string>

namespace lobby_web_link {
namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // `prefix` must be lower case, since only `text` is folded. The cast keeps bytes above 127
        // valid for tolower.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

} // namespace

bool isWebAddress(std::string_view link)
{
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (startsWithIgnoringCase(link, scheme) && link.size() > scheme.size()) return true;
    }
    return false;
}

bool openInBrowser(std::string_view link)
{
    if (!isWebAddress(link)) {
        // Cut to 80 characters, so a long link cannot flood the log.
        engine::logDiagnostic("lobby: not a web address, not opened: " + std::string(link.substr(0, 80)));
        return false;
    }
    // A string_view need not end in a null character, so a string is made for the C interface.
    NativeInterface::openWebBrowserWithURL(std::string(link).c_str());
    return true;
}

} // namespace lobby_web_link
