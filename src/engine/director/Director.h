// The director: the one running scene, the frame loop and the shared schedulers.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <memory>

namespace engine {

class ActionManager;
class Node;
class Renderer;
class Scene;
class Scheduler;
class View;

/// The most time one frame moves the game by. A longer delta is a stall, not
/// play (a host that reports a long pause as one frame, a debugger): the game
/// moves on by a second and goes on from there, instead of catching up every
/// timer and animation in one frame. Hand advances of the scheduler (the
/// replay after the background moves by real gaps of minutes) are not clamped.
inline constexpr double kMaxFrameDelta = 1.0;

/// Posted by the director when the drawing context came back.
inline constexpr const char* kEventComeToForeground = "event_come_to_foreground";

/// Runs one scene at a time and advances time frame by frame.
///
/// A frame (`mainLoop(dt)`), in this order: the scheduler update (actions,
/// then per-frame updates, then timers; skipped while paused), then a pending
/// scene switch, then drawing, then the drain of the main thread's
/// autorelease pool. Host entry points run between frames.
///
/// Drawing: a headless view draws nothing and says nothing. A view on a host
/// surface draws the running scene when a GL context is current on the
/// calling thread (the host makes its context current before each frame);
/// without one the frame skips drawing, with one diagnostic line at the first
/// such frame.
///
/// A scene switch happens at the frame boundary: the old scene exits, is
/// cleaned up and released, and only then does the new one become the running
/// scene and enter, so during its `onEnter` the running scene is already the
/// new one.
class Director {
public:
    static Director* getInstance();
    /// Null when no director exists (after `destroyInstance`).
    static Director* getInstanceIfExists();
    /// Ends the running scene and destroys the director (tests, process end).
    static void destroyInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }

    void setOpenGLView(std::unique_ptr<View> view);
    View* getOpenGLView() const { return view_.get(); }
    /// The design size (the frame size without a design resolution).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;

    void setContentScaleFactor(double factor);
    double getContentScaleFactor() const { return contentScaleFactor_; }

    /// The first scene; like a replacement it takes effect at the next frame boundary.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    /// The scene that takes over at the next frame boundary, if any.
    Scene* getNextScene() const { return nextScene_.get(); }

    /// A tree the host draws over every scene in each frame (its own message
    /// box); not part of any scene, so no touch reaches it through the scene
    /// and no dump of the scene shows it. Null: none. Retained while set.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return overlay_.get(); }

    /// Frames stop advancing time; input and host calls still arrive.
    void pause();
    /// Time flows again; the first frame after a resume has a delta of 0.
    void resume();
    bool isPaused() const { return paused_; }

    /// Stops the frame loop (frames do nothing until `startAnimation`).
    void stopAnimation();
    /// Restarts the frame loop; the first frame after it has a delta of 0.
    void startAnimation();
    bool isAnimating() const { return animating_; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    bool isDepthTest() const { return depthTest_; }
    enum class Projection { TwoD, ThreeD };
    void setProjection(Projection projection) { projection_ = projection; }
    Projection getProjection() const { return projection_; }

    /// Ends the main loop at the next frame: the running scene exits and is released.
    void end();
    bool hasEnded() const { return ended_; }

    /// The drawing context was recreated (the application came back): every
    /// GL object of the old context is gone, so with a context current the
    /// programs are built and the cached textures uploaded again (nothing to
    /// reload on a headless view); then posts kEventComeToForeground and
    /// restores the default drawing state.
    void restoreAfterContextLoss();

    /// The renderer frames are drawn with (made on first request; it touches
    /// no GL until it draws).
    Renderer* getRenderer();
    std::uint64_t getContextRestoreCount() const { return contextRestores_; }

    /// One frame of `dt` seconds (a float from the host widens to double), at
    /// most kMaxFrameDelta; a delta that is infinite or NaN runs the frame with
    /// a delta of 0, so the scene switch and the drain still happen.
    void mainLoop(double dt);
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    /// The game time the frames have moved (the sum of the scheduler
    /// updates' deltas; paused frames add nothing).
    double getTotalTime() const { return totalTime_; }

private:
    Director();
    ~Director();
    void switchToNextScene();
    void drawScene();
    void purge();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<View> view_;
    std::unique_ptr<Renderer> renderer_;
    bool reportedNoContext_ = false;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    RefPtr<Node> overlay_;
    double contentScaleFactor_ = 1;
    double animationInterval_ = 1.0 / 60;
    bool paused_ = false;
    bool animating_ = true;
    bool nextDeltaZero_ = false;
    bool displayStats_ = false;
    bool depthTest_ = false;
    Projection projection_ = Projection::TwoD;
    bool purgeRequested_ = false;
    bool ended_ = false;
    std::uint64_t totalFrames_ = 0;
    double totalTime_ = 0;
    std::uint64_t contextRestores_ = 0;
};

} // namespace engine
