// The loading overlay: one at most, its dismissal and fade-out, its time-out, the web view, the back key and
// touches.
#include "toolkit/LoadingTestSupport.h"

#include "engine/animation/SamAnimation.h"
#include "engine/animation/SamAnimationNode.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/node/Layer.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Label.h"
#include "engine/services/MessageBox.h"
#include "login/LoginLayer.h"
#include "toolkit/MvAdBigLoadingParam.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

using engine::Director;
using loading_test::Look;
using loading_test::SceneKind;

// At 60 frames a second, 24 / 60 is 0.4 s. The fade tests split this count in two, so it has to
// stay even: with 25, two halves of 12 would end a frame short of a whole fade.
constexpr int kFadeFrames = 24;     // 0.4 s
constexpr int kTimeoutFrames = 900; // 15 s

// Base of the tests without parameters, which all start on the login scene. The parameterised
// fixtures below derive from LoadingFixture directly and start their scene in the test body,
// because for some of them the scene is part of the row.
class LoadingOverlay : public loading_test::LoadingFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the scene starts in a prepared environment.
        LoadingFixture::SetUp();
        runScene(SceneKind::Login);
    }
};

// ---- One overlay at most ------------------------------------------------------

TEST_F(LoadingOverlay, TwoPlainRequestsLeaveOneOverlayThatTakesTheSecondTextAndFlag)
{
    // The first request carries false and the second true, so the true read back at the end can
    // only have come from the second request.
    CodeUtility::addLoadingView(false);
    MvAdLoadingLayer* first = overlay();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getLabel(), nullptr);
    EXPECT_EQ(first->getLabel()->getString(), "Loading...") << "the localised \"讀取中...\" of gameString";

    CodeUtility::addLoadingViewByString("Sending", true);
    EXPECT_EQ(overlayCount(), 1);
    // The same pointer together with a count of one shows that the overlay was changed in place; a
    // replacement would also leave a count of one.
    EXPECT_EQ(overlay(), first);
    EXPECT_EQ(first->getLabel()->getString(), "Sending");
    EXPECT_TRUE(first->isNeedTimeOut());
    EXPECT_EQ(first->getZOrder(), MvAdLoadingLayer::kZOrder);
}

// One row: the look that is already up and the look requested on top of it. The name becomes part
// of the test's name, so it must be unique in its table and use only letters, digits and
// underscores.
struct Reuse {
    const char* name;
    Look first;
    Look second;
};

class LoadingReuse : public loading_test::LoadingFixture, public testing::WithParamInterface<Reuse> {};

// Which look wins is decided by the first request. The second one may differ in look, yet only its
// flag reaches the overlay.
TEST_P(LoadingReuse, AnOverlayThatIsUpIsReusedInItsOwnLookAndOnlyTakesTheFlag)
{
    runScene(SceneKind::Login);
    request(GetParam().first, false);
    MvAdLoadingLayer* first = overlay();
    ASSERT_NE(first, nullptr);
    // Noted before the second request, because whether a bar exists depends on the row's first
    // look. The later check compares with this value instead of expecting a fixed one.
    const bool hadBar = first->getBar() != nullptr;

    // The flag goes from false to true here, which proves that the request reached the existing
    // overlay even where its look is ignored.
    request(GetParam().second, true);
    EXPECT_EQ(overlayCount(), 1);
    EXPECT_EQ(overlay(), first);
    EXPECT_EQ(first->getLook(), GetParam().first);
    EXPECT_TRUE(first->isNeedTimeOut());
    EXPECT_EQ(first->getBar() != nullptr, hadBar) << "no big screen grows out of another look";
}

