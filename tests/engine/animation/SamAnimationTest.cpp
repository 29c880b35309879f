// The ".sam" player: frame timing on the frame clock, section ends and wraps, sections started from the
// callback, mirroring, unloading by path, and files that do not load.
#include "engine/animation/SamAnimation.h"
#include "engine/animation/SamAnimationNode.h"

#include "engine/director/Director.h"
#include "engine/node/NodeTreeDump.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scheduler/Scheduler.h"

#include "../platform/LogCapture.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::SamAnimationCache;
using engine::SamAnimationNode;
using engine::Size;
using engine::SpriteFrameCache;
using testing_support::LogCapture;

/// deal: card_a 0.1 s, card_b 0.2 s, glow 0.05 s (0.35 s); spin: card_a, card_b 0.05 s each (0.1 s).
constexpr const char* kDeal = "engine/sam/deal.sam";

// Plays ".sam" files frame by frame and checks what is shown, which section ends are announced and
// what the caches hold afterwards. A test usually adds a node with addNode, starts a section with
// playSection and steps time with run. The listener Ends holds a reference to the fixture's frame
// counter, so the lines it collects tell on which frame a section ended. Later tests work on the
// animation cache itself: use counts, sheets shared between files, and files that must be refused
// without leaving anything behind.
class SamAnimationTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(BLACKJACK_TEST_FIXTURES);
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        // This frame is not counted, so the first frame of run is number 1.
        frame();
    }
    void TearDown() override
    {
        // The cache is a singleton; files and use counts left in it would reach the next test, and
        // several tests expect exact counts.
        SamAnimationCache::destroyInstance();
        EngineFixture::TearDown();
    }

    /// Runs frames of 1/60 s, numbering them from 1 since the test began.
    void run(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Raised before the frame runs, so a listener called during that frame reads the
            // frame's own number.
            ++frameNumber_;
            frame();
        }
    }
    /// A node of `path` in the running scene, heard by `listener`.
    SamAnimationNode* addNode(engine::SamSectionListener* listener, int id = 7, const char* path = kDeal)
    {
        // Null when the file does not load. Otherwise the scene owns the node, and the returned
        // pointer is good only while the node stays in the scene.
        SamAnimationNode* node = SamAnimationNode::create(path, id, listener);
        if (node) scene_->addChild(node);
        return node;
    }
    /// Writes `text` into the writable folder; returns its full path.
    std::string writeFile(const std::string& name, const std::string& text) const
    {
        const std::string path = writablePath() + name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A full path, so files written into the writable folder can name the fixture sheet.
    static std::string sheetPath() { return std::string(BLACKJACK_TEST_FIXTURES) + "/engine/sheet.plist"; }

    engine::Scene* scene_ = nullptr;
    int frameNumber_ = 0;
};

/// Notes "<frame> <id> <label>" for each section end; may start another section.
class Ends : public engine::SamSectionListener {
public:
    // Keeps a reference, not a copy, so that every line carries the current frame number.
    explicit Ends(const int& frameNumber) : frameNumber_(frameNumber) {}

    void onSectionEnd(int id, const std::string& label) override
    {
        lines.push_back(std::to_string(frameNumber_) + " " + std::to_string(id) + " " + label);
        if (next && label == nextAfter) {
            // Cleared before the new section starts, so the handover happens once even if a
            // section of the same label ends again.
            nextAfter.clear();
            next->playSection(nextSection, nextLoops);
        }
    }
    /// After `label` ends, `node` plays `section`.
    void then(SamAnimationNode* node, std::string label, std::string section, bool loop)
    {
        next = node;
        nextAfter = std::move(label);
        nextSection = std::move(section);
        nextLoops = loop;
    }

    std::vector<std::string> lines;
    SamAnimationNode* next = nullptr;
    std::string nextAfter;
    std::string nextSection;
    bool nextLoops = false;

private:
    const int& frameNumber_;
};

using Lines = std::vector<std::string>;

struct FrameCase {
    int frame;
    const char* shown;
};

