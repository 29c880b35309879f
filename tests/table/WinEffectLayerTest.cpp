// The win celebration: the dimmed overlay, closing, what each kind of win shows and sounds, the light and
// stars.
#include "TableArtFixture.h"

#include "support/LayerTouchCounter.h"

#include "engine/animation/SamAnimation.h"
#include "engine/animation/SamAnimationNode.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/node/Layer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "table/GameLayer.h"
#include "table/GameTouchConfig.h"
#include "table/ResultNumber.h"
#include "table/WinEffectLayer.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/MoneyUtility.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace win_effect_layer_test {

using table_art_test::CaseName;
using table_art_test::TableArtFixture;
using test_support::PrintTo;

// Both margins are non-zero and differ from each other, so a position that leaves out the offset
// or mixes up the axes fails.
constexpr float kBonusWidth = 40;
constexpr float kBonusHeight = 24;

engine::Point onScreen(engine::Point design)
{
    // Half of each margin is added: the design point (216, 148) becomes (236, 160) on screen.
    return {kBonusWidth / 2 + design.x, kBonusHeight / 2 + design.y};
}

// Fixture for the celebration tests. It opens a table with known margins and gives helpers to show
// a win, find its light and supply particle files.
class WinEffectLayerTest : public TableArtFixture {
protected:
    void SetUp() override
    {
        TableArtFixture::SetUp();
        // The margins are static values that the expected positions depend on, so they are set
        // before the table or any win layer is made.
        LayoutUtility::nScreen_Bonus_Width = kBonusWidth;
        LayoutUtility::nScreen_Bonus_Height = kBonusHeight;
        openTable();
    }

    /// Made, filled and played as the table scene does, then shown above the table.
    WinEffectLayer& show(ResultSet::ResultType type, std::int64_t money)
    {
        WinEffectLayer* layer = WinEffectLayer::create();
        EXPECT_NE(layer, nullptr);
        // The type and the money come before play(), which starts the effect they select.
        layer->setLayerEffectType(type, money);
        layer->play();
        // INT_MAX puts the layer above its siblings. The scene removes it on closing, so the
        // returned reference must not be used after that.
        scene().addChild(layer, INT_MAX);
        return *layer;
    }

    engine::Node& scene() { return *table().getParent(); }

    static engine::SamAnimationNode* light(const WinEffectLayer& layer)
    {
        // Null stands for no light as well as for more than one, so a non-null result also proves
        // that there is a single light.
        const auto lights = childrenOf<engine::SamAnimationNode>(*layer.getContainer());
        return lights.size() == 1 ? lights.front() : nullptr;
    }

    /// Puts a fixture under the star particle files' names where the resource
    /// search finds it first, ahead of the pack's own.
    void provideStarParticles(const std::string& fixture = "stars.plist")
    {
        for (const char* name :
             {"particle/ani_star/ani_star.plist", "particle/ani_star_weak/ani_star_weak.plist"}) {
            const std::filesystem::path target = writablePath() + name;
            std::filesystem::create_directories(target.parent_path());
            // copy_file without options fails when the target exists, so a test can call this
            // helper just once for the same writable path.
            std::filesystem::copy_file(std::string(BLACKJACK_TEST_FIXTURES) + "/engine/particles/" + fixture,
                                       target);
        }
        engine::FileUtils::getInstance()->setSearchPaths({writablePath(), "SD", ""});
    }
};

// ---- The overlay ----

