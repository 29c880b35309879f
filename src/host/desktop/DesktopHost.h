// The host methods the desktop host answers, and the trace of every host call.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "host/desktop/DesktopCredentials.h"

namespace host {
class InProcessHost;
}

namespace desktop {

class HttpFolder;
struct RememberedCredentials;

/// Installs an in-process host with the platform URL decoder and recording
/// handlers for the socket, login and transfer methods. Every host call the
/// library makes, answered or not, is printed to `trace` as it happens
/// ("-> sendString "..."" for the lines sent to the server), with the user's
/// passwords masked (see HostCallTrace). HTTP transfers
/// are answered from the folder `httpFolder` (see HttpFolder); the main loop
/// calls the returned folder's `frameEnded()` after every frame.
/// The host remembers `remembered` (an account and its password) from the
/// start, and whatever the library asks it to remember afterwards.
/// `registerMore` adds the handlers of a session's own (the socket's) before the host is installed.
std::shared_ptr<HttpFolder>
installDesktopHost(std::FILE* trace, const std::string& httpFolder,
                   const RememberedCredentials& remembered = {},
                   const std::function<void(host::InProcessHost&)>& registerMore = {});

} // namespace desktop
