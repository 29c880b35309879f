// The result marks: the server's words, what a mark holds, how each kind of result plays, finding and
// clearing.
#include "TableArtFixture.h"

#include "data/GameData.h"
#include "engine/animation/SamAnimation.h"
#include "engine/animation/SamAnimationNode.h"
#include "engine/render/Sprite.h"
#include "engine/services/Random48.h"
#include "table/PokersLayer.h"
#include "table/ResultLayer.h"
#include "table/ResultNumber.h"
#include "table/ResultSet.h"
#include "toolkit/MoneyUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace result_layer_test {

using table_art_test::CaseName;
using table_art_test::TableArtFixture;
using test_support::PrintTo;

// The full path is compared, so other sounds do not enter the count.
constexpr const char* kBurstSound = "Music/Effect/burst.mp3";

// The table is opened for each test because a mark takes its position from the card layer. Times
// are checked in frames of 1/60 s, so 30 frames are half a second.
class ResultLayerTest : public TableArtFixture {
protected:
    void SetUp() override
    {
        TableArtFixture::SetUp();
        openTable();
    }

    /// Shows a mark and returns it.
    ResultSet& mark(ResultSet::ResultType type, int seat, int hand, std::int64_t money, float delay = 0,
                    bool flash = false)
    {
        // Shows the mark and then looks it up by seat and hand. The lookup gives the newest mark,
        // so this also works when the hand already has one. Use it only for places that get a
        // mark; refused places are tested through showResultWithAni directly.
        results().showResultWithAni(type, seat, hand, money, delay, flash);
        ResultSet* set = results().readResultSetByPos(seat, hand);
        EXPECT_NE(set, nullptr);
        return *set;
    }

    // For marks that still have their word. Once a flashed word may have gone, check getWordNode
    // first.
    static engine::Node& word(const ResultSet& set)
    {
        engine::Node* node = set.getWordNode();
        EXPECT_NE(node, nullptr);
        return *node;
    }

    /// The word picture, or null.
    static engine::Sprite* wordPicture(const ResultSet& set)
    {
        // The word node is a container that moves and fades, and the picture is a sprite inside
        // it. Null means either that the container is gone or that it holds no picture.
        const engine::Node* node = set.getWordNode();
        if (!node) return nullptr;
        const auto pictures = childrenOf<engine::Sprite>(*node);
        return pictures.empty() ? nullptr : pictures.front();
    }

    static std::vector<std::string> glyphFrames(const ResultNumber& number)
    {
        // The frame names in child order spell out the number, sign first, so a test can compare
        // what is shown without knowing the glyph positions.
        std::vector<std::string> frames;
        for (engine::Sprite* glyph : childrenOf<engine::Sprite>(number))
            frames.push_back(glyph->displayFrameName());
        return frames;
    }

    static std::vector<engine::SamAnimationNode*> bursts(const ResultSet& set)
    {
        return childrenOf<engine::SamAnimationNode>(set);
    }

    static std::vector<engine::Sprite*> sparkles(const ResultSet& set)
    {
        // Only direct children of the mark are searched, and the frame name tells sparkles from
        // other sprites.
        std::vector<engine::Sprite*> found;
        for (engine::Sprite* sprite : childrenOf<engine::Sprite>(set)) {
            if (sprite->displayFrameName() == "ani_light.png") found.push_back(sprite);
        }
        return found;
    }

    // Counts the plays since the effect list was last emptied, so it can prove both that a burst
    // sounded and that it sounded once.
    static long burstSounds()
    {
        const auto paths = effectPaths();
        return std::count(paths.begin(), paths.end(), kBurstSound);
    }

    // Counts every child of the container, so it also sees marks that a lookup by seat and hand
    // would hide behind a newer one.
    std::size_t markCount() { return results().getContainer()->getChildrenCount(); }
};

// ---- Words ----

struct WordCase {
    const char* name;
    const char* word;
    ResultSet::ResultType type;
    bool bigger;
};

// The two functions are static and need no table, hence the plain gtest base instead of the
// fixture.
class ResultWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(ResultWords, MapToTheirTypeAndUnknownWordsToALoss)
{
    const WordCase& c = GetParam();
    EXPECT_EQ(ResultLayer::getResultTypeByString(c.word), c.type);
    EXPECT_EQ(ResultLayer::isBiggerType(c.word), c.bigger);
}