TEST_F(WinEffectLayerTest, CreationDimsTheScreenHiddenAndTakesTouchesFirst)
{
    WinEffectLayer* layer = WinEffectLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isVisible());
    ASSERT_FALSE(layer->getChildren().empty());
    // The dimming layer is the first child with the lowest z-order, so whatever else the layer
    // holds is drawn over it.
    auto* dim = dynamic_cast<engine::LayerColor*>(layer->getChildren().front());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getZOrder(), INT_MIN);
    EXPECT_EQ(dim->getColor(), engine::colors::black);
    EXPECT_EQ(dim->getOpacity(), 128);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(layer->isSwallowsTouches());
    // The value is INT_MIN + 1. It is written out here and for the constant below, so a change to
    // either one shows up.
    EXPECT_EQ(layer->getTouchPriority(), -2147483647);
    EXPECT_EQ(GameTouchConfig::WINEFFECTLAYER_TOUCH_PRORITY, -2147483647);
    // Cascading lets the layer's opacity reach its children, so they fade along with it.
    EXPECT_TRUE(layer->isCascadeOpacityEnabled());
}

TEST_F(WinEffectLayerTest, ClosesTwoAndAHalfSecondsAfterItsCreation)
{
    WinEffectLayer& layer = show(ResultSet::kWin, 100);
    // At 60 frames a second 2.5 s is 150 frames. After 149 the layer must still be there, and the
    // next frame removes it.
    frames(149);
    EXPECT_EQ(layer.getParent(), &scene());
    frame();
    // The scene is searched by type because `layer` may already be destroyed.
    EXPECT_EQ(childrenOf<WinEffectLayer>(scene()).size(), 0u);
}

TEST_F(WinEffectLayerTest, EndOfATouchClosesItAndTheTableBelowGetsNone)
{
    // The probe sits in the scene below the win layer and counts the touches that get through to
    // it.
    testing_support::LayerTouchCounter* probe = testing_support::LayerTouchCounter::create();
    scene().addChild(probe);
    WinEffectLayer& layer = show(ResultSet::kTripleSeven, 5000);
    frame();

    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    touches->touchBegan(1, {100, 100});
    // The beginning of a touch does not close the layer; its end does.
    EXPECT_EQ(layer.getParent(), &scene());
    touches->touchEnded(1, {100, 100});
    EXPECT_EQ(childrenOf<WinEffectLayer>(scene()).size(), 0u);
    // The layer swallowed the touch from its beginning, so nothing of it reached the probe even
    // though the layer closed at its end.
    EXPECT_EQ(probe->began, 0);

    // Once it is gone the table gets its touches again.
    frame();
    tap({100, 100});
    EXPECT_EQ(probe->began, 1);
}

// ---- What each win shows ----

struct Picture {
    // One sprite as the layer shows it: its frame name and its position in design coordinates,
    // with the margins taken out.
    std::string frame;
    engine::Point design;
    // The defaulted comparison is exact, for the coordinates too.
    bool operator==(const Picture&) const = default;
};

// GoogleTest finds this overload through the namespace of Picture, so a failed comparison prints
// readable names and points.
void PrintTo(const Picture& picture, std::ostream* os)
{
    *os << picture.frame << " at (" << picture.design.x << ", " << picture.design.y << ")";
}

// `pictures` is in child order and must be complete, and `sounds` is in the order of playing.
struct TypeCase {
    const char* name;
    ResultSet::ResultType type;
    std::vector<Picture> pictures;
    std::vector<std::string> sounds;
};

class WinEffectTypes : public WinEffectLayerTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(WinEffectTypes, AddTheirPicturesAndSoundsAndTheMoney)
{
    const TypeCase& c = GetParam();
    // The layer is neither played nor added to the scene, so what is found below comes from
    // setLayerEffectType() alone.
    WinEffectLayer* layer = WinEffectLayer::create();
    ASSERT_NE(layer, nullptr);
    layer->setLayerEffectType(c.type, 25000);
    EXPECT_EQ(layer->getEffectType(), c.type);

    std::vector<Picture> pictures;
    for (engine::Sprite* sprite : childrenOf<engine::Sprite>(*layer->getContainer())) {
        const engine::Point at = sprite->getPosition();
        // This undoes onScreen(): a sprite at x = 236 is recorded as 216, matching the design
        // numbers in the table.
        pictures.push_back({sprite->displayFrameName(), {at.x - kBonusWidth / 2, at.y - kBonusHeight / 2}});
    }
    EXPECT_EQ(pictures, c.pictures);
    EXPECT_EQ(effectPaths(), c.sounds);

