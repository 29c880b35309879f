// The desktop host: starts the library as the host application would and shows what happens.
#include "core/HostStart.h"
#include "host/desktop/DesktopOptions.h"
#include "host/desktop/DesktopSession.h"
#include "host/desktop/ServerSession.h"
#include "host/desktop/Transcript.h"

#include "engine/director/Director.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool loadTranscript(const std::string& path, std::vector<desktop::TranscriptLine>& lines)
{
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "cannot read transcript %s\n", path.c_str());
        return false;
    }
    std::stringstream contents;
    contents << file.rdbuf();
    std::string error;
    auto parsed = desktop::parseTranscript(contents.str(), error);
    if (!parsed) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    lines = std::move(*parsed);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    desktop::Options options;
    std::string error;
    if (!desktop::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), desktop::usage(argv[0]).c_str());
        return 2;
    }
    std::vector<desktop::TranscriptLine> transcript;
    if (!options.transcript.empty() && !loadTranscript(options.transcript, transcript)) return 2;
    // A session against a server lasts as long as its rounds: only a length asked for can come too early.
    const bool serverSession = options.transcript.empty();
    const double length = serverSession && !options.secondsGiven
                              ? desktop::kMaxSessionSeconds
                              : desktop::sessionSeconds(options, transcript);
    if (auto late = desktop::checkDumpTimes(options.dumpAt, length)) {
        std::fprintf(stderr, "%s\n", late->c_str());
        return 2;
    }

    // A window that cannot open ends the run with a code of its own, which a test reads as "no display here".
    int code = EXIT_SUCCESS;
    if (desktop::playsAgainstServer(options)) {
        code = desktop::runServerSession(options, stdout);
        if (code == desktop::kExitNoWindow) return code;
    } else if (!desktop::runSession(options, transcript, stdout)) {
        return desktop::kExitNoWindow;
    }

    app::shutdown();
    engine::Director::destroyInstance();
    return code;
}