// Four rows ask for a look other than the one showing, two repeat the same look. A repeat follows
// the same rule: no second overlay, and the flag is taken.
INSTANTIATE_TEST_SUITE_P(Looks, LoadingReuse,
                         testing::Values(Reuse{"big_while_plain_shows", Look::Plain, Look::Big},
                                         Reuse{"empty_while_plain_shows", Look::Plain, Look::Empty},
                                         Reuse{"plain_while_big_shows", Look::Big, Look::Plain},
                                         Reuse{"big_twice", Look::Big, Look::Big},
                                         Reuse{"big_while_empty_is_up", Look::Empty, Look::Big},
                                         Reuse{"empty_twice", Look::Empty, Look::Empty}),
                         [](const testing::TestParamInfo<Reuse>& test) {
                             // A failing row is reported under its own name, such as big_twice,
                             // instead of a bare index.
                             return std::string(test.param.name);
                         });

TEST_F(LoadingOverlay, RemovingWithNoOverlayChangesNothing)
{
    engine::Scene* scene = runningScene();
    const std::size_t children = scene->getChildrenCount();
    // Drops what starting the scene asked of the host, so that the empty list below speaks for the
    // removal alone.
    host().clearCalls();
    CodeUtility::removeLoadingView();
    // Thirty frames are more than the 24 of a fade, so an effect that only came at the end of a
    // fade would show up as well.
    frames(30);
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_EQ(runningScene(), scene);
    EXPECT_TRUE(host().calls().empty());
    EXPECT_TRUE(recorder->posts().empty());
}

// ---- Dismissal ----------------------------------------------------------------

TEST_F(LoadingOverlay, APlainOverlayFadesOutAndIsGoneExactlyAFadeLater)
{
    CodeUtility::addLoadingView(false);
    // An overlay is created with opacity 0, as the layout test checks, so a frame passes before
    // full opacity is required.
    frame();
    ASSERT_EQ(overlay()->getOpacity(), 255);
    // Copied into a string of its own, because the path is needed once more after the overlay and
    // its animation node are gone.
    const std::string animation = overlay()->getAnimationNode()->getFilePath();
    EXPECT_EQ(engine::SamAnimationCache::getInstance()->getUseCount(animation), 1);

    CodeUtility::removeLoadingView();
    // Twelve of 24 frames. Opacity is only required to lie strictly between the ends, which leaves
    // the exact curve of the fade open.
    frames(kFadeFrames / 2);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_GT(overlay()->getOpacity(), 0);
    EXPECT_LT(overlay()->getOpacity(), 255);
    CodeUtility::removeLoadingView(); // a second dismissal does not restart the fade
    // 12 + 11 makes 23 frames since the first dismissal, and the single frame below is the 24th.
    // Had the second dismissal restarted the fade, the overlay would stay until frame 12 + 24 = 36
    // and the check for null would fail.
    frames(kFadeFrames / 2 - 1);
    ASSERT_NE(overlay(), nullptr) << "still fading one frame before 0.4 s";
    frame();
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(overlayCount(), 0);
    frame(); // the drain releases it
    EXPECT_EQ(engine::SamAnimationCache::getInstance()->getUseCount(animation), 0)
        << "the overlay gives its use of the animation back";
}

// One row: a look whose overlay goes without a fade.
struct AtOnce {
    const char* name;
    Look look;
};

class LoadingRemovedAtOnce : public loading_test::LoadingFixture,
                             public testing::WithParamInterface<AtOnce> {};

// No frame runs between the removal and the last check, so the overlay has to be gone by the time
// removeLoadingView returns.
TEST_P(LoadingRemovedAtOnce, BigAndEmptyOverlaysLeaveAtOnce)
{
    runScene(SceneKind::Login);
    request(GetParam().look, true);
    ASSERT_NE(overlay(), nullptr);
    // The plain overlay answers false to the same question in the layout test; this answer
    // separates the looks that vanish from the one that fades.
    EXPECT_TRUE(overlay()->isRemoveAtOnce());
    CodeUtility::removeLoadingView();
    EXPECT_EQ(overlay(), nullptr);
}

// Plain is absent on purpose of the rule: it fades, and the test before this one follows it frame
// by frame.
INSTANTIATE_TEST_SUITE_P(Looks, LoadingRemovedAtOnce,
                         testing::Values(AtOnce{"big", Look::Big}, AtOnce{"empty", Look::Empty}),
                         [](const testing::TestParamInfo<AtOnce>& test) {
                             return std::string(test.param.name);
                         });