    const auto numbers = childrenOf<ResultNumber>(*layer->getContainer());
    ASSERT_EQ(numbers.size(), 1u);
    const ResultNumber& number = *numbers[0];
    // A second number made from the same amount serves as the reference, which avoids fixing glyph
    // counts and widths in the test.
    const ResultNumber* expected =
        ResultNumber::createWithMoney(true, MoneyUtility::getCurrencyString(25000));
    EXPECT_TRUE(number.getIsPlus());
    EXPECT_EQ(number.getChildrenCount(), expected->getChildrenCount());
    EXPECT_FLOAT_EQ(number.getContentWidth(), expected->getContentWidth());
    EXPECT_EQ(number.getAnchorPoint(), (engine::Point{0.5, 0.5}));
    // The number is moved left of the design centre by its content width, so its x depends on the
    // amount. Its y is fixed at 83 + 12 = 95.
    EXPECT_DOUBLE_EQ(number.getPositionX(), onScreen({216, 0}).x - number.getContentSizeWidth());
    EXPECT_DOUBLE_EQ(number.getPositionY(), onScreen({0, 83}).y);
    EXPECT_EQ(number.getScale(), 1.0);
}

// The two special hands also play applause. Push and insurance have no picture or sound, yet the
// test still requires their money number.
const TypeCase kTypeCases[] = {
    {"Win", ResultSet::kWin, {{"ani_word_win.png", {216, 148}}}, {"Music/Effect/win.mp3"}},
    {"Blackjack",
     ResultSet::kBlackjack,
     {{"ani_word_blackjack.png", {216, 148}}, {"ani_peach.png", {273.5, 168}}},
     {"Music/Effect/bj.mp3"}},
    {"FiveDragon",
     ResultSet::kFiveDragon,
     {{"ani_ribbon.png", {216, 128}},
      {"ani_word_dragon.png", {216, 148}},
      {"ani_star_blue.png", {145, 185.5}},
      {"ani_star_blue.png", {181, 206.5}},
      {"ani_star_blue.png", {221, 219}},
      {"ani_star_blue.png", {261, 206.5}},
      {"ani_star_blue.png", {297, 185.5}}},
     {"Music/Effect/5dragon.mp3"}},
    {"TripleSeven",
     ResultSet::kTripleSeven,
     {{"ani_ribbon.png", {216, 128}}, {"ani_word_777.png", {216, 148}}},
     {"Music/Effect/777.mp3", "Music/Effect/applause.mp3"}},
    {"FlushStraight",
     ResultSet::kFlushStraight,
     {{"ani_ribbon.png", {216, 128}}, {"ani_word_sf.png", {216, 148}}},
     {"Music/Effect/sf.mp3", "Music/Effect/applause.mp3"}},
    {"PushShowsOnlyTheMoney", ResultSet::kPush, {}, {}},
    {"InsuranceShowsOnlyTheMoney", ResultSet::kInsurance, {}, {}},
};
INSTANTIATE_TEST_SUITE_P(Types, WinEffectTypes, ::testing::ValuesIn(kTypeCases), CaseName{});

// ---- The light and the stars ----

struct LightCase {
    const char* name;
    ResultSet::ResultType type;
    double peak;
    double rest;
    const char* stars;
};

class WinEffectLights : public WinEffectLayerTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(WinEffectLights, SwellThenBurstIntoStarsAndShine)
{
    const LightCase& c = GetParam();
    // The star files must be in place before the layer plays, because the burst at 0.6 s loads one
    // of them.
    provideStarParticles();
    WinEffectLayer& layer = show(c.type, 900);
    EXPECT_TRUE(layer.isVisible());
    engine::SamAnimationNode* shine = light(layer);
    ASSERT_NE(shine, nullptr);
    EXPECT_EQ(shine->getCurrentSection(), "start");
    EXPECT_EQ(shine->getScale(), 0.1);
    EXPECT_EQ(shine->getPosition(), onScreen({216, 148}));
    EXPECT_EQ(shine->getZOrder(), INT_MIN);
    // INT_MIN places the light behind the pictures, and being the first child confirms that the
    // order was applied.
    EXPECT_EQ(layer.getContainer()->getChildren().front(), shine);