// Matching is exact, including case and spaces, and what is not recognised counts as a loss. The
// bigger flag is separate from the way a mark plays: blackjack bounces but is not bigger, while
// insurance is bigger but fades in quietly.
const WordCase kWordCases[] = {
    {"Lose", "lose", ResultSet::kLose, false},
    {"Bust", "bust", ResultSet::kBust, false},
    {"Surrender", "surrender", ResultSet::kSurrender, false},
    {"Push", "push", ResultSet::kPush, false},
    {"Win", "win", ResultSet::kWin, false},
    {"Blackjack", "blackjack", ResultSet::kBlackjack, false},
    {"FiveDragon", "5dragon", ResultSet::kFiveDragon, true},
    {"TripleSeven", "777", ResultSet::kTripleSeven, true},
    {"FlushStraight", "flush_straight", ResultSet::kFlushStraight, true},
    {"Insurance", "insurance", ResultSet::kInsurance, true},
    {"Empty", "", ResultSet::kLose, false},
    {"OtherCase", "Win", ResultSet::kLose, false},
    {"TrailingSpace", "777 ", ResultSet::kLose, false},
    {"PictureName", "dragon", ResultSet::kLose, false},
};
INSTANTIATE_TEST_SUITE_P(Words, ResultWords, ::testing::ValuesIn(kWordCases), CaseName{});

// ---- What a mark holds ----

struct MoneyCase {
    const char* name;
    int seat;
    std::int64_t money;
    std::int64_t bet;
    bool isWin;
    std::int64_t shown;
};

class ResultMarkMoney : public ResultLayerTest, public ::testing::WithParamInterface<MoneyCase> {};

// Money decides the outcome: anything but zero is a win of that amount, and zero is a loss of the
// seat's bet. The type is a push in every row, which shows that the word has no say in it.
TEST_P(ResultMarkMoney, WinsTheMoneyOrLosesTheBetAndOnlySeatsShowIt)
{
    const MoneyCase& c = GetParam();
    // The dealer has no bet to set, so only player seats are written.
    if (GameData::isPlayerSeat(c.seat)) data().seatBets[static_cast<std::size_t>(c.seat)] = c.bet;
    ResultSet& set = mark(ResultSet::kPush, c.seat, 0, c.money, 0.25f);
    EXPECT_EQ(set.getIsWin(), c.isWin);
    EXPECT_EQ(set.getMoney(), c.shown);
    EXPECT_EQ(set.getResultType(), ResultSet::kPush);
    EXPECT_EQ(set.getPlayerPos(), c.seat);
    EXPECT_EQ(set.getResultSetIdx(), 0);
    EXPECT_FLOAT_EQ(set.getAnimationDelay(), 0.25f);

    ResultNumber* number = set.getNumber();
    // The dealer's mark has no number at all, so there are no glyphs to compare.
    if (!GameData::isPlayerSeat(c.seat)) {
        EXPECT_EQ(number, nullptr);
        return;
    }
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getIsPlus(), c.isWin);
    // The expected number is built with the same formatter, so this checks which sign and amount
    // were chosen; literal glyphs are checked in the tests for a lost and a won hand.
    const ResultNumber* expected =
        ResultNumber::createWithMoney(c.isWin, MoneyUtility::getCurrencyString(c.shown));
    EXPECT_EQ(glyphFrames(*number), glyphFrames(*expected));
}

// For the dealer, money only signals the outcome: 1 makes a win, yet the stored amount stays 0.
// For a seat with money 0 and bet 1000 the mark is a loss showing 1000. A negative amount is not
// zero, so -300 is kept and counts as a win.
const MoneyCase kMoneyCases[] = {
    {"DealerWithMoneyWinsAndShowsNone", 3, 1, 0, true, 0},
    {"DealerWithoutMoneyLoses", 3, 0, 0, false, 0},
    {"SeatWinsTheMoney", 1, 2000, 500, true, 2000},
    {"SeatWithoutMoneyLosesItsBet", 1, 0, 1000, false, 1000},
    {"SeatWithoutMoneyOrBet", 0, 0, 0, false, 0},
    {"NegativeMoneyCountsAsMoney", 2, -300, 100, true, -300},
};
INSTANTIATE_TEST_SUITE_P(Results, ResultMarkMoney, ::testing::ValuesIn(kMoneyCases), CaseName{});