// A request that meets a fading overlay has to undo the whole dismissal: the opacity, the pending
// removal and the back key that was already given up.
TEST_F(LoadingOverlay, APlainRequestDuringTheFadeOutKeepsTheOverlayUpWithTheBackKey)
{
    CodeUtility::addLoadingView(false);
    frame();
    CodeUtility::removeLoadingView();
    frames(kFadeFrames / 2);
    MvAdLoadingLayer* fading = overlay();
    ASSERT_NE(fading, nullptr);
    // The back key is handed back when the dismissal starts, not when the fade ends, so the claim
    // is already gone half-way through.
    ASSERT_FALSE(fading->isBackKeyClaimed());

    CodeUtility::addLoadingViewByString("Again", false);
    // Runs well past the rest of the fade. If the old fade were still going, it would have removed
    // the overlay by now.
    advance(2);
    // Must come before fading is used again: if the overlay had been removed, the pointer could be
    // stale, and the ASSERT ends the test before it is dereferenced.
    ASSERT_EQ(overlay(), fading);
    EXPECT_EQ(fading->getOpacity(), 255) << "shown again, not left half faded";
    EXPECT_EQ(fading->getLabel()->getString(), "Again");
    EXPECT_TRUE(fading->isBackKeyClaimed());
    pressKey(loading_test::kBackKey);
    // No exit dialog means that the key stopped at the overlay and did not reach the login scene's
    // own handling.
    EXPECT_EQ(exitDialogs(), 0u);
}

// ---- Layout of the plain overlay ---------------------------------------------

TEST_F(LoadingOverlay, ThePlainOverlayDimsTheVisibleAreaAndCentresItsAnimationAboveItsText)
{
    // 1024 x 768: visible 432 x 324 from (40, 0), centre (256, 162), bonus height 36.
    MvAdLoadingLayer* made = MvAdLoadingLayer::create();
    // Made directly and not through a request, so the checks see the overlay as create() leaves
    // it, before it is shown or given a text.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getOpacity(), 0) << "transparent until shown";
    EXPECT_FALSE(made->isRemoveAtOnce());
    EXPECT_EQ(made->getLabel(), nullptr) << "no label before the first text";

    auto* dim = dynamic_cast<engine::LayerColor*>(made->getChild(MvAdLoadingLayer::Child::Dim));
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getColor4B(), (engine::Color4B{0, 0, 0, 190}));
    // One unit wider than the visible area on either side: it runs from 39 to 39 + 434 = 473,
    // while the visible area runs from 40 to 472. The height of 324 is covered exactly.
    EXPECT_EQ(dim->getContentSize(), (engine::Size{434, 324}));
    EXPECT_EQ(dim->getPosition(), (engine::Point{39, 0}));
    // With order -1 for the dimming and 100 for the animation below, the dimming is drawn behind
    // the animation whatever the order in which they were added.
    EXPECT_EQ(dim->getZOrder(), -1);

    engine::SamAnimationNode* animation = made->getAnimationNode();
    ASSERT_NE(animation, nullptr);
    // The middle of the visible area: 40 + 432 / 2 = 256 and 324 / 2 = 162.
    EXPECT_EQ(animation->getPosition(), (engine::Point{256, 162}));
    EXPECT_EQ(animation->getZOrder(), 100);
    EXPECT_EQ(animation->getCurrentSection(), "loading");
    EXPECT_TRUE(animation->isLooping());

    // A null text is accepted and counts as an empty one. The call still creates the label, which
    // is what the null check before it and the one after it show between them.
    made->setString(nullptr);
    engine::Label* label = made->getLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "");
    // The label shares the animation's x of 256 and sits 162 - 48 = 114 lower; its box takes the
    // full visible width of 432.
    EXPECT_EQ(label->getPosition(), (engine::Point{256, 48}));
    EXPECT_EQ(label->getDimensions(), (engine::Size{432, 80}));
    EXPECT_EQ(label->getFontName(), "Sans:Bold");
    EXPECT_EQ(label->getFontSize(), 16);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Top);
    // Later texts go into the existing label. Comparing the pointers rules out a label that is
    // thrown away and rebuilt for each text.
    made->setString("Next");
    EXPECT_EQ(made->getLabel(), label) << "one label, its text changed";
}

