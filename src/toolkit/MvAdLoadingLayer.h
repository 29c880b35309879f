// The single loading overlay: the plain dimmed look, the big start-up screen and the empty time-out guard.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"

#include <climits>
#include <string>

namespace engine {
class Label;
class RefCounted;
class SamAnimationNode;
class Scale9Sprite;
class Sprite;
} // namespace engine

/// A modal overlay over the running scene while the library waits for the
/// server. `CodeUtility::addLoadingView` and its siblings make it and keep at
/// most one; callers never hold it.
///
/// Three looks:
/// - plain (`create`): a dimmed screen, a looping animation and a line of
///   text; it fades out when dismissed;
/// - big (`createWithBigLoadingAndAvatorPosition`): the start-up screen with
///   an advertisement and a progress bar driven by "NotifyUpdataLoading";
/// - empty (`createEmptyLoading`): shows nothing and takes no input, only the
///   time-out guard.
///
/// The plain and big looks swallow every touch at the most urgent priority
/// and claim the back key (doing nothing with it) from the running scene's
/// back-key list until dismissed.
///
/// Any look may carry a time-out: when the period passes without a restart
/// the overlay drops the server connection and leaves for the login screen
/// with a message.
class MvAdLoadingLayer : public engine::Layer {
public:
    enum class Look { Plain, Big, Empty };

    /// The overlay's children, by tag.
    enum class Child : int {
        Dim = 1,
        Animation,
        Label,
        Background,
        Avatar,
        MakerLogo,
        AdFrame,
        AdPicture,
        Logo,
        BarFrame,
        Bar,
        RightsNotice,
    };

    /// Tag and z-order of the overlay on the running scene.
    static constexpr int kTag = 8391;
    static constexpr int kZOrder = 100000;
    static constexpr int kFadeActionTag = 72912;
    static constexpr int kTimeoutActionTag = 78209;
    /// The fade-in of a big screen and the fade-out of a plain overlay.
    static constexpr double kFadeSeconds = 0.4;
    static constexpr float kDefaultTimeoutSeconds = 15.0f;
    /// "NotifyLoadingDone" waits this long after the bar lands full, so the
    /// full bar is seen before the lobby replaces the screen.
    static constexpr double kDoneDelaySeconds = 0.1;
    static constexpr int kTouchPriority = INT_MIN;
    static constexpr double kBarEmptyWidth = 6;
    static constexpr double kBarFullWidth = 198;
    static constexpr const char* kAnimationFile = "flarebox/loading/Loading.sam";
    static constexpr const char* kAnimationSection = "loading";
    /// The user default that keeps the packaged advertisement (true until a
    /// loading banner was downloaded).
    static constexpr const char* kShowDefaultAdKey = "IsShowDefaultLodingAD";
    static constexpr const char* kDefaultAdFile = "common/adLoading_default_0.jpg";

    /// The plain overlay, transparent until `show()`; null when it cannot be made.
    static MvAdLoadingLayer* create();
    /// The big start-up screen, transparent until `show()`: `avatar` is the
    /// avatar's place from the visible origin, `textColor` the colour of its
    /// texts, `background` the full-screen picture.
    static MvAdLoadingLayer* createWithBigLoadingAndAvatorPosition(bool fadeIn, engine::Point avatar,
                                                                   engine::Color3B textColor,
                                                                   const std::string& background);
    /// The empty overlay.
    static MvAdLoadingLayer* createEmptyLoading();

    MvAdLoadingLayer() = default;
    ~MvAdLoadingLayer() override;

    /// The plain overlay's layout.
    bool init() override;
    bool initWithBigLoadingAndAvatorPosition(bool fadeIn, engine::Point avatar, engine::Color3B textColor,
                                             const std::string& background);
    bool initEmptyLoading();