TEST_F(SamAnimationTest, FrameKIsShownAtTheSumOfTheDurationsBeforeIt)
{
    Ends ends(frameNumber_);
    SamAnimationNode* node = addNode(&ends);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->playSection("deal"));
    // 0.1 s is reached on frame 6, 0.3 s on frame 18, the end (0.35 s) on frame 21.
    const FrameCase cases[] = {
        {0, "card_a.png"}, {5, "card_a.png"}, {6, "card_b.png"}, {17, "card_b.png"},
        {18, "glow.png"},  {20, "glow.png"},  {21, "glow.png"},  {40, "glow.png"},
    };
    for (const FrameCase& c : cases) {
        // The case frames are absolute and ascending, so this runs only the difference: none for
        // frame 0, then 5, then 1.
        run(c.frame - frameNumber_);
        EXPECT_EQ(node->getCurrentFrameName(), c.shown) << "frame " << c.frame;
        EXPECT_EQ(node->displayFrameName(), c.shown) << "frame " << c.frame;
        // Playing stops on frame 21, when the section ends, yet the last frame stays on show, as
        // the case for frame 40 checks.
        EXPECT_EQ(node->isPlaying(), c.frame < 21) << "frame " << c.frame;
    }
    EXPECT_EQ(ends.lines, (Lines{"21 7 deal"})) << "a one-shot ends once";
}

TEST_F(SamAnimationTest, ALoopAnnouncesEveryWrapAndStartsOver)
{
    Ends ends(frameNumber_);
    SamAnimationNode* node = addNode(&ends);
    node->playSection("spin", true);
    // A cycle of 0.1 s is six frames, so five frames stay just short of the first wrap.
    run(5);
    EXPECT_TRUE(ends.lines.empty());
    run(1);
    EXPECT_EQ(ends.lines, (Lines{"6 7 spin"}));
    EXPECT_EQ(node->getCurrentFrameName(), "card_a.png") << "started over at 0.1 s";
    // Frame 9 is 0.15 s: one cycle of 0.1 s and 0.05 s into the next, exactly where card_b begins.
    run(3);
    EXPECT_EQ(node->getCurrentFrameName(), "card_b.png") << "0.15 s is the second frame of the second cycle";
    // Reaches frame 18 and passes the wraps on frames 12 and 18.
    run(9);
    EXPECT_EQ(ends.lines, (Lines{"6 7 spin", "12 7 spin", "18 7 spin"}));
    EXPECT_TRUE(node->isPlaying());
}

TEST_F(SamAnimationTest, OneLongUpdateAnnouncesEveryWrapItSpans)
{
    Ends ends(frameNumber_);
    SamAnimationNode* node = addNode(&ends);
    node->playSection("spin", true);
    // Ten whole cycles of 0.1 s fit into 1.05 s, and the remaining 0.05 s lands on the second
    // frame.
    engine::Director::getInstance()->getScheduler()->update(1.05); // longer than any frame
    EXPECT_EQ(ends.lines.size(), 10u);
    EXPECT_EQ(node->getCurrentFrameName(), "card_b.png");
}

TEST_F(SamAnimationTest, HandAdvancesTooLongToCountTheWrapsEndAndTheLoopPlaysOn)
{
    // Next to 1e300 a cycle of 0.1 s is lost in rounding, so taking cycles off one by one would
    // never end. In the second list, the sum of the advances passes the largest double and becomes
    // infinite.
    for (const std::vector<double>& advances : {std::vector<double>{1e300}, {1e308, 1e308, 1e308}}) {
        SCOPED_TRACE(advances.size());
        Ends ends(frameNumber_);
        SamAnimationNode* node = addNode(&ends);
        node->playSection("spin", true);
        for (double seconds : advances)
            engine::Director::getInstance()->getScheduler()->update(seconds);
        // Each update announces at most kMaxTicksPerUpdate wraps, and advances this long reach
        // that limit every time.
        EXPECT_EQ(ends.lines.size(), advances.size() * engine::kMaxTicksPerUpdate);
        const std::size_t before = ends.lines.size();
        // Six ordinary frames must bring exactly one more wrap, which shows that no huge remainder
        // is left in the player.
        run(6);
        EXPECT_EQ(ends.lines.size(), before + 1) << "one wrap per 0.1 s again";
        // The node still loops and points at this round's listener, which is destroyed here; left
        // in the scene, it would call a dead object in the next round.
        node->removeFromParent();
    }
}

TEST_F(SamAnimationTest, ASectionStartedFromTheCallbackPlaysFromTheNextUpdate)
{
    Ends ends(frameNumber_);
    SamAnimationNode* node = addNode(&ends);
    // Set up before the section starts; the listener then calls playSection from inside the node's
    // own end callback.
    ends.then(node, "deal", "spin", true);
    node->playSection("deal");
    // Spin begins in the update of frame 21 but gains no time from it, so card_a is still on show.
    run(21);
    EXPECT_EQ(ends.lines, (Lines{"21 7 deal"}));
    EXPECT_EQ(node->getCurrentSection(), "spin");
    EXPECT_EQ(node->getCurrentFrameName(), "card_a.png");
    EXPECT_TRUE(node->isLooping());
    run(2);
    EXPECT_EQ(node->getCurrentFrameName(), "card_a.png");
    // Frame 24 is three frames after the handover, which makes 0.05 s.
    run(1);
    EXPECT_EQ(node->getCurrentFrameName(), "card_b.png") << "0.05 s after frame 21";
    run(3);
    // The first wrap of spin comes six frames after 21.
    EXPECT_EQ(ends.lines, (Lines{"21 7 deal", "27 7 spin"}));
}

