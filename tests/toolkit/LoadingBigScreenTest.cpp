// The big start-up screen: its layout, its advertisement picture, its progress bar and the end of loading.
#include "toolkit/LoadingTestSupport.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/LobbyBannerParam.h"
#include "data/LobbyInfo.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefArray.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "toolkit/MvAdBigLoadingParam.h"
#include "toolkit/SafeName.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

using engine::Point;
using engine::Size;
using loading_test::SceneKind;
using Child = MvAdLoadingLayer::Child;

// Covers the big loading screen from creation to removal. Layout tests compare its children with
// positions worked out from the visible area, and the banner tests decide between a downloaded
// picture and this default one. Progress tests post step notifications and advance frame by frame
// at 60 frames a second, watching the bar, the status text and the notifications sent in reply.
// The scene has to run before the screen is put up, and steps posted after its removal must go
// unheard.
constexpr const char* kDefaultAd = "common/adLoading_default_0.jpg";

// Sends one progress step the way the screen receives it. Delivery happens inside the call: a test
// can read the new label text straight afterwards, but the bar needs frames to move.
void postStep(const char* text, float percent, float seconds)
{
    engine::NotificationCenter::getInstance()->postNotification(
        "NotifyUpdataLoading", MvAdBigLoadingParam::create(text, percent, seconds));
}

class LoadingBigScreen : public loading_test::LoadingFixture {
protected:
    void SetUp() override
    {
        LoadingFixture::SetUp();
        // The overlay is looked up after being put on the running scene, so the scene must be
        // there first.
        runScene(SceneKind::Login);
    }

    // Puts the screen up without a fade, so it stands at full opacity from the first frame. The
    // result may be null and is asserted by the callers.
    MvAdLoadingLayer* putUpBig()
    {
        CodeUtility::addBigLoadingView(false, false);
        return overlay();
    }
};

// ---- Layout -------------------------------------------------------------------------

