// The desktop host: starts the library as the host application would and shows what happens.
#include "core/HostStart.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/DesktopOptions.h"
#include "host/desktop/HttpFolder.h"
#include "host/desktop/StartupReport.h"
#include "host/desktop/Transcript.h"

#include "engine/director/Director.h"
#include "engine/node/NodeTreeDump.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60;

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
    double transcriptEnd = 0;
    for (const auto& line : transcript)
        transcriptEnd += line.delay;
    const double seconds = options.secondsGiven || transcript.empty() ? options.seconds : transcriptEnd + 2.0;

    const auto http = desktop::installDesktopHost(stdout, options.httpFolder);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(options.assetFolder);
    files->setWritablePath(options.writableFolder);

    app::surfaceReady(options.width, options.height);
    std::printf("%s", desktop::startupReport().c_str());

    engine::Director* director = engine::Director::getInstance();
    const engine::Scene* shown = nullptr;
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    std::size_t next = 0;
    double nextAt = transcript.empty() ? 0 : transcript.front().delay;
    for (int frame = 0; frame <= frames; ++frame) {
        const double now = frame * kFrame;
        // Host calls arrive between frames, at the first frame boundary at or after their time.
        while (next < transcript.size() && nextAt <= now + 1e-9) {
            const desktop::TranscriptLine& line = transcript[next];
            std::printf("%6.2f s  <- %s %d %s\n", now, line.receiver.c_str(), line.key, line.text.c_str());
            desktop::deliver(line);
            if (++next < transcript.size()) nextAt += transcript[next].delay;
        }
        if (frame > 0) {
            director->mainLoop(kFrame);
            http->frameEnded();
        }
        const engine::Scene* running = director->getRunningScene();
        if (running != shown) {
            shown = running;
            std::printf("%s", desktop::sceneChangeLine(running, now).c_str());
        }
    }
    std::printf("-- node tree at %.2f s\n%s", frames * kFrame, engine::dumpNodeTree(shown).c_str());

    app::shutdown();
    engine::Director::destroyInstance();
    return EXIT_SUCCESS;
}
