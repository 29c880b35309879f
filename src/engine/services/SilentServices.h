// The outside services of a build that has no device route for them yet.
#pragma once

namespace engine {

/// Installs the backends that keep nothing for sound, analytics, the message
/// box and the library's own HTTP requests, replacing the recorders a process starts with. A shipped
/// library calls it once at load, before it routes the services its host
/// takes to the host: a recorder there would grow without bound.
/// The others need no such backend: the host's HTTP transfers keep nothing here, the
/// ".sam" player's cache holds only what is loaded (each load is matched by an
/// unload), and the default thread launcher starts real threads and keeps no
/// count.
void installSilentServices();

} // namespace engine
