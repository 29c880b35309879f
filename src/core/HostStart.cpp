#include "core/HostStart.h"

#include "core/AppDelegate.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/font/FreeTypeFonts.h"
#include "login/LoginScene.h"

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

/// True while the fonts that a drawing surface installed are in place.
bool& installedFontsForSurface()
{
    static bool installed = false;
    return installed;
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
    // Glyphs are drawn from the pack's face, so labels must measure with it
    // too, or text would not fit the boxes laid out for it. Before the first
    // label is made; a headless surface keeps the fixed advances its tests
    // and node-tree snapshots rely on.
    if (surface == engine::ViewSurface::HostContext && !engine::installedFreeTypeFonts())
        installedFontsForSurface() = engine::installFreeTypeFonts();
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
    // The next start is a new run: the curtain and the automatic login come again.
    LoginScene::resetRunState();
    if (std::exchange(installedFontsForSurface(), false)) engine::uninstallFreeTypeFonts();
}

bool isStarted()
{
    return application() != nullptr;
}

} // namespace app
