// The outside services of a build that has no device route for them yet.
#pragma once

namespace engine {

/// Installs the backends that keep nothing for sound, analytics and the
/// message box, replacing the recorders a process starts with. A shipped
/// library calls it once at load, before it routes the services its host
/// takes to the host: a recorder there would grow without bound.
/// The others need no such backend: HTTP transfers go through the host, the
/// ".sam" player's cache holds only what is loaded (each load is matched by an
/// unload), and the default thread launcher starts real threads and keeps no
/// count.
void installSilentServices();

} // namespace engine
