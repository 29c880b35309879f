// One run of the library in the desktop host: start-up, the transcript on the frame clock, the dumps.
#pragma once

#include "host/desktop/DesktopOptions.h"
#include "host/desktop/Transcript.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace host {
class InProcessHost;
}

namespace desktop {

/// What a session against a server adds to a run (ServerSession): its host
/// methods, and its own work at every frame boundary.
class SessionDriver {
public:
    virtual ~SessionDriver() = default;
    /// Before the library starts: the driver's handlers on the desktop host.
    virtual void registerHost(host::InProcessHost& host) = 0;
    /// At each frame boundary, after the transcript's deliveries, with the
    /// session's clock; false ends the session.
    virtual bool boundary(double now) = 0;
};

/// What the table's action bar offers the user now, the names joined by
/// blanks ("hit stand double"); empty while nothing is offered or no table runs.
std::string offeredDecisions();

/// The simulated seconds a session runs: `--seconds` when given or without a
/// transcript, otherwise until 2 s after the transcript's last line.
double sessionSeconds(const Options& options, const std::vector<TranscriptLine>& transcript);

/// Why a dump time cannot be met (it lies after the session's end), or nothing.
std::optional<std::string> checkDumpTimes(const std::vector<double>& dumpAt, double seconds);

/// Installs the desktop host (and, for the length of the session, an HTTP
/// client that answers the library's own GETs from the same folder as the
/// host's transfers, HttpFolderClient), starts the library on the options' frame size
/// and folders, and runs frames of 1/60 s (or `fixedStep`) for `sessionSeconds`, printing to
/// `out` the start-up figures, every host call, every transcript line as it
/// is delivered, what the user is offered whenever that changes ("offered:
/// hit stand", "offered: nothing" once it is gone), every scene change, every message box the library asks
/// for (one timed line, see PrintedMessageBox; only while the session runs), a node-tree dump at each
/// `dumpAt` moment and one at the end. With `options.sound` the music and the effects play on the audio
/// device (SdlMixerSoundEngine, left installed); otherwise the current sound backend keeps them. With a
/// `pngFolder`, the frames are drawn offscreen and a picture of the frame is written there at each scene
/// change and each `dumpAt` moment.
///
/// The clock is the frames run: after frame k it reads k/60 s. At each frame
/// boundary, in this order: the scene change of the frame that just ended is
/// reported, the transcript lines whose time has come (at least their time
/// minus 1e-6 s) are delivered, then the dumps whose time has come are taken,
/// so a dump shows what arrived by its moment. A session ends early when the
/// library ends its main loop. The library is left running: the caller shuts
/// it down.
///
/// With `options.window` the frames are drawn in a DesktopWindow (false, and
/// one line on stderr, when none opens: nothing runs) and last the time they
/// really took (at most kMaxFrameDelta each, as the game counts them; the
/// clock is their sum) unless `fixedStep` is given; transcript touches and
/// taps go through the window's mouse events, message boxes are also shown
/// over the scene until tapped, pictures are read from the window, and the
/// session runs until the window is closed, or for `--seconds` when given.
///
/// With a `driver`, its handlers join the host's, it runs at every frame
/// boundary and the session lasts until it ends it (or `--seconds`, or the
/// window is closed); a frame then moves the game by `timeScale` frames of 1/60 s.
bool runSession(const Options& options, const std::vector<TranscriptLine>& transcript, std::FILE* out,
                SessionDriver* driver = nullptr);

} // namespace desktop
