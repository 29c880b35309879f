// The host methods the desktop host answers, and the trace of every host call.
#pragma once

#include <cstdio>

namespace desktop {

/// Installs an in-process host with the platform URL decoder and recording
/// handlers for the socket, login and transfer methods. Every host call the
/// library makes, answered or not, is printed to `trace` as it happens
/// ("-> sendString "..."" for the lines sent to the server).
void installDesktopHost(std::FILE* trace);

} // namespace desktop
