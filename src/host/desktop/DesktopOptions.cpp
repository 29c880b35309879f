/*
 * Turns the command line into an Options. parseOptions fills in the folder defaults, then walks
 * argv once from left to right, so a repeated option's last value wins, except that --dump-at
 * lists add up. Values are checked as they are read, and the first bad one ends the walk with a
 * message in `error`; nothing is printed here. parseServerAddress and parseDumpTimes take apart
 * the address and the list of times. Folders are created only after the whole line has been
 * accepted.
 */
#include "host/desktop/DesktopOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace desktop {
namespace {

// Sorting has to come first, because std::unique drops only neighbouring duplicates: 5, 1.5, 5
// becomes 1.5, 5, 5 and then 1.5, 5.
void keepAscendingOnce(std::vector<double>& times)
{
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
}

} // namespace

// `host` and `port` are written only after every check has passed, so a bad address leaves both as
// they were.
bool parseServerAddress(std::string_view text, std::string& host, unsigned short& port)
{
    // The last colon splits the text, so a host may contain colons itself: "::1:9000" gives host
    // "::1" and port 9000.
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string_view digits = text.substr(colon + 1);
    unsigned value = 0;
    // from_chars takes no blanks and no plus sign, and reports a value too large for unsigned as
    // an error. Comparing `end` with the end of the digits rejects a tail, as in "80x".
    const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || failed != std::errc{} || end != digits.data() + digits.size() || value < 1 ||
        value > 65535)
        return false;
    host = std::string(text.substr(0, colon));
    port = static_cast<unsigned short>(value);
    return true;
}

// Cuts the text at its commas and checks each item before keeping it; one bad item discards the
// whole list. "5,1.5,5" gives 1.5 and 5.
std::optional<std::vector<double>> parseDumpTimes(std::string_view text, std::string& error)
{
    std::vector<double> times;
    std::string_view rest = text;
    while (true) {
        const auto comma = rest.find(',');
        // The copy gives strtod the terminating zero that a string_view lacks. Without a comma,
        // substr(0, npos) takes all that is left.
        const std::string item(rest.substr(0, comma));
        char* end = nullptr;
        const double seconds = std::strtod(item.c_str(), &end);
        // strtod skips leading blanks; an item is the number alone.
        const bool number = !item.empty() && !std::isspace(static_cast<unsigned char>(item.front())) &&
                            *end == '\0' && std::isfinite(seconds);
        if (!number || seconds < 0 || seconds > kMaxSessionSeconds) {
            error = "bad --dump-at \"" + std::string(text) + "\": give SECONDS,... each from 0 to " +
                    std::to_string(static_cast<int>(kMaxSessionSeconds)) + " (\"" + item + "\" is not one)";
            return std::nullopt;
        }
        times.push_back(seconds);
        if (comma == std::string_view::npos) break;
        // After a trailing comma `rest` is empty, so the next pass finds an empty item and rejects
        // the list.
        rest = rest.substr(comma + 1);
    }
    keepAscendingOnce(times);
    return times;
}