TEST_F(SamAnimationTest, ALoopCanHandOverToAOneShotAtAWrap)
{
    // The id 3 differs from the default 7, so the lines also show that a node's own id reaches the
    // listener.
    Ends ends(frameNumber_);
    SamAnimationNode* node = addNode(&ends, 3);
    ends.then(node, "spin", "deal", false);
    node->playSection("spin", true);
    run(6);
    EXPECT_EQ(node->getCurrentSection(), "deal");
    EXPECT_FALSE(node->isLooping());
    // Deal needs 21 frames from the handover on frame 6, which gives frame 27. The loop adds no
    // further spin lines after it has been replaced.
    run(21);
    EXPECT_EQ(ends.lines, (Lines{"6 3 spin", "27 3 deal"}));
}

/// Removes the node (its scene is its only owner) when its section ends.
class RemoveOnEnd : public engine::SamSectionListener {
public:
    void onSectionEnd(int /*id*/, const std::string& /*label*/) override
    {
        ++calls;
        // The member is emptied before the removal, since the removal drops the scene's reference
        // and the node may be destroyed; a further call then finds null instead of a dead pointer.
        if (node) std::exchange(node, nullptr)->removeFromParent();
    }
    SamAnimationNode* node = nullptr;
    int calls = 0;
};

TEST_F(SamAnimationTest, ANodeItsListenerRemovesAtTheEndGoesQuietly)
{
    for (const bool loop : {false, true}) {
        RemoveOnEnd remover;
        remover.node = addNode(&remover);
        remover.node->playSection("spin", loop);
        // For the one-shot, 0.25 s simply runs past its end at 0.1 s.
        frame(0.25); // two wraps in one update for the loop: the removal stops the second
        advance(1);
        EXPECT_EQ(remover.calls, 1) << (loop ? "loop" : "one-shot");
    }
}

TEST_F(SamAnimationTest, AnUnknownSectionChangesNothingWithOneLine)
{
    Ends ends(frameNumber_);
    SamAnimationNode* node = addNode(&ends);
    node->playSection("spin", true);
    // Capturing starts after the valid section has begun, so only the refused call is counted.
    LogCapture log;
    EXPECT_FALSE(node->playSection("fly"));
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(node->getCurrentSection(), "spin");
    // The refused call did not restart the loop's cycle either: it still wraps after six frames.
    run(6);
    EXPECT_EQ(ends.lines.size(), 1u) << "the loop plays on";
}

TEST_F(SamAnimationTest, BeforeASectionTheNodeHasTheAnimationsSizeAndNoFrame)
{
    SamAnimationNode* node = addNode(nullptr);
    EXPECT_EQ(node->getContentSize(), (Size{16, 24})) << "the largest original frame size";
    EXPECT_EQ(node->getCurrentFrameName(), "");
    node->playSection("deal");
    // At 0.3 s glow is on show, whose size differs from the largest one, so the change of size can
    // be seen.
    run(18);
    EXPECT_EQ(node->getContentSize(), (Size{16, 20})) << "then the shown frame's size";
}

TEST_F(SamAnimationTest, MirroringFlipsTheNodeHorizontally)
{
    SamAnimationNode* node = addNode(nullptr);
    node->playSection("deal");
    node->setMirror(true);
    EXPECT_TRUE(node->isMirror());
    EXPECT_TRUE(node->isFlipX());
    EXPECT_FALSE(node->isFlipY());
    // The flip must also appear in the text dump of the tree, not only in the getters.
    EXPECT_NE(engine::dumpNodeTree(node).find("flipX"), std::string::npos);
    node->setMirror(false);
    EXPECT_FALSE(node->isFlipX());
}

TEST_F(SamAnimationTest, ANodeThatIsNotRunningWaits)
{
    Ends ends(frameNumber_);
    // The node has no parent yet, so this reference is what keeps it alive while the frames run.
    engine::RefPtr<SamAnimationNode> node(SamAnimationNode::create(kDeal, 1, &ends));
    node->playSection("deal");
    // Longer than the whole section of 21 frames, so a node that counted time outside the scene
    // would already have ended.
    run(30);
    EXPECT_EQ(node->getCurrentFrameName(), "card_a.png");
    scene_->addChild(node.get());
    // Card_b after six frames shows that the section's time starts when the node enters the scene
    // and the 30 frames before do not count.
    run(6);
    EXPECT_EQ(node->getCurrentFrameName(), "card_b.png");
}

