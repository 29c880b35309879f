// The desktop host's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct Options {
    int width = 1280;
    int height = 720;
    double seconds = 3.0;
    std::string assetFolder;
    std::string writableFolder;
    /// The folder HTTP transfers are answered from (default: the
    /// repository's test pictures).
    std::string httpFolder;
    /// A server transcript to play (empty: none).
    std::string transcript;
    /// The account and password the host remembers at the start (`--account`,
    /// `--password`); empty: none, as on a new install.
    std::string rememberedAccount;
    std::string rememberedPassword;
    bool secondsGiven = false;
    /// Moments (seconds since start, ascending, each once) at which the node
    /// tree is dumped besides the end.
    std::vector<double> dumpAt;
    /// Music and effects through the audio device (`--sound`) instead of
    /// the recording backend that plays nothing.
    bool sound = false;
    /// Labels measure with the packed font instead of the fixed advances.
    bool realFonts = false;
    /// Where a picture of the frame is written at each scene change and each
    /// dump moment (empty: no pictures, and nothing is drawn).
    std::string pngFolder;
    /// Frames in a window of the frame size (`--window`), with the sound on
    /// the audio device; the session runs until the window is closed, or for
    /// `--seconds` when given.
    bool window = false;
    /// The length of every frame (`--fixed-step`); 0: the headless host's
    /// 1/60 s, and in the window the time each frame really took.
    double fixedStep = 0;
    /// The game server to join (`--connect HOST:PORT`); empty host: without
    /// a transcript, a server embedded in the session.
    std::string connectHost;
    unsigned short connectPort = 0;
    /// Rounds the automatic player plays before the session ends (`--rounds`).
    int rounds = 5;
    /// The embedded server's shoe (`--seed`).
    std::uint64_t seed = 1;
    /// The embedded server's timing runs this many times faster, and every
    /// frame of the host moves the game this many times further (`--time-scale`).
    double timeScale = 1;
    /// Seeds the soak's chaos (`--chaos SEED`, SessionChaos): now and then the
    /// connection is lost and the game goes to the background mid-round.
    /// Nothing: a plain session.
    std::optional<std::uint64_t> chaosSeed;
    /// The chaos without its connection losses (`--chaos-no-disconnect`).
    bool chaosDisconnects = true;
};

/// Whether the session plays against a server (embedded or joined) rather than a transcript.
inline bool playsAgainstServer(const Options& options)
{
    return options.transcript.empty();
}

/// The most simulated time a session runs, and so the latest moment a dump can be asked for.
inline constexpr double kMaxSessionSeconds = 3600;

/// The most rounds `--rounds` asks for, and the fastest `--time-scale`.
inline constexpr int kMaxRounds = 1000000;
inline constexpr double kMaxTimeScale = 100;

/// "HOST:PORT" of `--connect`: a host that is not empty, a port from 1 to 65535.
bool parseServerAddress(std::string_view text, std::string& host, unsigned short& port);

/// "SECONDS,..." of `--dump-at`: ascending, each once; nothing with `error`
/// set for an empty list, an empty item, or an item that is not a number from
/// 0 to kMaxSessionSeconds.
std::optional<std::vector<double>> parseDumpTimes(std::string_view text, std::string& error);

/// Fills `options` from the command line; false with `error` set on bad input.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);
std::string usage(const char* program);

} // namespace desktop
