#include "host/desktop/DesktopOptions.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace desktop {

bool parseOptions(int argc, char** argv, Options& options, std::string& error)
{
    options.assetFolder = BLACKJACK_ASSET_DIR;
    options.httpFolder = BLACKJACK_HTTP_DIR;
    options.writableFolder =
        (std::filesystem::temp_directory_path() / ("blackjack-desktop-" + std::to_string(getuid())))
            .string() +
        "/";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--size" && hasValue) {
            char extra = 0;
            if (std::sscanf(argv[++i], "%dx%d%c", &options.width, &options.height, &extra) != 2 ||
                options.width <= 0 || options.height <= 0 || options.width > 16384 ||
                options.height > 16384) {
                error = "bad --size: give WIDTHxHEIGHT in pixels";
                return false;
            }
        } else if (arg == "--seconds" && hasValue) {
            char* end = nullptr;
            options.seconds = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(options.seconds >= 0) || options.seconds > 3600) {
                error = "bad --seconds";
                return false;
            }
            options.secondsGiven = true;
        } else if (arg == "--assets" && hasValue) {
            options.assetFolder = argv[++i];
        } else if (arg == "--writable" && hasValue) {
            options.writableFolder = argv[++i];
        } else if (arg == "--http" && hasValue) {
            options.httpFolder = argv[++i];
        } else if (arg == "--transcript" && hasValue) {
            options.transcript = argv[++i];
        } else {
            error = "unknown option: " + arg;
            return false;
        }
    }
    std::error_code ignored;
    std::filesystem::create_directories(options.writableFolder, ignored);
    return true;
}

std::string usage(const char* program)
{
    return std::string("usage: ") + program +
           " [--size WxH] [--seconds S] [--assets DIR] [--writable DIR] [--http DIR] [--transcript FILE]\n"
           "  --size      frame size in pixels (default 1280x720)\n"
           "  --seconds   simulated time to run (default 3)\n"
           "  --assets    packaged resources (default: the build's generated pack)\n"
           "  --writable  the host's writable folder (default: a folder under the temp dir)\n"
           "  --http      the folder HTTP transfers are answered from, by the URL's path\n"
           "              (default: the repository's tests/fixtures/http)\n"
           "  --transcript  server messages to play, one per line: <delay> <receiver> <key> [text]\n"
           "              (runs until 2 s after the last line unless --seconds is given)\n";
}

} // namespace desktop
