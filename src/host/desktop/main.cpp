// The desktop host: starts the library as the host application would and shows what happens.
#include "core/HostStart.h"
#include "host/desktop/DesktopOptions.h"
#include "host/desktop/StartupReport.h"

#include "engine/director/Director.h"
#include "engine/node/NodeTreeDump.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    desktop::Options options;
    std::string error;
    if (!desktop::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), desktop::usage(argv[0]).c_str());
        return 2;
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(options.assetFolder);
    files->setWritablePath(options.writableFolder);

    app::surfaceReady(options.width, options.height);
    std::printf("%s", desktop::startupReport().c_str());

    engine::Director* director = engine::Director::getInstance();
    const engine::Scene* shown = nullptr;
    const int frames = static_cast<int>(std::lround(options.seconds * 60));
    for (int frame = 0; frame <= frames; ++frame) {
        if (frame > 0) director->mainLoop(1.0 / 60);
        const engine::Scene* running = director->getRunningScene();
        if (running != shown) {
            shown = running;
            std::printf("%s", desktop::sceneChangeLine(running, frame / 60.0).c_str());
        }
    }
    std::printf("-- node tree at %.2f s\n%s", frames / 60.0, engine::dumpNodeTree(shown).c_str());

    app::shutdown();
    engine::Director::destroyInstance();
    return EXIT_SUCCESS;
}