TEST_F(LoadingBigScreen, LaysOutOnTheVisibleAreaOfA1024x768Screen)
{
    // Visible 432 x 324 from O = (40, 0), centre C = (256, 162); bonus 0 x 36,
    // so the login screen's avatar spot is (94, 98) from O.
    MvAdLoadingLayer* big = putUpBig();
    ASSERT_NE(big, nullptr);
    struct Placed {
        Child child;
        Point position;
        int z;
    };
    // Several positions build on one another, so moving the logo moves what hangs below it: 98 -
    // 34 = 64 for the bar frame, 64 - 14 = 50 for the status text, 50 - 44 = 6 for the notice. In
    // depth, the background lies beneath everything else and the picture at 1 lies under its frame
    // at 2.
    const Placed placed[] = {
        {Child::Background, {256, 162}, INT_MIN}, // C
        {Child::Avatar, {134, 98}, 0},            // O + avatar spot
        {Child::MakerLogo, {106, 310}, 0},        // (O.x + 66, O.y + H - 14)
        {Child::AdFrame, {348, 214}, 2},          // C + (92, 52)
        {Child::AdPicture, {346, 216}, 1},        // frame + (-2, 2)
        {Child::Logo, {348, 98}, 0},              // (C.x + 92, O.y + 98)
        {Child::BarFrame, {348, 64}, 0},          // logo + (0, -34)
        {Child::Bar, {249, 64}, 0},               // bar frame + (-99, 0)
        {Child::Label, {348, 50}, 0},             // bar frame + (0, -14)
        {Child::RightsNotice, {348, 6}, 0},       // status + (0, -44)
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(static_cast<int>(p.child));
        engine::Node* node = big->getChild(p.child);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPosition(), p.position);
        EXPECT_EQ(node->getZOrder(), p.z);
    }

    auto sprite = [&](Child child) { return dynamic_cast<engine::Sprite*>(big->getChild(child)); };
    auto nine = [&](Child child) { return dynamic_cast<engine::Scale9Sprite*>(big->getChild(child)); };
    auto label = [&](Child child) { return dynamic_cast<engine::Label*>(big->getChild(child)); };
    EXPECT_EQ(sprite(Child::Background)->getTexture()->getName(), "background/lobby_bg.jpg");
    EXPECT_EQ(sprite(Child::Avatar)->getTexture()->getName(), "common/common_avatar.png");
    EXPECT_EQ(sprite(Child::MakerLogo)->displayFrameName(), "common_morvanta.png");
    EXPECT_EQ(sprite(Child::Logo)->getTexture()->getName(), "common/common_logo.png");

    EXPECT_EQ(nine(Child::AdFrame)->getPreferredSize(), (Size{228, 150}));
    engine::Sprite* ad = sprite(Child::AdPicture);
    // The picture is scaled to a fixed 208 x 130 whatever its own size, which is 20 less than its
    // frame in each direction. The product of content size and scale is compared because the scale
    // alone depends on the picture.
    EXPECT_DOUBLE_EQ(ad->getContentSize().width * ad->getScaleX(), 208);
    EXPECT_DOUBLE_EQ(ad->getContentSize().height * ad->getScaleY(), 130);

    EXPECT_EQ(nine(Child::BarFrame)->getAnchorPoint(), (Point{0.5, 0.5}));
    EXPECT_EQ(nine(Child::BarFrame)->getPreferredSize(), (Size{200, 8}));
    EXPECT_EQ(nine(Child::BarFrame)->getSpriteFrame()->getName(), "common_bg_loading.png");
    EXPECT_EQ(big->getBar(), nine(Child::Bar));
    // Anchored at its left edge, so that a growing width extends the bar to the right and its
    // start stays put. The start at 249 is 1 inside the frame's left edge, 348 - 100 = 248.
    EXPECT_EQ(big->getBar()->getAnchorPoint(), (Point{0, 0.5}));
    // Width 6 is the empty bar, the starting point of each fill calculation below.
    EXPECT_EQ(big->getBar()->getPreferredSize(), (Size{6, 6}));
    EXPECT_EQ(big->getBar()->getSpriteFrame()->getName(), "common_bg_loadingbar.png");

    engine::Label* status = label(Child::Label);
    EXPECT_EQ(big->getLabel(), status);
    EXPECT_EQ(status->getString(), "Connecting to the server..");
    EXPECT_EQ(status->getFontName(), "Sans:Bold");
    EXPECT_EQ(status->getFontSize(), 12);
    EXPECT_EQ(status->getColor(), engine::colors::white);
    engine::Label* rights = label(Child::RightsNotice);
    EXPECT_EQ(rights->getString(), "Copyright © Morvanta. All rights reserved.");
    EXPECT_EQ(rights->getFontSize(), 9);
    EXPECT_EQ(rights->getColor(), engine::colors::white);

    EXPECT_TRUE(big->isRemoveAtOnce());
    EXPECT_TRUE(big->isBackKeyClaimed());
}