// ---- Time-out -------------------------------------------------------------------

enum class Event { None, RequestWithTimeOut, ProgressStep, TimeoutFiveSeconds };

// One row: the opening request, at most one event, and the expected frame. eventFrame is the
// number of frames that have already run when the event happens, so 0 means before the first
// frame.
struct Timeout {
    const char* name;
    Look look;
    bool initialFlag;
    Event event;
    int eventFrame;
    /// The frame (1/60 s each, counted from the request) on which the time-out fires; none: never within 50
    /// s.
    std::optional<int> firesOn;
};

class LoadingTimeout : public loading_test::LoadingFixture, public testing::WithParamInterface<Timeout> {};

// Steps frame by frame so that an early time-out is reported with the frame it came on. The period
// counts from the last start, be it the opening request or the event that restarts it.
TEST_P(LoadingTimeout, FiresAFullPeriodAfterItsLastStart)
{
    const Timeout& c = GetParam();
    runScene(SceneKind::Login);
    request(c.look, c.initialFlag);
    ASSERT_NE(overlay(), nullptr);
    // Rows that must never fire run for 3000 frames, 50 s, more than three full periods of 900.
    const int last = c.firesOn ? *c.firesOn : 3000;
    for (int f = 1; f <= last; ++f) {
        // For eventFrame 600 this holds at f = 601, after 600 frames have run and before the next
        // one. A restart there counts 900 frames from 601 to 1500, which is the 600 + 900 in the
        // table.
        if (c.event != Event::None && f - 1 == c.eventFrame) {
            switch (c.event) {
            case Event::RequestWithTimeOut:
                // Always asks with true. That turns the time-out on in the row that began without
                // it and restarts it in the row where it was already running.
                request(c.look, true);
                break;
            case Event::ProgressStep:
                // The step travels as a notification, the way the big overlay hears of progress;
                // the test does not call the overlay itself.
                engine::NotificationCenter::getInstance()->postNotification(
                    "NotifyUpdataLoading", MvAdBigLoadingParam::create("step", 0.5f, 1.0f));
                break;
            case Event::TimeoutFiveSeconds:
                // Comes before the first frame and replaces the 900-frame period by 5 x 60 = 300.
                overlay()->setTimeoutTime(5);
                break;
            case Event::None:
                break;
            }
        }
        frame();
        // The last frame is left out here because that is the one on which the time-out is due;
        // the checks after the loop cover it.
        if (f < last) {
            ASSERT_EQ(recorder->count("NotifyLoadingTimeout"), 0u) << "frame " << f;
        }
    }
    EXPECT_EQ(recorder->count("NotifyLoadingTimeout"), c.firesOn ? 1u : 0u);
    // Ties the two effects together: the connection is dropped in exactly the rows where the
    // time-out fires.
    EXPECT_EQ(host().callsOf("disconnect_").empty(), !c.firesOn);
}