    frames(24); // 0.4 s
    EXPECT_DOUBLE_EQ(shine->getScale(), c.peak);
    // 24 + 11 = 35 frames, one short of 0.6 s: no stars yet, and the light is still in its first
    // section.
    frames(11);
    EXPECT_EQ(childrenOf<engine::ParticleSystem>(*layer.getContainer()).size(), 0u);
    EXPECT_EQ(shine->getCurrentSection(), "start");
    // Frame 36 settles the scale, switches the light to its looped part and adds the stars, all in
    // the same step.
    frame(); // 0.6 s
    EXPECT_DOUBLE_EQ(shine->getScale(), c.rest);
    EXPECT_EQ(shine->getCurrentSection(), "play");
    EXPECT_TRUE(shine->isPlaying());

    const auto stars = childrenOf<engine::ParticleSystem>(*layer.getContainer());
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->getFileName(), c.stars);
    EXPECT_EQ(stars[0]->getPosition(), onScreen({216, 148}));
    EXPECT_EQ(stars[0]->getAnchorPoint(), (engine::Point{0.5, 0.5}));
    EXPECT_EQ(stars[0]->getZOrder(), INT_MIN);
}

// An ordinary win and a blackjack get the smaller light and the weak stars; the three special
// hands get the larger light and the full ones.
const LightCase kLightCases[] = {
    {"Win", ResultSet::kWin, 0.8, 0.7, "particle/ani_star_weak/ani_star_weak.plist"},
    {"Blackjack", ResultSet::kBlackjack, 0.8, 0.7, "particle/ani_star_weak/ani_star_weak.plist"},
    {"FiveDragon", ResultSet::kFiveDragon, 1.1, 1.0, "particle/ani_star/ani_star.plist"},
    {"TripleSeven", ResultSet::kTripleSeven, 1.1, 1.0, "particle/ani_star/ani_star.plist"},
    {"FlushStraight", ResultSet::kFlushStraight, 1.1, 1.0, "particle/ani_star/ani_star.plist"},
};
INSTANTIATE_TEST_SUITE_P(Types, WinEffectLights, ::testing::ValuesIn(kLightCases), CaseName{});

TEST_F(WinEffectLayerTest, AStarFileThatDoesNotLoadLeavesTheLightShining)
{
    // A cut-off particle file stands in for both star files, so the burst has nothing it can load.
    provideStarParticles("truncated.plist");
    WinEffectLayer& layer = show(ResultSet::kTripleSeven, 900);
    advance(0.6);
    EXPECT_EQ(childrenOf<engine::ParticleSystem>(*layer.getContainer()).size(), 0u);
    ASSERT_NE(light(layer), nullptr);
    // The failed load must not stop the sequence: the light still moves on to its second section.
    EXPECT_EQ(light(layer)->getCurrentSection(), "play");
}

TEST_F(WinEffectLayerTest, ClosingTakesEverythingAndGivesTheLightBack)
{
    WinEffectLayer& layer = show(ResultSet::kWin, 900);
    // The path is copied while the light exists, since it is needed after the layer and its light
    // are gone.
    const std::string path = light(layer)->getFilePath();
    EXPECT_EQ(engine::SamAnimationCache::getInstance()->getUseCount(path), 1);
    advance(2.5);
    frame();
    // A count of zero shows that the closed layer let go of the cached animation; a leftover use
    // would keep it at 1.
    EXPECT_EQ(engine::SamAnimationCache::getInstance()->getUseCount(path), 0);
}

} // namespace win_effect_layer_test