    /// Cancels a fade-out; fades in over 0.4 s with the fade-in flag, else
    /// shows at full opacity at once.
    void show();
    /// Releases the back key and the time-out; the big and empty looks are
    /// removed at once, the plain one shows a web view it hid again and fades
    /// out over 0.4 s before it removes itself. Dismissing a plain overlay
    /// that is already fading out changes nothing.
    void dismiss();
    /// Shows `text` (null: the empty text), making the label on first use.
    /// On a plain overlay that is fading out it cancels the fade-out: the
    /// overlay is shown again and claims the back key again.
    void setString(const char* text);
    /// Starts (true) or stops (false) the time-out; true restarts its period.
    void setNeedTimeOut(bool needTimeOut);
    /// Changes the time-out period and restarts it when it runs.
    void setTimeoutTime(float seconds);
    /// Restarts the time-out from zero when the flag is set, else stops it.
    void refreshAction();
    /// The time-out: drops the connection, leaves for the login screen with
    /// the localised time-out message, dismisses the overlay and posts
    /// "NotifyLoadingTimeout".
    void timeout();

    /// A progress step (an `MvAdBigLoadingParam`; anything else is ignored):
    /// the bar moves linearly from where it stands to the step's fill over
    /// the step's time, the label shows the step's text, the time-out
    /// restarts and "NotifyLoginErrorLog" gets "Loading=<text>". Big look only.
    void notifyUpdateLoadingBar(engine::RefCounted* object);
    /// One frame of the bar's move. When the bar first lands full it
    /// schedules "NotifyLoadingDone" 0.1 s later (once per overlay).
    void scheduleUpdateLoadingExpBar(double dt);
    /// Posts "NotifyLoadingDone".
    void delayNotifyLoadingDone();
    /// Runs `scheduleUpdateLoadingExpBar` (scheduled every frame on the big look).
    void update(double dt) override;
    /// Removes the overlay from its parent with cleanup.
    void removeThisLayer();

    /// Swallows every touch (registered only on the plain and big looks).
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return true; }
    /// The back key does nothing while the overlay holds it.
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

    Look getLook() const { return look_; }
    bool isNeedTimeOut() const { return needTimeOut_; }
    float getTimeoutTime() const { return timeoutTime_; }
    bool isFadeIn() const { return fadeIn_; }
    /// True for the big and empty looks: dismissal removes them at once.
    bool isRemoveAtOnce() const { return removeAtOnce_; }
    /// The overlay hid a host web view that it shows again when dismissed.
    bool isWebViewHidden() const { return webViewHidden_; }
    /// A plain overlay's fade-out runs.
    bool isFadingOut() const { return fadingOut_; }
    /// The overlay holds the running scene's back key.
    bool isBackKeyClaimed() const { return backKeyClaimed_; }
    bool isDonePosted() const { return donePosted_; }
    /// The bar's width in points (kept also when the bar's frame is missing).
    double getBarWidth() const { return barWidth_; }
    /// Null until a text is set on a plain overlay; the big screen's status line.
    engine::Label* getLabel() const { return label_; }
    /// The big screen's bar; null on the other looks.
    engine::Scale9Sprite* getBar() const { return bar_; }
    /// The plain overlay's animation; null on the other looks or when the file does not load.
    engine::SamAnimationNode* getAnimationNode() const { return animation_; }
    engine::Node* getChild(Child child) const { return getChildByTag(static_cast<int>(child)); }

private:
    void addChildAs(engine::Node* child, Child tag, int zOrder = 0);
    /// Enables touches at kTouchPriority and claims the back key.
    void takeInput();
    void claimBackKey();
    void releaseBackKey();
    /// The downloaded loading banner when every condition holds, else the packaged picture.
    engine::Sprite* makeAdPicture() const;
    void setBarWidth(double width);

    Look look_ = Look::Empty;
    bool needTimeOut_ = false;
    float timeoutTime_ = kDefaultTimeoutSeconds;
    bool fadeIn_ = false;
    bool removeAtOnce_ = false;
    bool webViewHidden_ = false;
    bool fadingOut_ = false;
    bool backKeyClaimed_ = false;
    engine::Label* label_ = nullptr;
    engine::Scale9Sprite* bar_ = nullptr;
    engine::SamAnimationNode* animation_ = nullptr;
    /// The resolved path of the animation this overlay loaded (one use of
    /// the animation cache), empty when it loaded none.
    std::string loadedAnimation_;

    // The bar's move, in points and seconds.
    double barWidth_ = kBarEmptyWidth;
    double barStartWidth_ = 0;
    double barTargetWidth_ = 0;
    double barElapsed_ = 0;
    double barDuration_ = 0;
    bool barMoving_ = false;
    bool donePosted_ = false;
    engine::ObserverRegistration updateLoading_;
};
