// A desktop session against a game server: the one embedded in the session,
// or a separate one (`--connect`).
#pragma once

#include "host/desktop/DesktopOptions.h"

#include <cstdio>

namespace desktop {

/// The session's exit codes besides 0.
inline constexpr int kExitNoWindow = 3;
inline constexpr int kExitPlayerFailed = 4;

/// Runs a session without a transcript: the desktop host's socket (SocketHost)
/// connects to the server of `--connect`, or to a server started on the
/// session's event loop (port 0, `--seed`, `--time-scale`). Headless, the
/// automatic player (AutoPlayer) plays `--rounds` rounds and ends the session;
/// the embedded server's clock then moves with the frames (simulated), so
/// rounds play faster than real time. With `--window` (a person plays) or
/// `--connect`, everything runs on the real clock: the server's own timer,
/// and headless frames paced to the wall clock (times `--time-scale`).
///
/// Returns 0 when the rounds were played (or the window was closed),
/// kExitNoWindow when no window opens, kExitPlayerFailed (and a line on
/// stderr) when the player did not get through within its bounds.
int runServerSession(const Options& options, std::FILE* out);

} // namespace desktop
