// The desktop host's command line.
#pragma once

#include <string>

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
    bool secondsGiven = false;
};

/// Fills `options` from the command line; false with `error` set on bad input.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);
std::string usage(const char* program);

} // namespace desktop
