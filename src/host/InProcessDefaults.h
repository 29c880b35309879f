// The answers every in-process host gives: the platform URL decoder, and the
// socket and login methods answered (recorded) without doing anything.
#pragma once

namespace host {

class InProcessHost;

/// Registers on `host` the URL decoder with the platform's rules and answered
/// no-op handlers for "sendString", "disconnect_" and the login methods, so
/// each of those calls is recorded as answered.
void registerPlatformDefaults(InProcessHost& host);

} // namespace host