struct PictureCase {
    const char* name;
    ResultSet::ResultType type;
    const char* frame;
    double scale;
};

class ResultWordPictures : public ResultLayerTest, public ::testing::WithParamInterface<PictureCase> {};

// The money is 0 in every row, so the half size follows from the type alone. The position is
// relative to the word node, which is the part that rises, fades or bounces.
TEST_P(ResultWordPictures, StandJustBelowTheMarkAndWinsAtHalfSize)
{
    const PictureCase& c = GetParam();
    ResultSet& set = mark(c.type, 3, 0, 0);
    engine::Sprite* picture = wordPicture(set);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->displayFrameName(), c.frame);
    EXPECT_EQ(picture->getPosition(), (engine::Point{0, -3}));
    EXPECT_EQ(picture->getScale(), c.scale);
    // Without the cascade the node's opacity would not reach the picture, and the fades checked
    // elsewhere on the node would not be seen.
    EXPECT_TRUE(word(set).isCascadeOpacityEnabled());
}

const PictureCase kPictureCases[] = {
    {"Lose", ResultSet::kLose, "ani_word_lose.png", 1},
    {"Bust", ResultSet::kBust, "ani_word_bust.png", 1},
    {"Surrender", ResultSet::kSurrender, "ani_word_surrend.png", 1},
    {"Push", ResultSet::kPush, "ani_word_draw.png", 1},
    {"Win", ResultSet::kWin, "ani_word_win.png", 0.5},
    {"Blackjack", ResultSet::kBlackjack, "ani_word_blackjack.png", 0.5},
    {"FiveDragon", ResultSet::kFiveDragon, "ani_word_dragon.png", 0.5},
    {"TripleSeven", ResultSet::kTripleSeven, "ani_word_777.png", 0.5},
    {"FlushStraight", ResultSet::kFlushStraight, "ani_word_sf.png", 0.5},
    {"Insurance", ResultSet::kInsurance, "ani_word_insurance_win.png", 0.5},
};
INSTANTIATE_TEST_SUITE_P(Types, ResultWordPictures, ::testing::ValuesIn(kPictureCases), CaseName{});

// An unknown type leaves the word node empty, but the money is still laid out, so callers may get
// a mark without a picture.
TEST_F(ResultLayerTest, TypeOutsideTheWordsShowsNoPicture)
{
    for (int type : {10, 12, 15}) {
        ResultSet& set = mark(static_cast<ResultSet::ResultType>(type), 1, 0, 700);
        EXPECT_EQ(wordPicture(set), nullptr) << type;
        EXPECT_NE(set.getNumber(), nullptr) << type;
    }
}

// No cards are dealt, so the card layer falls back to its third place: for seat 2 hand 1 that is
// 64 + 28 = 92 and 165 - 5 = 160, before the table's shift.
TEST_F(ResultLayerTest, MarkStandsAtTheHandsResultPoint)
{
    for (auto [seat, hand] : {std::pair{0, 0}, {2, 1}, {3, 0}}) {
        ResultSet& set = mark(ResultSet::kLose, seat, hand, 0);
        EXPECT_EQ(set.getParent(), results().getContainer());
        EXPECT_EQ(set.getPosition(), pokers().getCardSetMiddlePosition(seat, hand)) << seat << " " << hand;
    }
}

TEST_F(ResultLayerTest, MoneyIsCentredAboveTheWordAndAWinAtHalfSize)
{
    for (std::int64_t money : {std::int64_t{2000}, std::int64_t{0}}) {
        // Set in both rounds, but it is used only in the second, where money 0 turns the mark into
        // a loss of this bet.
        data().seatBets[0] = 1000;
        const bool won = money != 0;
        ResultSet& set = mark(won ? ResultSet::kBlackjack : ResultSet::kLose, 0, 0, money);
        if (!won) frames(30); // the loss rises into place
        ResultNumber* number = set.getNumber();
        ASSERT_NE(number, nullptr);
        // The offset is half of the unscaled content width, also when the number is drawn at half
        // size.
        EXPECT_DOUBLE_EQ(number->getPositionX(), -number->getContentSizeWidth() * 0.5) << money;
        EXPECT_DOUBLE_EQ(number->getPositionY(), 37.5) << money;
        EXPECT_EQ(number->getScale(), won ? 0.5 : 1.0) << money;
        EXPECT_GT(number->getZOrder(), word(set).getZOrder()) << money;
        EXPECT_TRUE(number->isCascadeOpacityEnabled());
        // Clears the hand so the second round starts with no mark on it.
        results().removeAllResult();
    }
}

