#include "core/HostStart.h"

#include "core/AppDelegate.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"

#include <memory>
#include <utility>

namespace app {
namespace {

// A plain pointer, not a static owner: at process exit the application object
// is left alone (its teardown talks to services that may already be gone);
// only `shutdown()` destroys it.
AppDelegate*& application()
{
    static AppDelegate* instance = nullptr;
    return instance;
}

} // namespace

void surfaceReady(int width, int height, engine::ViewSurface surface)
{
    if (application()) {
        engine::Director::getInstance()->restoreAfterContextLoss();
        return;
    }
    if (width <= 0 || height <= 0) return;
    engine::Director* director = engine::Director::getInstance();
    const int maxTextureSize = director->getOpenGLView()->getMaxTextureSize();
    auto view = std::make_unique<engine::View>(
        engine::Size{static_cast<double>(width), static_cast<double>(height)}, surface);
    view->setMaxTextureSize(maxTextureSize);
    director->setOpenGLView(std::move(view));
    application() = new AppDelegate();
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
    delete std::exchange(application(), nullptr);
}

bool isStarted()
{
    return application() != nullptr;
}

} // namespace app