// On false, `options` may already hold values from earlier arguments, and even the rejected
// number, so it should not be used then.
bool parseOptions(int argc, char** argv, Options& options, std::string& error)
{
    // Set before the walk so that --assets, --http and --writable can replace them.
    options.assetFolder = BLACKJACK_ASSET_DIR;
    options.httpFolder = BLACKJACK_HTTP_DIR;
    // The user id in the name gives each user a default folder of their own: for id 1000 it ends
    // in "blackjack-desktop-1000/".
    options.writableFolder =
        (std::filesystem::temp_directory_path() / ("blackjack-desktop-" + std::to_string(getuid())))
            .string() +
        "/";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each branch that reads a value tests this first, which keeps argv[++i] inside the
        // arguments.
        const bool hasValue = i + 1 < argc;
        if (arg == "--size" && hasValue) {
            char extra = 0;
            // The extra %c catches a tail: "1280x720" converts two items, "1280x720p" three and
            // "1280x" one, and only two is accepted.
            if (std::sscanf(argv[++i], "%dx%d%c", &options.width, &options.height, &extra) != 2 ||
                options.width <= 0 || options.height <= 0 || options.width > 16384 ||
                options.height > 16384) {
                error = "bad --size: give WIDTHxHEIGHT in pixels";
                return false;
            }
        } else if (arg == "--seconds" && hasValue) {
            char* end = nullptr;
            options.seconds = std::strtod(argv[++i], &end);
            // Written as a negated comparison because strtod also reads "nan", for which every
            // ordering comparison is false; `seconds < 0` would let it through. --fixed-step and
            // --time-scale are tested the same way.
            if (*end != '\0' || !(options.seconds >= 0) || options.seconds > kMaxSessionSeconds) {
                error = "bad --seconds";
                return false;
            }
            // The value alone can't show this, since 3 is also the default. The session uses the
            // flag to decide whether a transcript, a driver or an open window sets its length
            // instead.
            options.secondsGiven = true;
        } else if (arg == "--assets" && hasValue) {
            options.assetFolder = argv[++i];
        } else if (arg == "--writable" && hasValue) {
            options.writableFolder = argv[++i];
        } else if (arg == "--http" && hasValue) {
            options.httpFolder = argv[++i];
        } else if (arg == "--png" && hasValue) {
            options.pngFolder = argv[++i];
        } else if (arg == "--account" && hasValue) {
            options.rememberedAccount = argv[++i];
        } else if (arg == "--password" && hasValue) {
            options.rememberedPassword = argv[++i];
        } else if (arg == "--transcript" && hasValue) {
            options.transcript = argv[++i];
        } else if (arg == "--dump-at" && hasValue) {
            auto times = parseDumpTimes(argv[++i], error);
            if (!times) return false;
            options.dumpAt.insert(options.dumpAt.end(), times->begin(), times->end());
            // Each list is already in order, but two joined ones need not be: 1,5 and then 3,5
            // must become 1,3,5. The session walks the moments with a single index that only moves
            // forward.
            keepAscendingOnce(options.dumpAt);
        } else if (arg == "--fixed-step" && hasValue) {
            char* end = nullptr;
            options.fixedStep = std::strtod(argv[++i], &end);
            // A frame moves the game by at most a second, so a longer step is no frame.
            if (*end != '\0' || !(options.fixedStep > 0) || options.fixedStep > 1) {
                error = "bad --fixed-step: give the seconds of a frame, more than 0 and at most 1";
                return false;
            }
        } else if (arg == "--connect" && hasValue) {
            if (!parseServerAddress(argv[++i], options.connectHost, options.connectPort)) {
                error = "bad --connect: give HOST:PORT (a port from 1 to 65535)";
                return false;
            }
        } else if (arg == "--rounds" && hasValue) {
            char* end = nullptr;
            const long rounds = std::strtol(argv[++i], &end, 10);
            // strtol returns the nearest limit of long when a number is too large, which also
            // falls outside this range, so errno need not be read. The range makes the cast to int
            // below lossless.
            if (*end != '\0' || rounds < 1 || rounds > kMaxRounds) {
                error = "bad --rounds: give a whole number from 1 to " + std::to_string(kMaxRounds);
                return false;
            }
            options.rounds = static_cast<int>(rounds);
        } else if ((arg == "--seed" || arg == "--chaos") && hasValue) {
            const std::string text = argv[++i];
            char* end = nullptr;
            // strtoull sets errno on overflow but never clears it, so an older ERANGE would reject
            // a good seed. The result can't tell either, as the overflow value is itself a valid
            // seed.
            errno = 0;
            const std::uint64_t seed = std::strtoull(text.c_str(), &end, 10);
            // The first character must be a digit because strtoull skips blanks and accepts a
            // minus sign, turning "-1" into the largest value.
            if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())) || *end != '\0' ||
                errno == ERANGE) {
                error = "bad " + arg + ": give a whole number";
                return false;
            }
            if (arg == "--seed") {
                options.seed = seed;
            } else {
                // Any number switches the chaos on, 0 included, since it is the presence of a
                // value that counts.
                options.chaosSeed = seed;
            }
        } else if (arg == "--time-scale" && hasValue) {
            char* end = nullptr;
            options.timeScale = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(options.timeScale >= 1) || options.timeScale > kMaxTimeScale) {
                error = "bad --time-scale: give a factor from 1 to " + std::to_string(int(kMaxTimeScale));
                return false;
            }
        } else if (arg == "--chaos-no-disconnect") {
            options.chaosDisconnects = false;
        } else if (arg == "--window") {
            // A window always brings sound with it, wherever --sound stands on the line, as no
            // option turns it off.
            options.window = true;
            options.sound = true;
        } else if (arg == "--sound") {
            options.sound = true;
        } else if (arg == "--real-fonts") {
            options.realFonts = true;
        } else {
            error = "unknown option: " + arg;
            return false;
        }
    }
    // The error_code overload reports a failure without throwing; the result is not looked at, so
    // a folder that can't be made does not fail the parsing.
    std::error_code ignored;
    std::filesystem::create_directories(options.writableFolder, ignored);
    if (!options.pngFolder.empty()) std::filesystem::create_directories(options.pngFolder, ignored);
    return true;
}