// The calls bypass the mark helper, which expects a mark to come back. Seat and hand are each
// tried on both sides of their range.
TEST_F(ResultLayerTest, OnlySeatsAndHandsOnTheTableGetAMark)
{
    for (auto [seat, hand] : {std::pair{4, 0}, {-1, 0}, {0, 2}, {1, -1}})
        results().showResultWithAni(ResultSet::kWin, seat, hand, 100, 0, false);
    EXPECT_EQ(markCount(), 0u);
}

// ---- Losses ----

TEST_F(ResultLayerTest, LostHandRisesIntoPlaceWithItsBetInSilverAtFullSize)
{
    // Money 0 makes the mark a loss of this bet, which is formatted as 1,000 behind a minus sign.
    data().seatBets[1] = 1000;
    ResultSet& set = mark(ResultSet::kLose, 1, 0, 0);
    ResultNumber* number = set.getNumber();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(glyphFrames(*number),
              (std::vector<std::string>{"game_num_-.png", "game_num_1_s.png", "game_num_comma_s.png",
                                        "game_num_0_s.png", "game_num_0_s.png", "game_num_0_s.png"}));
    EXPECT_EQ(number->getScale(), 1.0);
    // Word and number both start 30 points low and fully transparent: the word at 0 - 30, the
    // number at 37.5 - 30 = 7.5.
    EXPECT_DOUBLE_EQ(word(set).getPositionY(), -30);
    EXPECT_EQ(word(set).getOpacity(), 0);
    EXPECT_DOUBLE_EQ(number->getPositionY(), 37.5 - 30);
    EXPECT_EQ(number->getOpacity(), 0);

    // One frame short of the half second, so a rise that ends early fails here and one that ends
    // late fails after the next frame.
    frames(29);
    EXPECT_LT(word(set).getPositionY(), 0);
    EXPECT_LT(word(set).getOpacity(), 255);
    frame();
    EXPECT_DOUBLE_EQ(word(set).getPositionY(), 0);
    EXPECT_EQ(word(set).getOpacity(), 255);
    EXPECT_DOUBLE_EQ(number->getPositionY(), 37.5);
    EXPECT_EQ(number->getOpacity(), 255);
    // A plain loss stays silent; the explosion belongs to a bust.
    EXPECT_EQ(bursts(set).size(), 0u);
    EXPECT_EQ(burstSounds(), 0);
}

// The delay holds back the word alone. The number starts at 0 and is done at 0.5 s, while the word
// starts at 0.4 s and is done at 0.9 s.
TEST_F(ResultLayerTest, LossWordWaitsForTheDelayButItsMoneyRisesAtOnce)
{
    data().seatBets[2] = 300;
    ResultSet& set = mark(ResultSet::kLose, 2, 1, 0, 0.4f);
    // The word is only 0.1 s into its rise here.
    advance(0.5);
    EXPECT_EQ(set.getNumber()->getOpacity(), 255);
    EXPECT_LT(word(set).getOpacity(), 255);
    EXPECT_LT(word(set).getPositionY(), 0);
    advance(0.4);
    EXPECT_EQ(word(set).getOpacity(), 255);
    EXPECT_DOUBLE_EQ(word(set).getPositionY(), 0);
}

