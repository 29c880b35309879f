/*
 * Drives the frames and scene changes of one shared director, made on first use. Each `mainLoop`
 * call steps the timers, switches to a pending scene, draws, swaps buffers and drains the
 * autorelease pool, in that order. Requests such as `replaceScene` and `end` only record what is
 * wanted, and the next suitable point in `mainLoop` acts on it. Once purged, a director ignores
 * further `mainLoop` calls.
 */
#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/View.h"
#include "engine/node/Scene.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/Renderer.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Director* sharedDirector = nullptr;
}

Director* Director::getInstance()
{
    if (!sharedDirector) sharedDirector = new Director();
    return sharedDirector;
}

Director* Director::getInstanceIfExists()
{
    return sharedDirector;
}

void Director::destroyInstance()
{
    if (!sharedDirector) return;
    sharedDirector->purge();
    // Nodes released while the director itself is torn down find no director.
    Director* dying = sharedDirector;
    sharedDirector = nullptr;
    delete dying;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      view_(std::make_unique<View>(Size{480, 320}))
{
    // Actions run first in every update, ahead of any per-frame update.
    scheduler_->setSystemUpdate([this](double dt) { actionManager_->update(dt); });
}

Director::~Director()
{
    scheduler_->unscheduleAll();
}

void Director::setOpenGLView(std::unique_ptr<View> view)
{
    if (!view) return;
    view_ = std::move(view);
    // A new view is a new surface with a context of its own (a restarted run makes one): names
    // left for deletion by an earlier context died with it, and the same numbers may now name
    // objects of this one.
    gl::contextLost();
    // The texture size limit is the context's, where there is one to ask.
    if (view_->drawsFrames() && gl::hasCurrentContext()) view_->setMaxTextureSize(gl::maxTextureSize());
}

Renderer* Director::getRenderer()
{
    if (!renderer_) renderer_ = std::make_unique<Renderer>();
    return renderer_.get();
}

Size Director::getWinSize() const
{
    return view_->getDesignResolutionSize();
}

Size Director::getVisibleSize() const
{
    return view_->getVisibleSize();
}

Point Director::getVisibleOrigin() const
{
    return view_->getVisibleOrigin();
}

void Director::setContentScaleFactor(double factor)
{
    // The comparison also rejects NaN, which keeps the previous factor.
    if (factor > 0) contentScaleFactor_ = factor;
}

void Director::runWithScene(Scene* scene)
{
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    // Only records the scene; a later call before the switch replaces the earlier choice, and null
    // leaves it alone.
    if (scene) nextScene_ = scene;
}

void Director::pause()
{
    paused_ = true;
}

void Director::resume()
{
    if (!paused_) return;
    paused_ = false;
    // The next frame counts as 0 seconds, so time spent paused does not reach the timers.
    nextDeltaZero_ = true;
}

void Director::stopAnimation()
{
    animating_ = false;
}

void Director::startAnimation()
{
    animating_ = true;
    nextDeltaZero_ = true;
}

void Director::end()
{
    // Deferred to the next `mainLoop`, so a callback can ask for the end while its scene is still
    // in use.
    purgeRequested_ = true;
}

void Director::restoreAfterContextLoss()
{
    ++contextRestores_;
    // Old names are dropped before the renderer restores anything, since they mean nothing in the
    // new context.
    gl::contextLost();
    if (view_->drawsFrames() && gl::hasCurrentContext()) {
        view_->setMaxTextureSize(gl::maxTextureSize());
        getRenderer()->restoreAll();
    }
    projection_ = Projection::TwoD;
    depthTest_ = false;
    NotificationCenter::getInstance()->postNotification(kEventComeToForeground);
}

void Director::mainLoop(double dt)
{
    if (ended_) return;
    if (purgeRequested_) {
        purge();
        return;
    }
    if (!animating_) return;
    if (nextDeltaZero_ || !std::isfinite(dt)) {
        dt = 0;
        nextDeltaZero_ = false;
    }
    // A long stall advances the timers by at most `kMaxFrameDelta`.
    dt = std::min(dt, kMaxFrameDelta);
    // Pausing stops only the scheduler and the total time; scene switches, drawing and the pool
    // drain go on.
    if (!paused_) {
        scheduler_->update(dt);
        totalTime_ += dt;
    }
    // Switching after the update lets a scene requested by a timer appear in this same frame, and
    // no timer loses its scene midway.
    if (nextScene_) switchToNextScene();
    drawScene();
    view_->swapBuffers();
    ++totalFrames_;
    // Drained last, so objects autoreleased during the update survive until the frame has been
    // drawn.
    AutoreleasePool::current().drain();
}

void Director::switchToNextScene()
{
    // Emptying the pending slot first means a scene requested from the callbacks below waits for
    // the next frame's switch.
    RefPtr<Scene> next = std::move(nextScene_);
    nextScene_.reset();
    // The local handle keeps the old scene alive through `onExit` and `cleanup`, then drops it
    // before the new scene enters.
    if (RefPtr<Scene> old = std::move(runningScene_)) {
        runningScene_.reset();
        old->onExit();
        old->cleanup();
    }
    runningScene_ = next;
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
}

void Director::setOverlay(Node* overlay)
{
    overlay_ = overlay;
}

void Director::drawScene()
{
    if (!view_->drawsFrames()) return;
    if (!gl::hasCurrentContext()) {
        // Reported once per director, not on every frame.
        if (!reportedNoContext_) {
            logDiagnostic("Director: no GL context is current; frames update without drawing");
            reportedNoContext_ = true;
        }
        return;
    }
    if (runningScene_) getRenderer()->drawFrame(*runningScene_, *view_, overlay_.get());
}

void Director::purge()
{
    // A pending scene is dropped without ever being entered.
    nextScene_.reset();
    if (RefPtr<Scene> old = std::move(runningScene_)) {
        runningScene_.reset();
        old->onExit();
        old->cleanup();
    }
    ended_ = true;
    purgeRequested_ = false;
    // Releases what the scene's teardown autoreleased, as no later `mainLoop` will drain it.
    AutoreleasePool::current().drain();
}

} // namespace engine