// The defaults and units quoted here are plain text, not taken from Options, so a changed default
// or a new option has to be entered here as well.
std::string usage(const char* program)
{
    return std::string("usage: ") + program +
           " [--size WxH] [--seconds S] [--assets DIR] [--writable DIR] [--http DIR] [--transcript FILE]\n"
           "       [--dump-at SECONDS,...] [--sound] [--real-fonts] [--png DIR] [--window] [--fixed-step S]\n"
           "       [--connect HOST:PORT] [--rounds N] [--seed S] [--time-scale X] [--chaos SEED]\n"
           "       [--chaos-no-disconnect]\n"
           "  without --transcript the session plays against a game server: one embedded in it, or the\n"
           "  one of --connect; headless, an automatic player logs in as a guest, plays quick play by\n"
           "  basic strategy for --rounds rounds and ends the session\n"
           "  --size      frame size in pixels (default 1280x720)\n"
           "  --seconds   simulated time to run (default 3)\n"
           "  --assets    packaged resources (default: the build's generated pack)\n"
           "  --writable  the host's writable folder (default: a folder under the temp dir)\n"
           "  --http      the folder HTTP transfers are answered from, by the URL's path\n"
           "              (default: the repository's tests/fixtures/http)\n"
           "  --transcript  server messages to play, one per line: <delay> <receiver> <key> [text]\n"
           "              (runs until 2 s after the last line unless --seconds is given);\n"
           "              GameInstance lines call the host entries: <delay> GameInstance <entry> [integer]\n"
           "  --account, --password  the account and password the host remembers at the start\n"
           "              (the login screen logs in with them by itself)\n"
           "  --dump-at   also dump the node tree at these moments (seconds since start, comma-separated)\n"
           "  --sound     play music and effects on the audio device (default: heard by nobody)\n"
           "  --real-fonts  labels measure with the pack's font (FreeType) instead of the fixed advances\n"
           "  --png       draw the frames offscreen and write a picture at each scene change and dump "
           "moment\n"
           "  --window    show the frames in a window (mouse: touches, Escape: back) with the sound on;\n"
           "              runs until the window is closed, or for --seconds when given\n"
           "  --fixed-step  every frame lasts S seconds (default 1/60; in the window, the real time)\n"
           "  --connect   join the game server at HOST:PORT (on the real clock)\n"
           "  --rounds    rounds the automatic player plays (default 5)\n"
           "  --seed      the embedded server's shoe (default 1; printed at the start)\n"
           "  --time-scale  the embedded server's timing and the host's frames run X times faster\n"
           "              (default 1)\n"
           "  --chaos     a soak's client: the automatic player's connection is lost now and then and\n"
           "              the game goes to the background mid-round and back, at moments drawn from\n"
           "              SEED; its memory (VmRSS) is printed after round 100 and after the last\n"
           "  --chaos-no-disconnect  the chaos without the connection losses\n";
}

} // namespace desktop
