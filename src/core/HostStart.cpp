#include "core/HostStart.h"

#include "core/AppDelegate.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"

#include <memory>

namespace app {
namespace {

std::unique_ptr<AppDelegate>& application()
{
    static std::unique_ptr<AppDelegate> instance;
    return instance;
}

} // namespace

void surfaceReady(int width, int height)
{
    if (application()) {
        engine::Director::getInstance()->restoreAfterContextLoss();
        return;
    }
    if (width <= 0 || height <= 0) return;
    engine::Director* director = engine::Director::getInstance();
    const int maxTextureSize = director->getOpenGLView()->getMaxTextureSize();
    auto view = std::make_unique<engine::View>(engine::Size{static_cast<double>(width), static_cast<double>(height)});
    view->setMaxTextureSize(maxTextureSize);
    director->setOpenGLView(std::move(view));
    application() = std::make_unique<AppDelegate>();
    application()->applicationDidFinishLaunching();
}

void appBackground()
{
    if (application()) application()->applicationDidEnterBackground();
}

void appForeground()
{
    if (application()) application()->applicationWillEnterForeground();
}

void shutdown()
{
    application().reset();
}

bool isStarted()
{
    return application() != nullptr;
}

} // namespace app
