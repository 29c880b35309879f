// The desktop host: runs the library in one process on a headless view.
#include "core/EngineDemo.h"

#include "engine/director/Director.h"
#include "engine/director/View.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    double width = 1024, height = 768;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--frame") {
            if (std::sscanf(argv[i + 1], "%lfx%lf", &width, &height) != 2 || width <= 0 || height <= 0) {
                std::fprintf(stderr, "usage: %s [--frame WIDTHxHEIGHT]\n", argv[0]);
                return 2;
            }
        }
    }
    engine::Director* director = engine::Director::getInstance();
    auto view = std::make_unique<engine::View>(engine::Size{width, height});
    view->setDesignResolutionSize(512, height / width > 0.6666667f ? 324 : 288, engine::ResolutionPolicy::NoBorder);
    director->setOpenGLView(std::move(view));

    std::printf("%s", core::runEngineDemo(3.0).c_str());
    engine::Director::destroyInstance();
    return EXIT_SUCCESS;
}