TEST_F(SamAnimationTest, UnloadingByPathDropsTheSheetOnlyWhenTheLastUserUnloads)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    SamAnimationCache* cache = SamAnimationCache::getInstance();
    SamAnimationNode* first = addNode(nullptr, 1);
    SamAnimationNode* second = addNode(nullptr, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(kDeal);
    EXPECT_EQ(first->getFilePath(), full);
    // Both nodes name the same file, so each creation counts as one use of a single shared
    // animation.
    EXPECT_EQ(cache->getUseCount(kDeal), 2);
    EXPECT_EQ(first->getAnimation(), second->getAnimation());

    cache->unload(full); // by the full path or the name: the same file
    EXPECT_EQ(cache->getUseCount(kDeal), 1);
    EXPECT_TRUE(frames->hasSpriteFrame("card_a.png"));
    cache->unload(kDeal);
    EXPECT_EQ(cache->getUseCount(kDeal), 0);
    EXPECT_FALSE(frames->hasSpriteFrame("card_a.png"));
    // The sheet was the only one loaded, so no frames at all may be left.
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u);
    cache->unload(kDeal); // nothing left: ignored

    // A node keeps its frames after the unload.
    first->playSection("deal");
    run(6);
    // The cache no longer has the frame, so the node has to show card_b from what it holds itself.
    EXPECT_EQ(first->displayFrameName(), "card_b.png");
}

TEST_F(SamAnimationTest, ASheetLoadedBeforeTheFileStaysAfterItsUnload)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // Loaded by the test itself and not through the animation, so the animation's unload has no
    // claim on it.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("engine/sheet.plist"));
    ASSERT_NE(addNode(nullptr), nullptr);
    // The node's creation was the only use, so this is the last unload of the file and would drop
    // a sheet that the file had brought in.
    SamAnimationCache::getInstance()->unload(kDeal);
    EXPECT_TRUE(frames->hasSpriteFrame("card_a.png"));
}

TEST_F(SamAnimationTest, TwoFilesOnOneSheetKeepItUntilBothAreUnloaded)
{
    // A second file with a single section x, which uses another frame of the same sheet.
    const std::string other =
        writeFile("other.sam", R"({"version": 1, "sheet": ")" + sheetPath() +
                                   R"(", "sections": {"x": {"frames": [["chip.png", 1]]}}})");
    SamAnimationCache* cache = SamAnimationCache::getInstance();
    // Loading straight from the cache counts as a use just as creating a node does, so one unload
    // per file balances it.
    ASSERT_NE(cache->load(kDeal), nullptr);
    ASSERT_NE(cache->load(other), nullptr);
    cache->unload(kDeal);
    // The first file is gone, but the second still needs the sheet.
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("chip.png"));
    cache->unload(other);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("chip.png"));
}

struct BadFile {
    const char* name;
    std::string text;
};