// The progress rows come as a pair. With the flag on, a step restarts the period; with it off, the
// same step must not start one.
INSTANTIATE_TEST_SUITE_P(
    Periods, LoadingTimeout,
    testing::Values(Timeout{"plain_15_seconds", Look::Plain, true, Event::None, 0, kTimeoutFrames},
                    Timeout{"big_15_seconds", Look::Big, true, Event::None, 0, kTimeoutFrames},
                    Timeout{"empty_15_seconds", Look::Empty, true, Event::None, 0, kTimeoutFrames},
                    Timeout{"flag_false_never", Look::Plain, false, Event::None, 0, std::nullopt},
                    Timeout{"flag_false_big_never", Look::Big, false, Event::None, 0, std::nullopt},
                    Timeout{"turned_on_after_20_seconds", Look::Plain, false, Event::RequestWithTimeOut, 1200,
                            1200 + kTimeoutFrames},
                    Timeout{"a_second_request_restarts", Look::Plain, true, Event::RequestWithTimeOut, 600,
                            600 + kTimeoutFrames},
                    Timeout{"a_progress_step_restarts", Look::Big, true, Event::ProgressStep, 600,
                            600 + kTimeoutFrames},
                    Timeout{"a_progress_step_starts_nothing_without_the_flag", Look::Big, false,
                            Event::ProgressStep, 600, std::nullopt},
                    Timeout{"period_of_5_seconds", Look::Empty, true, Event::TimeoutFiveSeconds, 0, 300}),
    [](const testing::TestParamInfo<Timeout>& test) { return std::string(test.param.name); });

// One row: the scene the time-out strikes on, which decides how the player gets back to the login,
// and the look that is up.
struct Return {
    const char* name;
    SceneKind scene;
    Look look;
};

class LoadingTimeoutReturn : public loading_test::LoadingFixture,
                             public testing::WithParamInterface<Return> {};