// A delay of 0.5 s is 30 frames. Up to frame 29 nothing shows or sounds; on frame 30 the explosion
// and its sound start together, and the word then takes its usual half second to rise.
TEST_F(ResultLayerTest, DealersBustExplodesWhenItsWordAppearsAndShowsNoMoney)
{
    ResultSet& set = mark(ResultSet::kBust, 3, 0, 0, 0.5f);
    EXPECT_EQ(set.getNumber(), nullptr);
    frames(29);
    EXPECT_EQ(word(set).getOpacity(), 0);
    EXPECT_EQ(bursts(set).size(), 0u);
    EXPECT_EQ(burstSounds(), 0);

    frame();
    const auto explosions = bursts(set);
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_TRUE(explosions[0]->isPlaying());
    EXPECT_EQ(explosions[0]->getCurrentSection(), "play");
    // Played once: a looping explosion would stay on the mark until the mark is cleared.
    EXPECT_FALSE(explosions[0]->isLooping());
    EXPECT_EQ(explosions[0]->getFilePath(),
              engine::FileUtils::getInstance()->fullPathForFilename("flarebox/effect/effect_die.sam"));
    EXPECT_EQ(burstSounds(), 1);

    advance(0.5);
    EXPECT_EQ(word(set).getOpacity(), 255);
    EXPECT_DOUBLE_EQ(word(set).getPositionY(), 0);
}

// The explosion exists as soon as the call returns, without a frame in between, so code that shows
// a bust can count on the sound at once.
TEST_F(ResultLayerTest, BustWithoutDelayExplodesAtOnce)
{
    ResultSet& set = mark(ResultSet::kBust, 0, 0, 0);
    EXPECT_EQ(bursts(set).size(), 1u);
    EXPECT_EQ(burstSounds(), 1);
}

TEST_F(ResultLayerTest, RemovedBustGivesItsAnimationBack)
{
    // The cache is keyed by full path, so the short name has to be resolved first.
    const std::string path =
        engine::FileUtils::getInstance()->fullPathForFilename("flarebox/effect/effect_die.sam");
    mark(ResultSet::kBust, 0, 0, 0);
    mark(ResultSet::kBust, 1, 0, 0);
    // Two marks share one cached animation and each holds a use of it.
    EXPECT_EQ(engine::SamAnimationCache::getInstance()->getUseCount(path), 2);
    results().removeAllResult();
    // The count is read one frame after the removal, not directly behind it.
    frame();
    EXPECT_EQ(engine::SamAnimationCache::getInstance()->getUseCount(path), 0);
}

// ---- Wins ----

TEST_F(ResultLayerTest, WonHandFadesInWithItsMoneyInGoldAtHalfSize)
{
    // With money the amount itself is shown, so no bet is needed: 2,000 behind a plus sign.
    ResultSet& set = mark(ResultSet::kWin, 0, 0, 2000);
    ResultNumber* number = set.getNumber();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(glyphFrames(*number),
              (std::vector<std::string>{"game_num_+.png", "game_num_2_g.png", "game_num_comma_g.png",
                                        "game_num_0_g.png", "game_num_0_g.png", "game_num_0_g.png"}));
    EXPECT_EQ(number->getScale(), 0.5);
    EXPECT_EQ(word(set).getOpacity(), 0);
    EXPECT_EQ(number->getOpacity(), 0);
    // The number starts transparent but visible, which sets a win apart from the quiet results,
    // where it is hidden.
    EXPECT_TRUE(number->isVisible());
    frames(29);
    EXPECT_LT(word(set).getOpacity(), 255);
    EXPECT_LT(number->getOpacity(), 255);
    frame();
    EXPECT_EQ(word(set).getOpacity(), 255);
    EXPECT_EQ(number->getOpacity(), 255);
    // A win fades in where it stands and, unlike a loss, does not rise.
    EXPECT_DOUBLE_EQ(word(set).getPositionY(), 0);
}

struct QuietWinCase {
    const char* name;
    ResultSet::ResultType type;
};

class ResultQuietWins : public ResultLayerTest, public ::testing::WithParamInterface<QuietWinCase> {};

// Each type is given money, so a number exists, but it must be hidden rather than absent. Code
// that wants to know whether money is on show has to ask isVisible and not test for null.
TEST_P(ResultQuietWins, FadeTheWordInAndStayWithoutMoney)
{
    ResultSet& set = mark(GetParam().type, 1, 0, 400);
    ASSERT_NE(set.getNumber(), nullptr);
    EXPECT_FALSE(set.getNumber()->isVisible());
    EXPECT_EQ(word(set).getOpacity(), 0);
    frames(29);
    EXPECT_LT(word(set).getOpacity(), 255);
    frame();
    EXPECT_EQ(word(set).getOpacity(), 255);
    // Two seconds more show that the word stays; only a flashed insurance takes its word away.
    advance(2);
    ASSERT_NE(set.getWordNode(), nullptr);
    EXPECT_EQ(word(set).getOpacity(), 255);
}