TEST_F(SamAnimationTest, AFileThatDoesNotLoadGivesNullWithOneLineAndLeavesNothing)
{
    const std::string sheet = "\"" + sheetPath() + "\"";
    // Sound pieces shared by the cases, so that a case differs from a loadable file in the one
    // point its name tells.
    const std::string good = R"("frames": [["card_a.png", 0.1]])";
    const BadFile cases[] = {
        {"truncated JSON", R"({"version": 1, "sheet": )" + sheet},
        {"an array", "[1, 2]"},
        {"text after the document",
         R"({"version": 1, "sheet": )" + sheet + R"(, "sections": {"a": {)" + good + "}}} x"},
        {"a duplicate key",
         R"({"version": 1, "version": 1, "sheet": )" + sheet + R"(, "sections": {"a": {)" + good + "}}}"},
        {"version 2", R"({"version": 2, "sheet": )" + sheet + R"(, "sections": {"a": {)" + good + "}}}"},
        {"no sheet", R"({"version": 1, "sections": {"a": {)" + good + "}}}"},
        {"a texture that is not a text",
         R"({"version": 1, "sheet": )" + sheet + R"(, "texture": 3, "sections": {"a": {)" + good + "}}}"},
        {"no sections", R"({"version": 1, "sheet": )" + sheet + R"(, "sections": {}})"},
        {"a section that is a list", R"({"version": 1, "sheet": )" + sheet + R"(, "sections": {"a": [1]}})"},
        {"no frames", R"({"version": 1, "sheet": )" + sheet + R"(, "sections": {"a": {"frames": []}}})"},
        {"a zero duration",
         R"({"version": 1, "sheet": )" + sheet + R"(, "sections": {"a": {"frames": [["card_a.png", 0]]}}})"},
        {"a duration as text", R"({"version": 1, "sheet": )" + sheet +
                                   R"(, "sections": {"a": {"frames": [["card_a.png", "1"]]}}})"},
        {"a frame the sheet lacks",
         R"({"version": 1, "sheet": )" + sheet + R"(, "sections": {"a": {"frames": [["nope.png", 1]]}}})"},
        {"a sheet that is missing",
         R"({"version": 1, "sheet": "missing.plist", "sections": {"a": {)" + good + "}}}"},
    };
    int n = 0;
    for (const BadFile& c : cases) {
        // A fresh name per case, so that no case can meet the file of an earlier one.
        const std::string path = writeFile("bad" + std::to_string(n++) + ".sam", c.text);
        // A new capture for each case, so the count starts from zero.
        LogCapture log;
        EXPECT_EQ(SamAnimationCache::getInstance()->load(path), nullptr) << c.name;
        EXPECT_EQ(log.count(), 1u) << c.name;
        EXPECT_EQ(SamAnimationCache::getInstance()->getLoadedCount(), 0u) << c.name;
        // This matters most for the case with a missing frame: its sheet is a good one, and it
        // must not stay loaded once the animation is refused.
        EXPECT_FALSE(SpriteFrameCache::getInstance()->isSheetLoaded(sheetPath())) << c.name;
    }
}

TEST_F(SamAnimationTest, AMissingFileMakesNoNodeWithOneLine)
{
    Ends ends(frameNumber_);
    LogCapture log;
    EXPECT_EQ(SamAnimationNode::create("engine/sam/none.sam", 1, &ends), nullptr);
    EXPECT_EQ(log.count(), 1u);
    // Built without create, so it has no animation; the refused call adds the second log line.
    SamAnimationNode bare;
    EXPECT_FALSE(bare.playSection("deal")) << "a node without an animation plays nothing";
    EXPECT_EQ(log.count(), 2u);
}

/// A resource profile: its folder and its content scale factor.
struct Profile {
    const char* folder;
    double scale;
};

// Takes over the fixture's scene and frame counter and adds the profile as the test parameter.
class ResourcePackTest : public SamAnimationTest, public ::testing::WithParamInterface<Profile> {};

TEST_P(ResourcePackTest, TheLoadingAnimationLoopsInEachProfile)
{
    const std::string folder = GetParam().folder;
    engine::Director::getInstance()->setContentScaleFactor(GetParam().scale);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Replaces the fixture root set in SetUp, so this test reads the real assets.
    files->setResourceRoot(BLACKJACK_ASSET_DIR);
    // The profile's folder is searched first, then the root itself.
    files->setSearchPaths({folder, ""});
    Ends ends(frameNumber_);
    SamAnimationNode* node = addNode(&ends, 1, "flarebox/loading/Loading.sam");
    ASSERT_NE(node, nullptr);
    // The path must contain the profile's folder; a file found through the empty search path would
    // not.
    EXPECT_NE(node->getFilePath().find(folder + "flarebox/loading/Loading.sam"), std::string::npos);
    EXPECT_NE(node->getAnimation()->getSheetPath().find(folder + "flarebox/loading/Loading.plist"),
              std::string::npos)
        << "the profile's own sheet";
    ASSERT_TRUE(node->playSection("loading", true));
    // The size is the same in both profiles, although their scale factors are 1 and 2.
    EXPECT_EQ(node->getContentSize(), (Size{64, 64}));
    EXPECT_EQ(node->getCurrentFrameName(), "loading_00.png");
    run(6);
    EXPECT_EQ(node->getCurrentFrameName(), "loading_01.png");
    // Runs on to frame 48: eight frames of 0.1 s are six updates each, which makes one full cycle
    // and one wrap.
    run(48 - 6);
    EXPECT_EQ(ends.lines, (Lines{"48 1 loading"})) << "eight frames of 0.1 s";
}

INSTANTIATE_TEST_SUITE_P(Profiles, ResourcePackTest, ::testing::Values(Profile{"SD/", 1}, Profile{"HD/", 2}),
                         [](const ::testing::TestParamInfo<Profile>& test) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the slash is cut off: "SD/" becomes "SD". The names must
                             // differ, so a new profile needs its own first two characters.
                             return std::string(test.param.folder).substr(0, 2);
                         });

} // namespace
