/*
 * Formats the library's display setup and scene changes as text for the host to print. The report
 * reads the current values from the director, its view and the file utilities at each call and
 * keeps nothing, so it shows the state at that moment.
 */
#include "host/desktop/StartupReport.h"

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/node/NodeTreeDump.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "toolkit/CodeUtility.h"

#include <cstdio>

namespace desktop {
namespace {

// Formats one or two numbers; a format with a single conversion ignores `b`. The result is cut at
// 127 characters.
std::string format(const char* fmt, double a, double b = 0)
{
    char line[128];
    std::snprintf(line, sizeof line, fmt, a, b);
    return line;
}

} // namespace

// Call this once the director has its view, since the first lines read sizes from it.
std::string startupReport()
{
    const engine::Director* director = engine::Director::getInstance();
    const engine::View* view = director->getOpenGLView();
    std::string out;
    out += format("frame size      %g x %g\n", view->getFrameSize().width, view->getFrameSize().height);
    out += format("design size     %g x %g\n", view->getDesignResolutionSize().width,
                  view->getDesignResolutionSize().height);
    // Seven digits, so that a scale of 2/3 shows as 0.6666667; plain %g would stop at six.
    out += format("scale           %.7g (%.7g)\n", view->getScaleX(), view->getScaleY());
    out += format("visible size    %g x %g\n", director->getVisibleSize().width,
                  director->getVisibleSize().height);
    out += format("visible origin  %g, %g\n", director->getVisibleOrigin().x, director->getVisibleOrigin().y);
    out += format("screen bonus    %g x %g\n", CodeUtility::nScreen_Bonus_Width,
                  CodeUtility::nScreen_Bonus_Height);
    out += "profile         " + CodeUtility::s_szResourceFolder + "\n";
    out += format("content scale   %.7g\n", director->getContentScaleFactor());
    out += "search paths\n";
    for (const std::string& path : engine::FileUtils::getInstance()->getSearchPaths()) {
        out += "  " + (path.empty() ? std::string("(assets root)") : path) + "\n";
    }
    return out;
}

std::string sceneChangeLine(const engine::Scene* scene, double seconds)
{
    char line[160];
    if (!scene) {
        std::snprintf(line, sizeof line, "%6.2f s  no scene\n", seconds);
    } else {
        // The cast gives %X the unsigned value it expects, so a tag of -1 prints as 0xFFFFFFFF.
        std::snprintf(line, sizeof line, "%6.2f s  scene %s tag 0x%X\n", seconds,
                      engine::nodeClassName(*scene).c_str(), static_cast<unsigned>(scene->getTag()));
    }
    return line;
}

} // namespace desktop