const QuietWinCase kQuietWinCases[] = {
    {"Surrender", ResultSet::kSurrender},
    {"Push", ResultSet::kPush},
    {"Insurance", ResultSet::kInsurance},
};
INSTANTIATE_TEST_SUITE_P(Types, ResultQuietWins, ::testing::ValuesIn(kQuietWinCases), CaseName{});

// The flash takes 60 frames: in by frame 18 (0.3 s), held until frame 42 (0.7 s), out by frame 60
// (1.0 s).
TEST_F(ResultLayerTest, FlashedInsuranceShowsForASecondAndLeavesAnEmptyMark)
{
    ResultSet& set = mark(ResultSet::kInsurance, 2, 0, 500, 0, true);
    EXPECT_EQ(word(set).getOpacity(), 0);
    EXPECT_FALSE(set.getNumber()->isVisible());
    frames(17);
    EXPECT_LT(word(set).getOpacity(), 255);
    frame(); // 0.3 s
    EXPECT_EQ(word(set).getOpacity(), 255);
    frames(24); // 0.7 s
    EXPECT_EQ(word(set).getOpacity(), 255);
    frames(17);
    // The word may not be removed before the fade ends, and the helper below needs it to exist.
    ASSERT_NE(set.getWordNode(), nullptr);
    EXPECT_GT(word(set).getOpacity(), 0);
    EXPECT_LT(word(set).getOpacity(), 255);
    frame(); // 1.0 s
    EXPECT_EQ(set.getWordNode(), nullptr);
    // Only the word goes. The mark itself stays in the container and is still found, so it has to
    // be cleared like the others.
    EXPECT_EQ(results().readResultSetByPos(2, 0), &set);
}

struct BigWinCase {
    const char* name;
    ResultSet::ResultType type;
};

class ResultBigWins : public ResultLayerTest, public ::testing::WithParamInterface<BigWinCase> {};

// The word drops from double size to 0.8 in 0.2 s and settles at 1.0 after 0.35 s, on frame 21.
// The sparkles are made in that same frame, not before.
TEST_P(ResultBigWins, BounceThenSpreadBlinkingSparkles)
{
    ResultSet& set = mark(GetParam().type, 2, 0, 1500);
    // The sparkles draw from the seeded generator once the bounce ends.
    engine::setDefaultRandom48(engine::Random48(99));
    // Draws the number the layer is expected to draw, then the same seed is set again so the layer
    // repeats it. This holds only while the sparkle count is the first value taken from the
    // generator after the second seeding.
    const float drawn = MoneyUtility::randomFloat(20, 40);
    engine::setDefaultRandom48(engine::Random48(99));
    // Counting up from 0 while below the drawn value rounds it up: 27.3 would give 28 sparkles.
    const auto expected = static_cast<std::size_t>(std::ceil(drawn));

    EXPECT_EQ(word(set).getScale(), 2.0);
    EXPECT_EQ(set.getNumber()->getOpacity(), 255);
    EXPECT_TRUE(set.getNumber()->isVisible());
    frames(12); // 0.2 s
    EXPECT_DOUBLE_EQ(word(set).getScale(), 0.8);
    frames(8);
    EXPECT_GT(word(set).getScale(), 0.8);
    EXPECT_LT(word(set).getScale(), 1.0);
    EXPECT_EQ(sparkles(set).size(), 0u);
    frame(); // 0.35 s
    EXPECT_DOUBLE_EQ(word(set).getScale(), 1.0);

    const auto spread = sparkles(set);
    ASSERT_EQ(spread.size(), expected);
    EXPECT_GE(spread.size(), 20u);
    // The limit of 40 is included because any draw above 39 rounds up to it.
    EXPECT_LE(spread.size(), 40u);
    for (engine::Sprite* sparkle : spread) {
        EXPECT_EQ(sparkle->getAnchorPoint(), (engine::Point{0, 0}));
        // The sparkles fill a field 99 wide and 56 high around the mark's origin, with the upper
        // edges excluded.
        EXPECT_GE(sparkle->getPositionX(), -49.5);
        EXPECT_LT(sparkle->getPositionX(), 49.5);
        EXPECT_GE(sparkle->getPositionY(), -28);
        EXPECT_LT(sparkle->getPositionY(), 28);
        EXPECT_EQ(sparkle->getZOrder(), INT_MIN);
    }
    // The lowest possible order puts the sparkles first among the children, so they are drawn
    // behind the word and the number.
    EXPECT_EQ(set.getChildren().front()->getZOrder(), INT_MIN);

    // Each blinks for at most 3 s, then fades out in 0.5 s and goes.
    advance(3.5);
    EXPECT_EQ(sparkles(set).size(), 0u);
    // The word outlasts its sparkles.
    EXPECT_NE(wordPicture(set), nullptr);
}