TEST_P(LoadingTimeoutReturn, DropsTheConnectionAndLeavesForLoginWithTheMessage)
{
    // Host functions have to be registered before the time-out, since the disconnect call is later
    // required to have been answered.
    registerUsualHost();
    engine::Scene* scene = runScene(GetParam().scene);
    request(GetParam().look, true);
    // The cast is to a reference, so any other message box backend ends the test with an exception
    // here instead of leaving a null pointer for later.
    auto& boxes = dynamic_cast<engine::RecordingMessageBox&>(engine::getMessageBoxBackend());
    // 899 frames with neither a disconnect nor a message; the single frame() further down is the
    // 900th and brings both.
    frames(kTimeoutFrames - 1);
    ASSERT_TRUE(host().callsOf("disconnect_").empty());
    ASSERT_TRUE(boxes.calls().empty());
    // The login panel has come back once already, when its curtain rose with no login to start.
    auto* enteredLogin = dynamic_cast<LoginScene*>(scene);
    // A baseline, so that the later check can ask for exactly one more return of the panel. On the
    // bare scene the cast gives null and the count stays 0, where it is not used.
    const int comeBacksBefore =
        enteredLogin ? standIns().count(enteredLogin->getLoginLayer(), "loginNodeComeBack") : 0;

    frame();
    EXPECT_FALSE(host().callsOf("disconnect_").empty());
    EXPECT_TRUE(host().callsOf("disconnect_").front().answered);
    // An ASSERT, because the next checks index the first call.
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text,
              "The network is unstable and the connection timed out.\nPlease log in again.");
    EXPECT_EQ(boxes.calls()[0].button, "OK");
    EXPECT_EQ(recorder->count("NotifyLoadingTimeout"), 1u);

    // On the login scene the same scene stays and only its panel returns; from any other scene in
    // the table a new login scene takes over.
    if (GetParam().scene == SceneKind::Login) {
        auto* login = dynamic_cast<LoginScene*>(scene);
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(standIns().count(login->getLoginLayer(), "loginNodeComeBack"), comeBacksBefore + 1)
            << "the login panel comes back";
        EXPECT_EQ(runningScene(), scene) << "no new login scene";
    } else {
        // The replacement happened at the end of the time-out's frame.
        EXPECT_NE(runningScene(), scene);
        EXPECT_NE(dynamic_cast<LoginScene*>(runningScene()), nullptr);
    }
    // Half a second outlasts the 0.4 s fade, so the plain look is gone too. The count is read
    // again to show that a fading overlay does not report a second time-out.
    advance(0.5);
    EXPECT_EQ(overlay(), nullptr) << "dismissed by its time-out";
    EXPECT_EQ(recorder->count("NotifyLoadingTimeout"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LoadingTimeoutReturn,
                         testing::Values(Return{"plain_on_the_login_scene", SceneKind::Login, Look::Plain},
                                         Return{"big_on_the_login_scene", SceneKind::Login, Look::Big},
                                         Return{"plain_on_another_scene", SceneKind::Bare, Look::Plain},
                                         Return{"empty_on_another_scene", SceneKind::Bare, Look::Empty}),
                         [](const testing::TestParamInfo<Return>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(LoadingOverlay, ADismissedOverlayNoLongerTimesOutWhileItFades)
{
    // The dismissal comes at frame 890, ten frames before the time-out is due, and the fade lasts
    // until 914. Frame 900 therefore falls while the overlay still exists, so a timer left running
    // would fire.
    CodeUtility::addLoadingView(true);
    frames(kTimeoutFrames - 10);
    CodeUtility::removeLoadingView();
    frames(kFadeFrames + 60);
    EXPECT_EQ(recorder->count("NotifyLoadingTimeout"), 0u);
    EXPECT_TRUE(host().callsOf("disconnect_").empty());
}

// ---- Host web view ----------------------------------------------------------------

struct WebView {
    // One row. Both lists hold the visibility requests sent to the host since the calls were
    // cleared: false hides the web view, true shows it. The second list includes the first, hence
    // {false, true} after dismissal.
    const char* name;
    Look look;
    bool showing;
    std::vector<bool> whenMade;
    std::vector<bool> afterDismissal;
};

class LoadingWebView : public loading_test::LoadingFixture, public testing::WithParamInterface<WebView> {};

TEST_P(LoadingWebView, OnlyThePlainOverlayHidesAVisibleWebViewAndShowsItAgain)
{
    const WebView& c = GetParam();
    runScene(SceneKind::Login);
    setWebViewShowing(c.showing);
    Director::getInstance()->pause(); // as under a web view
    // Cleared last, once the web view and the pause are arranged, so the lists below start with
    // the overlay's own request.
    host().clearCalls();
    request(c.look, false);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(webViewRequests(), c.whenMade);
    // A row that expects any request when the overlay is made expects the hiding one, so this one
    // value drives the three checks after it.
    const bool hid = !c.whenMade.empty();
    EXPECT_EQ(overlay()->isWebViewHidden(), hid);
    EXPECT_EQ(recorder->count("NotifyStopAllPauseEngineAction"), hid ? 1u : 0u);
    // Only hiding a web view lifts the pause. A plain overlay with no web view to hide leaves the
    // engine paused like the other looks.
    EXPECT_EQ(Director::getInstance()->isPaused(), !hid) << "the engine runs under the overlay";

    // Needed for the rows that hid nothing, whose engine is still paused; the frames after the
    // removal then run in the same state for every row.
    Director::getInstance()->resume();
    CodeUtility::removeLoadingView();
    // Outlasts the fade, so the request to show the web view again is counted whether it comes at
    // the dismissal or at the end of the fade.
    advance(1);
    EXPECT_EQ(webViewRequests(), c.afterDismissal);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, LoadingWebView,
    testing::Values(WebView{"plain_over_a_web_view", Look::Plain, true, {false}, {false, true}},
                    WebView{"plain_without_a_web_view", Look::Plain, false, {}, {}},
                    WebView{"big_over_a_web_view", Look::Big, true, {}, {}},
                    WebView{"empty_over_a_web_view", Look::Empty, true, {}, {}}),
    [](const testing::TestParamInfo<WebView>& test) { return std::string(test.param.name); });

// ---- Back key and touches ------------------------------------------------------------

struct Input {
    // One row: a look and whether its overlay takes input. The one flag covers both the back key
    // and touches; the empty look takes neither.
    const char* name;
    Look look;
    bool takesInput;
};

/// A dialog under the overlay that claims every touch it is asked about.
class ClaimingLayer : public engine::Layer {
public:
    // Counts every question, then claims the touch. The counter therefore tells whether a touch
    // got this far at all.
    bool ccTouchBegan(engine::Touch* /*touch*/) override
    {
        ++began;
        return true;
    }
    int began = 0;
};

class LoadingInput : public loading_test::LoadingFixture, public testing::WithParamInterface<Input> {};

// The dialog count only grows, so each check adds up the presses so far: 1, 1, 2, 3 for a look
// that takes input, and 1, 2, 3, 4 for the empty one.
TEST_P(LoadingInput, TheBackKeyWaitsWhileTheOverlayIsUpAndReturnsToTheSceneAfterwards)
{
    runScene(SceneKind::Login);
    pressKey(loading_test::kBackKey);
    ASSERT_EQ(exitDialogs(), 1u) << "the login scene's own back handling";

    request(GetParam().look, false);
    frame();
    pressKey(loading_test::kBackKey);
    EXPECT_EQ(exitDialogs(), GetParam().takesInput ? 1u : 2u);

    CodeUtility::removeLoadingView();
    // Pressed with no frame after the removal. The plain overlay has its fade still ahead of it,
    // yet the key already belongs to the scene.
    pressKey(loading_test::kBackKey);
    EXPECT_EQ(exitDialogs(), GetParam().takesInput ? 2u : 3u) << "back with the scene at dismissal";
    // Lets the fade finish and presses again, to show that the end of the overlay does not disturb
    // the scene's claim a second time.
    advance(1);
    pressKey(loading_test::kBackKey);
    EXPECT_EQ(exitDialogs(), GetParam().takesInput ? 3u : 4u);
}

TEST_P(LoadingInput, EveryTouchIsSwallowedAtTheMostUrgentPriorityWhileUp)
{
    runScene(SceneKind::Login);
    // Both layers are autoreleased, so they have to be added to the scene before the next frame()
    // drains the pool.
    auto* dialog = engine::makeAutoreleased<ClaimingLayer>();
    ASSERT_TRUE(dialog->init());
    dialog->setTouchPriority(engine::touch_priority::kModalDialog);
    dialog->setTouchEnabled(true);
    auto* urgent = engine::makeAutoreleased<ClaimingLayer>();
    ASSERT_TRUE(urgent->init());
    // Lower numbers are asked first. One above INT_MIN leaves room for nothing but INT_MIN itself
    // in front of this layer, so only an overlay at that very value can keep touches from it.
    urgent->setTouchPriority(INT_MIN + 1);
    urgent->setTouchEnabled(true);

    request(GetParam().look, false);
    // Added after the overlay, so they registered later.
    runningScene()->addChild(dialog);
    runningScene()->addChild(urgent);
    frame();

    const auto entry = engine::TouchDispatcher::getInstance()->getEntry(overlay());
    // The empty overlay is not registered for touches at all, which is why the details are only
    // checked when there is an entry.
    EXPECT_EQ(entry.has_value(), GetParam().takesInput);
    if (entry) {
        EXPECT_EQ(entry->priority, INT_MIN);
        EXPECT_TRUE(entry->swallowsTouches);
    }
    // Two points one unit inside opposite corners of the visible area, which spans 40 to 472 and 0
    // to 324, and its centre.
    const engine::Point anywhere[] = {{41, 1}, {256, 162}, {471, 323}};
    for (engine::Point point : anywhere)
        tap(point);
    // Three taps: all of them reach the urgent layer under an empty overlay, none under the other
    // looks.
    const int reached = GetParam().takesInput ? 0 : 3;
    EXPECT_EQ(urgent->began, reached);
    EXPECT_EQ(dialog->began, 0) << "the more urgent layer under it claims first";

    CodeUtility::removeLoadingView();
    advance(1);
    tap({256, 162});
    // The urgent layer gets the single tap in each row, so its count ends at 1 or at 3 + 1 = 4.
    EXPECT_EQ(urgent->began, reached + 1) << "touches reach the screen once the overlay is gone";
}

INSTANTIATE_TEST_SUITE_P(Looks, LoadingInput,
                         testing::Values(Input{"plain", Look::Plain, true}, Input{"big", Look::Big, true},
                                         Input{"empty", Look::Empty, false}),
                         [](const testing::TestParamInfo<Input>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
