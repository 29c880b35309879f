// The outside services of the shipped library: what the host shows and plays, and nothing kept.
#pragma once

namespace host {

/// Installs the backends a device uses, replacing the recorders a process
/// starts with (a recorder there would grow without bound): the message box,
/// the sound and the library's own HTTP GETs go to the host's surface through
/// the host-method table (HostMessageBox, HostSoundEngine, HostHttpClient),
/// analytics keep nothing. The library calls it once at load.
void installHostServices();

} // namespace host