const BigWinCase kBigWinCases[] = {
    {"Blackjack", ResultSet::kBlackjack},
    {"FiveDragon", ResultSet::kFiveDragon},
    {"TripleSeven", ResultSet::kTripleSeven},
    {"FlushStraight", ResultSet::kFlushStraight},
};
INSTANTIATE_TEST_SUITE_P(Types, ResultBigWins, ::testing::ValuesIn(kBigWinCases), CaseName{});

TEST_F(ResultLayerTest, SparklesBlinkBeforeTheyFade)
{
    ResultSet& set = mark(ResultSet::kBlackjack, 3, 0, 1);
    // Exactly the length of the bounce, so the sparkles have just been made and none has blinked
    // yet.
    frames(21);
    const auto spread = sparkles(set);
    ASSERT_FALSE(spread.empty());
    // Every sparkle blinks at least twice within its first 0.5 s or so.
    bool sawHidden = false;
    // One hidden sparkle in one frame is enough, so the loop ends at the first; 45 frames give it
    // 0.75 s.
    for (int i = 0; i < 45 && !sawHidden; ++i) {
        frame();
        sawHidden =
            std::any_of(spread.begin(), spread.end(), [](engine::Sprite* s) { return !s->isVisible(); });
    }
    EXPECT_TRUE(sawHidden);
}

// ---- Finding and clearing ----

TEST_F(ResultLayerTest, ReadingFindsTheHandsLastMarkOrNone)
{
    // Covers a hand without a mark. The two marks that follow share a hand, and the later one must
    // win, which the mark helper depends on.
    EXPECT_EQ(results().readResultSetByPos(0, 0), nullptr);
    results().showResultWithAni(ResultSet::kLose, 0, 0, 0, 0, false);
    results().showResultWithAni(ResultSet::kWin, 0, 0, 800, 0, false);
    ResultSet* found = results().readResultSetByPos(0, 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getResultType(), ResultSet::kWin);
    EXPECT_EQ(results().readResultSetByPos(0, 1), nullptr);
    EXPECT_EQ(results().readResultSetByPos(1, 0), nullptr);
}

TEST_F(ResultLayerTest, FadingRemovesEveryMarkAfterHalfASecond)
{
    ResultSet& first = mark(ResultSet::kWin, 0, 0, 100);
    mark(ResultSet::kBust, 3, 0, 0);
    // The marks differ in kind, and one is still playing its entrance, yet both leave on the same
    // frame.
    results().removeAllResultWithFade();
    frames(29);
    EXPECT_EQ(markCount(), 2u);
    // The fade acts on the mark itself, separately from the opacity of its word.
    EXPECT_GT(first.getOpacity(), 0);
    EXPECT_LT(first.getOpacity(), 255);
    frame();
    EXPECT_EQ(markCount(), 0u);
}

TEST_F(ResultLayerTest, RemovingTakesEveryMarkAtOnce)
{
    mark(ResultSet::kWin, 0, 0, 100);
    mark(ResultSet::kLose, 1, 1, 0);
    // No frame passes before the checks, so new marks can be shown right after this call without
    // mixing with old ones.
    results().removeAllResult();
    EXPECT_EQ(markCount(), 0u);
    EXPECT_EQ(results().readResultSetByPos(0, 0), nullptr);
}

} // namespace result_layer_test