TEST_F(LoadingBigScreen, TheTextColourIsTheCallers)
{
    // Created directly rather than through CodeUtility, so colour and avatar spot can be chosen
    // here and the layer is seen before anything has shown it.
    MvAdLoadingLayer* big = MvAdLoadingLayer::createWithBigLoadingAndAvatorPosition(
        false, {0, 0}, engine::Color3B{10, 20, 30}, "background/lobby_bg.jpg");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->getChild(Child::Label)->getColor(), (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(big->getChild(Child::RightsNotice)->getColor(), (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(big->getChild(Child::Avatar)->getPosition(), (Point{40, 0}))
        << "the avatar spot is from the origin";
    EXPECT_EQ(big->getOpacity(), 0) << "transparent until shown";
}

struct Fade {
    const char* name;
    bool fadeIn;
    /// Opacity after 0, 12, 23 and 24 frames.
    int atStart;
    // With a fade of 24 frames, 12 frames reach 255 x 12 / 24 = 127.5, hence 128 with a tolerance
    // of 1.
    int atHalf;
    // Tells a fade that is still running at frame 23, at about 244, from one that ended early. The
    // row without a fade is already at 255.
    bool belowFullAt23;
};

class LoadingBigFade : public loading_test::LoadingFixture, public testing::WithParamInterface<Fade> {};

TEST_P(LoadingBigFade, ShowsAtOnceOrFadesInOverAFade)
{
    runScene(SceneKind::Login);
    CodeUtility::addBigLoadingView(false, GetParam().fadeIn);
    MvAdLoadingLayer* big = overlay();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->getOpacity(), GetParam().atStart);
    frames(12);
    EXPECT_NEAR(big->getOpacity(), GetParam().atHalf, 1);
    frames(11);
    EXPECT_EQ(big->getOpacity() < 255, GetParam().belowFullAt23);
    // The 24th frame, 0.4 s in, has to complete the fade exactly.
    frame();
    EXPECT_EQ(big->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Looks, LoadingBigFade,
                         testing::Values(Fade{"fade_in", true, 0, 128, true},
                                         Fade{"at_once", false, 255, 255, false}),
                         [](const testing::TestParamInfo<Fade>& test) {
                             return std::string(test.param.name);
                         });

// ---- The advertisement picture ----------------------------------------------------

enum class File { None, Picture, Corrupt };

// One combination of banner list, file on disk and stored setting, with the picture it should lead
// to. The file has its own serial so that it can differ from the first one in the list.
struct Banner {
    const char* name;
    /// The loading-banner list, first shown; empty: the list stays empty.
    std::vector<std::string> serials;
    /// The file written at writable + "loadingbanner_" + fileSerial + ".png".
    std::string fileSerial;
    File file;
    /// "IsShowDefaultLodingAD"; none: never stored.
    std::optional<bool> showDefault;
    bool showsBanner;
};

class LoadingBanner : public loading_test::LoadingFixture, public testing::WithParamInterface<Banner> {
protected:
    // The expected place of a downloaded banner. The serial goes into the path unchecked, so a
    // serial with a slash names a file inside a subfolder.
    std::string bannerPath(const std::string& serial) const
    {
        return writablePath() + "loadingbanner_" + serial + ".png";
    }

    void writeFile(const std::string& path, File kind) const
    {
        if (kind == File::None) return;
        // Serials with a slash need their folder: "ads/7" becomes "loadingbanner_ads/7.png". With
        // the file really there, the default picture can only mean that the name was refused, not
        // that the file was missing.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary);
        if (kind == File::Corrupt) {
            // Starts with the PNG signature but holds no picture data, so it exists and looks
            // right at first glance yet fails to decode.
            out << "\x89PNG\r\n\x1a\n truncated";
            return;
        }
        // Borrows a bundled picture, since what matters is that the file decodes and not what it
        // shows.
        const auto bytes = engine::FileUtils::getInstance()->getFileData("common/common_avatar.png");
        ASSERT_TRUE(bytes.has_value());
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
};

TEST_P(LoadingBanner, ShowsTheDownloadedBannerOnlyWhenEveryConditionHolds)
{
    const Banner& c = GetParam();
    runScene(SceneKind::Login);
    engine::RefArray* banners = GameGlobal::dataModal->lobbyInfo()->getBannerAtLoadingArray();
    // Order counts, because the first entry is the one that decides.
    for (const std::string& serial : c.serials) {
        LobbyBannerParam* banner = LobbyBannerParam::create();
        banner->setSerialString(serial.c_str());
        banners->addObject(banner);
    }
    writeFile(bannerPath(c.fileSerial), c.file);
    // Left untouched when the row has no value, which is a case of its own: a setting never stored
    // acts like true and keeps the default picture.
    if (c.showDefault)
        engine::UserDefault::getInstance()->setBoolForKey("IsShowDefaultLodingAD", *c.showDefault);

    // List, file and setting must be in place by now, because the picture is chosen during
    // creation; the checks below run without a single frame.
    MvAdLoadingLayer* big = MvAdLoadingLayer::createWithBigLoadingAndAvatorPosition(
        false, {0, 0}, engine::colors::white, "background/lobby_bg.jpg");
    ASSERT_NE(big, nullptr);
    auto* ad = dynamic_cast<engine::Sprite*>(big->getChild(Child::AdPicture));
    ASSERT_NE(ad, nullptr);
    ASSERT_NE(ad->getTexture(), nullptr);
    // The texture carries the path it was loaded from, which tells the banner from the default
    // even though both are scaled to the same size.
    EXPECT_EQ(ad->getTexture()->getName(),
              c.showsBanner ? bannerPath(c.fileSerial) : std::string(kDefaultAd));
    EXPECT_DOUBLE_EQ(ad->getContentSize().width * ad->getScaleX(), 208);
    EXPECT_DOUBLE_EQ(ad->getContentSize().height * ad->getScaleY(), 130);
    // The list belongs to the global data model, so it is emptied again after use.
    banners->removeAllObjects();
}

// The first two rows meet the conditions and the others each spoil one of them. In the row about
// the first banner, serial 8 leads the list without a file, and the existing file of serial 7 must
// not be used instead.
INSTANTIATE_TEST_SUITE_P(
    Rules, LoadingBanner,
    testing::Values(Banner{"all_conditions_hold", {"7"}, "7", File::Picture, false, true},
                    Banner{"a_serial_in_chinese", {"春節2024"}, "春節2024", File::Picture, false, true},
                    Banner{"the_list_is_empty", {}, "7", File::Picture, false, false},
                    Banner{"the_file_is_missing", {"7"}, "7", File::None, false, false},
                    Banner{"the_user_default_never_stored", {"7"}, "7", File::Picture, std::nullopt, false},
                    Banner{"the_user_default_is_true", {"7"}, "7", File::Picture, true, false},
                    Banner{"the_picture_does_not_load", {"7"}, "7", File::Corrupt, false, false},
                    Banner{"only_the_first_banner_counts", {"8", "7"}, "7", File::Picture, false, false},
                    Banner{"a_serial_climbing_out", {"../7"}, "../7", File::Picture, false, false},
                    Banner{"a_serial_with_a_folder", {"ads/7"}, "ads/7", File::Picture, false, false},
                    Banner{"a_serial_with_a_leading_dot", {".7"}, ".7", File::Picture, false, false},
                    Banner{"a_serial_with_two_dots", {"7..8"}, "7..8", File::Picture, false, false},
                    Banner{"a_serial_with_a_control_byte", {"7\x01"}, "7\x01", File::Picture, false, false},
                    Banner{"a_serial_with_a_line_break", {"7\n"}, "7\n", File::Picture, false, false},
                    Banner{"an_empty_serial", {""}, "", File::Picture, false, false}),
    [](const testing::TestParamInfo<Banner>& test) { return std::string(test.param.name); });

// A serial and whether it may become part of a file name, tested on the rule itself without a
// screen or a file.
struct SerialRule {
    const char* name;
    std::string serial;
    bool safe;
};

class LoadingBannerSerial : public testing::TestWithParam<SerialRule> {};

TEST_P(LoadingBannerSerial, RefusesSerialsThatCouldLeaveTheFolderOrHideAFile)
{
    EXPECT_EQ(isSafeFileName(GetParam().serial), GetParam().safe);
}

// The NUL row passes its length, since a plain literal would shrink to "a" and be accepted. A dot
// inside is fine, but a leading dot or two in a row is refused. The UTF-8 row guards the control
// character test: where char is signed those bytes are negative, and a bare comparison with 0x20
// would refuse them.
INSTANTIATE_TEST_SUITE_P(
    Serials, LoadingBannerSerial,
    testing::Values(SerialRule{"digits", "20240101", true},
                    SerialRule{"letters_and_dashes", "new-year_1", true},
                    SerialRule{"one_dot_inside", "v1.2", true}, SerialRule{"utf8", "春節", true},
                    SerialRule{"empty", "", false}, SerialRule{"slash", "a/b", false},
                    SerialRule{"parent", "..", false}, SerialRule{"leading_dot", ".a", false},
                    SerialRule{"nul", std::string("a\0b", 3), false}, SerialRule{"tab", "a\tb", false},
                    SerialRule{"delete", "a\x7f", false}),
    [](const testing::TestParamInfo<SerialRule>& test) { return std::string(test.param.name); });

// ---- The progress bar -------------------------------------------------------------

struct Step {
    // Frames since the screen went up. The step is posted after that frame has run, so it first
    // shows in the next one.
    int atFrame;
    // The fill as a fraction, not out of 100. Values outside 0 to 1 are allowed and are held to
    // the ends of the bar.
    float percent;
    float seconds;
};

// The bar width expected once the given number of frames has run.
struct Width {
    int atFrame;
    double width;
};

// A series of steps with the widths to sample on the way. At least one width is needed, because
// the largest sampled frame sets the length of the run.
struct Move {
    const char* name;
    std::vector<Step> steps;
    std::vector<Width> widths;
};

class LoadingBar : public loading_test::LoadingFixture, public testing::WithParamInterface<Move> {};

TEST_P(LoadingBar, MovesLinearlyFromWhereItStandsToTheStepsFill)
{
    // A bare scene: a login scene leaves for the lobby once the bar is full.
    runScene(SceneKind::Bare);
    CodeUtility::addBigLoadingView(false, false);
    MvAdLoadingLayer* big = overlay();
    ASSERT_NE(big, nullptr);
    ASSERT_NE(big->getBar(), nullptr);
    const Move& c = GetParam();
    // The run ends at the last sample, wherever it stands in the list.
    const int last = std::max_element(c.widths.begin(), c.widths.end(), [](const Width& a, const Width& b) {
                         return a.atFrame < b.atFrame;
                     })->atFrame;
    for (int f = 0; f <= last; ++f) {
        // Frame 0 is the state before any time has passed, so nothing is advanced for it.
        if (f > 0) frame();
        // Samples come before the steps of the same frame. At frame 60 a row can therefore check
        // where the first move ended and then post the second.
        for (const Width& w : c.widths) {
            if (w.atFrame != f) continue;
            // The tolerance absorbs float rounding, as 0.8f is not exactly 0.8.
            EXPECT_NEAR(big->getBar()->getPreferredSize().width, w.width, 1e-3) << "after frame " << f;
            EXPECT_EQ(big->getBar()->getPreferredSize().height, 6) << "the bar keeps its height";
        }
        for (const Step& s : c.steps) {
            if (s.atFrame == f) postStep("step", s.percent, s.seconds);
        }
    }
}

// A move spreads evenly over seconds x 60 frames. In the second row the bar heads for 198 over 120
// frames and stands at 102 after 60; the new step aims at 6 + 48 = 54 over 60 frames, so it passes
// 78 at frame 90. It starts from 102, not from the target it never reached. In the last row 1.5 is
// held at 198 and -0.5 at 6.
INSTANTIATE_TEST_SUITE_P(
    Moves, LoadingBar,
    testing::Values(
        // 6 + 192 x percent: 0.5 gives 102.
        Move{"linear_from_empty",
             {{0, 0.5f, 1.0f}},
             {{0, 6}, {15, 30}, {30, 54}, {45, 78}, {60, 102}, {90, 102}}},
        Move{"a_step_mid_move_starts_from_the_current_width",
             {{0, 1.0f, 2.0f}, {60, 0.25f, 1.0f}},
             {{60, 102}, {90, 78}, {120, 54}, {150, 54}}},
        Move{"a_lower_step_moves_the_bar_back",
             {{0, 0.8f, 0.5f}, {60, 0.3f, 0.5f}},
             {{30, 159.6}, {60, 159.6}, {75, 111.6}, {90, 63.6}}},
        Move{"a_step_without_time_lands_on_the_next_frame", {{0, 0.6f, 0}}, {{0, 6}, {1, 121.2}}},
        Move{"fills_outside_0_to_1_stay_within_the_frame",
             {{0, 1.5f, 0.5f}, {60, -0.5f, 0.5f}},
             {{30, 198}, {90, 6}}}),
    [](const testing::TestParamInfo<Move>& test) { return std::string(test.param.name); });

TEST_F(LoadingBigScreen, AFullBarPostsLoadingDoneATenthOfASecondAfterItLandsAndOnlyOnce)
{
    MvAdLoadingLayer* big = putUpBig();
    ASSERT_NE(big, nullptr);
    postStep("In the lobby..", 0.9f, 0.5f);
    advance(1);
    // Rules out that merely finishing a move sends the notification; only a full bar may do so.
    ASSERT_EQ(recorder->count("NotifyLoadingDone"), 0u) << "a bar that is not full";

    postStep("In the lobby..", 1.0f, 0.35f); // lands after 21 frames
    // The landing takes 0.35 x 60 = 21 frames and the pause 0.1 x 60 = 6, so the notification is
    // due on frame 27. This stops at 26, and the single frame below brings it.
    frames(21 + 5);
    EXPECT_EQ(recorder->count("NotifyLoadingDone"), 0u) << "one frame before 0.1 s after landing";
    // The bar is already full while the notification is still pending, which shows the pause is
    // counted from the landing.
    EXPECT_DOUBLE_EQ(big->getBar()->getPreferredSize().width, 198);
    frame();
    EXPECT_EQ(recorder->count("NotifyLoadingDone"), 1u);

    postStep("In the lobby..", 1.0f, 0.35f);
    // Long enough for a second move and pause to end, so a repeated notification would have been
    // counted.
    advance(2);
    EXPECT_EQ(recorder->count("NotifyLoadingDone"), 1u) << "a second full step posts nothing";
}

TEST_F(LoadingBigScreen, EachStepShowsItsTextAndReachesTheLoginErrorLog)
{
    MvAdLoadingLayer* big = putUpBig();
    ASSERT_NE(big, nullptr);
    postStep("Reading your profile..", 0.9f, 0.5f);
    // Read before any frame runs: the text changes with the notification itself and does not wait
    // for the bar.
    EXPECT_EQ(big->getLabel()->getString(), "Reading your profile..");
    // The cast also pins the type sent along, a boxed string with "Loading=" in front of the
    // step's text.
    auto* logged = dynamic_cast<engine::BoxedString*>(recorder->lastObject("NotifyLoginErrorLog"));
    ASSERT_NE(logged, nullptr);
    EXPECT_EQ(logged->getValue(), "Loading=Reading your profile..");
}

TEST_F(LoadingBigScreen, IgnoresOtherObjectsAndNobodyHearsStepsOnceItIsGone)
{
    MvAdLoadingLayer* big = putUpBig();
    ASSERT_NE(big, nullptr);
    auto* centre = engine::NotificationCenter::getInstance();
    // Nothing at all, a string that looks like a fraction and an unrelated object. Each arrives
    // under the right notification name, so only a check of the object's type can turn them away.
    engine::RefCounted* others[] = {nullptr, engine::BoxedString::create("0.5"), LobbyBannerParam::create()};
    for (engine::RefCounted* other : others)
        centre->postNotification("NotifyUpdataLoading", other);
    advance(1);
    EXPECT_EQ(big->getBar()->getPreferredSize().width, 6);
    EXPECT_EQ(big->getLabel()->getString(), "Connecting to the server..");
    // The log stays silent as well, so a foreign object is dropped before any part of the step
    // handling.
    EXPECT_EQ(recorder->count("NotifyLoginErrorLog"), 0u);

    CodeUtility::removeLoadingView();
    // Gives the removal time to take effect before the late step is posted.
    advance(0.1);
    postStep("late", 1.0f, 0.1f);
    advance(1);
    EXPECT_EQ(recorder->count("NotifyLoginErrorLog"), 0u);
    // The count shows that the screen has unregistered. Silence alone would not prove it, and a
    // centre still holding the observer could call into a destroyed layer.
    EXPECT_EQ(centre->observerCount("NotifyUpdataLoading"), 0u);

    // An ordinary overlay is now up, and it must not take over the role of the big screen: a full
    // step leads to neither a log entry nor the end of loading.
    CodeUtility::addLoadingView(false);
    postStep("to a plain overlay", 1.0f, 0.1f);
    advance(1);
    EXPECT_EQ(recorder->count("NotifyLoginErrorLog"), 0u) << "only the big screen follows the steps";
    EXPECT_EQ(recorder->count("NotifyLoadingDone"), 0u);
}

} // namespace
