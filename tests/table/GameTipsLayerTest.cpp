// The coaching bubble: the advice for every kind of hand against the dealer's up card, the words of
// each bubble, its layout, how it closes, and when the table shows one.
#include "ActionBarFixture.h"

#include "support/CaseNames.h"

#include "engine/base/RefPtr.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "table/GameTipsLayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace action_bar_test;
using test_support::PrintTo;
using Tip = GameTipsBtnType;

// Index of the user's first hand. layHand lays the cards on it and adviceFor asks about it, so
// both have to use the same value.
constexpr int kTipsHand = 0;

// Names a parameterized test after its row instead of its number. The call operator is a template,
// so one functor serves the case structs here, provided they have a `name` field. GoogleTest wants
// these names unique within a suite and free of spaces and punctuation, which is why the rows use
// words joined by underscores.
struct TipsCaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& row) const
    {
        return row.param.name;
    }
};
// Seat index under which the dealer's cards are laid. The up card is card 1 of that seat's hand 0.
constexpr int kTipsDealer = 3;

/// A hand of the user's seat and the dealer's up card, laid on the table.
struct TipsHand {
    /// The hand's cards from the first on.
    std::vector<const char*> cards;
    /// The dealer's up card; none for "".
    const char* dealer = "";
    // Copied into the table's split flag for the user's seat. With true, a pair no longer gets
    // split advice: two 8s against a ten give Split before a split and HitOrStand after one.
    bool split = false;
    // The hand's higher total, with one ace counted as 11 if there is one. It is handed to the
    // bubble as it stands and not worked out from `cards`, so a row has to keep the two in step.
    int bigger = 0;
    // The total with the aces counted as 1, or 0 for a hand without an ace. Two aces are 12 and 2,
    // an ace and a six are 17 and 7, and a ten and a six are 16 and 0.
    int smaller = 0;
};

// Fixture for a bubble looked at by itself or put on the table by hand. Most tests lay a hand,
// build the bubble for it and read its parts through the static helpers below, without the table
// deciding when to coach.
class GameTips : public ActionBarTable {
protected:
    // The order counts: the base fixture is set up first, then the folder order, and the bar opens
    // last.
    void SetUp() override
    {
        ActionBarTable::SetUp();
        // The language folder first, as the start-up orders it, so the captions
        // read as the user's string table has them.
        engine::FileUtils::getInstance()->setSearchResolutionsOrder({"en/", ""});
        // Opened after the search order is set, so a file looked up from here on is tried under
        // en/ first and then without a folder.
        openBar();
    }

    // Has to run before adviceFor. The bubble's factory receives just the totals, the seat and the
    // hand index, so the cards and the dealer's up card have to be on the table by then.
    void layHand(const TipsHand& hand)
    {
        // Cards in a hand are numbered from 1, as the dealer's single card below is too.
        int index = 1;
        for (const char* code : hand.cards)
            lay(kMySeat, kTipsHand, index++, code);
        // An empty string begins with its terminator, so "" lays no dealer card. The pointer
        // itself must not be null.
        if (*hand.dealer) lay(kTipsDealer, 0, 1, hand.dealer);
        // Written for false as well, so the flag always matches the row.
        data().splitFlags[kMySeat] = hand.split;
    }

    /// The advice bubble for the hand, not on the table.
    static engine::RefPtr<GameTipsLayer> adviceFor(const TipsHand& hand)
    {
        // The reference keeps the bubble alive while it has no parent node to hold it.
        return engine::RefPtr<GameTipsLayer>(
            GameTipsLayer::create(hand.bigger, hand.smaller, kMySeat, kTipsHand));
    }

    // Gives the words in the order of getLines, so one comparison of vectors checks their number,
    // order and text together.
    static std::vector<std::string> linesOf(const GameTipsLayer& tip)
    {
        std::vector<std::string> lines;
        for (const engine::Label* line : tip.getLines())
            lines.push_back(line->getString());
        return lines;
    }

    /// The caption written on a face.
    static const engine::Label* captionLabel(const engine::Scale9Sprite& face)
    {
        // A face may hold children of other types, so the first one that really is a label is
        // taken. Without one the result is null, and callers have to check it.
        for (engine::Node* child : face.getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
        }
        return nullptr;
    }

    // Gives the captions in the order of getCaptions, one entry per face.
    static std::vector<std::string> captionsOf(const GameTipsLayer& tip)
    {
        std::vector<std::string> captions;
        for (const engine::Scale9Sprite* face : tip.getCaptions()) {
            const engine::Label* label = captionLabel(*face);
            // A face without a label becomes "(none)", so the test fails with a readable
            // difference instead of reading through a null pointer.
            captions.push_back(label ? label->getString() : "(none)");
        }
        return captions;
    }

    // Compares the face's frame with the one the shared cache holds under the name. This tells
    // which picture a button shows, whatever size it is stretched to.
    static bool showsFrame(const engine::Scale9Sprite& face, const char* name)
    {
        return face.getSpriteFrame() == engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    }

    /// Where the words begin: right of the coach.
    static double wordsX(const GameTipsLayer& tip)
    {
        const engine::Sprite* coach = tip.getCoach();
        // The coach is drawn at half scale, so a quarter of its unscaled width is half of its
        // drawn width. Were the picture 80 wide, it would reach 20 to the right of its position,
        // and the words would start 3 further on, at 23.
        return coach->getPositionX() + coach->getContentSize().width / 4 + 3;
    }

    /// The right end of a line anchored at its left.
    static double lineEnd(const engine::Label& line)
    {
        // Holds only for an anchor of x = 0. With a centred anchor the position would be the
        // line's middle and half the width would be counted too much.
        return line.getPositionX() + line.getContentSize().width;
    }

    /// A bubble on the table, as the table engine shows one, entered.
    GameTipsLayer& show(GameTipsLayer* tip)
    {
        // The table holds the bubble from here on. The returned reference is meant for use while
        // the bubble is shown; after the fade, tests ask shownTip() instead.
        table().replaceTip(tip);
        // This frame is the first of the bubble's seven seconds, which the frame counts in the
        // closing test allow for.
        frame();
        EXPECT_EQ(shownTip(), tip);
        return *tip;
    }
};

// ---- The advice: one row per rule, in the rules' order ----------------------------------------

struct TipsAdviceCase {
    const char* name;
    TipsHand hand;
    // The expected kind, or kNoAdvice for a hand the rules say nothing about.
    Tip advice;
    /// 1, 2 or 3 for an advice decided on a hard 9, 10 or 11.
    int specifyType = 0;
};

class GameTipsAdvice : public GameTips, public testing::WithParamInterface<TipsAdviceCase> {};

// Checks the choice of rule alone; the words and the layout have tests of their own. Many hands
// fit more than one rule, such as two 8s, which are both a pair and a hard 16, so the rows also
// pin down which rule comes first.
TEST_P(GameTipsAdvice, FollowsTheFirstRuleTheHandMeets)
{
    const TipsAdviceCase& c = GetParam();
    layHand(c.hand);
    // Counted after the hand is laid and before the bubble is built, so a difference can only come
    // from building it.
    const std::size_t cardsOnTheTable = pokers().cards().size();
    const engine::RefPtr<GameTipsLayer> tip = adviceFor(c.hand);
    ASSERT_NE(tip.get(), nullptr);
    EXPECT_EQ(tip->getType(), c.advice);
    // Rows that leave the field out expect 0, so this also checks that totals other than a hard 9,
    // 10 or 11 leave it unset.
    EXPECT_EQ(tip->getSpecifyType(), c.specifyType);
    EXPECT_EQ(pokers().cards().size(), cardsOnTheTable) << "reading the cards put none on the table";
}

// Neighbouring rows sit on both sides of a limit. A hard 16 may hit or stand, a 17 stands, a 21
// still stands and a 25 gets nothing. An ace and a six (17 or 7) hit, while an ace and a seven (18
// or 8) stand. With a third card a soft 16 is advised like a hard one. King and queen count as a
// twenty to stand on and not as a pair to split. Split aces and split sixes both pass 12 as the
// higher total, yet get different advice.
INSTANTIATE_TEST_SUITE_P(
    Hands, GameTipsAdvice,
    testing::Values(
        // After a split, a pair is played like any hand.
        TipsAdviceCase{"split_twos", {{"12", "22"}, "36", true, 4, 0}, Tip::HitSmallTotal},
        TipsAdviceCase{"split_fives_against_a_six", {{"15", "25"}, "36", true, 10, 0}, Tip::HitSmallTotal},
        TipsAdviceCase{"split_aces", {{"11", "21"}, "36", true, 12, 2}, Tip::HitSmallTotal},
        TipsAdviceCase{"split_sixes", {{"16", "26"}, "3T", true, 12, 0}, Tip::HitOrStand},
        TipsAdviceCase{"split_eights", {{"18", "28"}, "3T", true, 16, 0}, Tip::HitOrStand},
        TipsAdviceCase{"split_nines", {{"19", "29"}, "3T", true, 18, 0}, Tip::Stand},
        TipsAdviceCase{"split_kings", {{"1K", "2K"}, "3T", true, 20, 0}, Tip::StandOnTwenty},
        // Pairs before a split; the pair of 5s is "split or hit" by the game's choice.
        TipsAdviceCase{"twos", {{"12", "22"}, "36", false, 4, 0}, Tip::SplitOrHit},
        TipsAdviceCase{"fives_against_a_six", {{"15", "25"}, "36", false, 10, 0}, Tip::SplitOrHit},
        TipsAdviceCase{"sevens", {{"17", "27"}, "3T", false, 14, 0}, Tip::SplitOrHit},
        TipsAdviceCase{"aces", {{"11", "21"}, "3T", false, 12, 2}, Tip::Split},
        TipsAdviceCase{"eights", {{"18", "28"}, "3T", false, 16, 0}, Tip::Split},
        TipsAdviceCase{"nines", {{"19", "29"}, "37", false, 18, 0}, Tip::SplitOrStand},
        TipsAdviceCase{"tens", {{"1T", "2T"}, "36", false, 20, 0}, Tip::StandOnTwenty},
        TipsAdviceCase{"king_and_queen", {{"1K", "2Q"}, "36", false, 20, 0}, Tip::StandOnTwenty},
        // Soft hands.
        TipsAdviceCase{"ace_and_two", {{"11", "22"}, "36", false, 13, 3}, Tip::SoftHit},
        TipsAdviceCase{"ace_and_six", {{"11", "26"}, "3T", false, 17, 7}, Tip::SoftHit},
        TipsAdviceCase{"ace_and_seven", {{"11", "27"}, "3T", false, 18, 8}, Tip::SoftStand},
        TipsAdviceCase{"ace_and_nine", {{"11", "29"}, "3T", false, 20, 10}, Tip::SoftStand},
        TipsAdviceCase{"three_card_soft_sixteen", {{"11", "22", "33"}, "3T", false, 16, 6}, Tip::HitOrStand},
        // Hard 9: double against a 3 to a 6 only.
        TipsAdviceCase{"three_card_nine", {{"12", "23", "34"}, "35", false, 9, 0}, Tip::HitSmallTotal, 1},
        TipsAdviceCase{"nine_against_a_three", {{"15", "24"}, "33", false, 9, 0}, Tip::Double, 1},
        TipsAdviceCase{"nine_against_a_six", {{"15", "24"}, "36", false, 9, 0}, Tip::Double, 1},
        TipsAdviceCase{"nine_against_a_two", {{"15", "24"}, "32", false, 9, 0}, Tip::Hit, 1},
        TipsAdviceCase{"nine_against_a_seven", {{"15", "24"}, "37", false, 9, 0}, Tip::Hit, 1},
        TipsAdviceCase{"nine_after_a_split", {{"15", "24"}, "35", true, 9, 0}, Tip::Hit, 1},
        TipsAdviceCase{"nine_without_a_dealer_card", {{"15", "24"}, "", false, 9, 0}, Tip::Hit, 1},
        // Hard 10: double against a 2 to a 9.
        TipsAdviceCase{"three_card_ten", {{"12", "23", "35"}, "36", false, 10, 0}, Tip::HitSmallTotal, 2},
        TipsAdviceCase{"ten_against_a_two", {{"16", "24"}, "32", false, 10, 0}, Tip::Double, 2},
        TipsAdviceCase{"ten_against_a_nine", {{"16", "24"}, "39", false, 10, 0}, Tip::Double, 2},
        TipsAdviceCase{"ten_against_a_ten", {{"16", "24"}, "3T", false, 10, 0}, Tip::Hit, 2},
        TipsAdviceCase{"ten_against_a_king", {{"16", "24"}, "3K", false, 10, 0}, Tip::Hit, 2},
        TipsAdviceCase{"ten_against_an_ace", {{"16", "24"}, "31", false, 10, 0}, Tip::Hit, 2},
        TipsAdviceCase{"ten_after_a_split", {{"16", "24"}, "35", true, 10, 0}, Tip::Hit, 2},
        // Hard 11: double against anything but an ace.
        TipsAdviceCase{"three_card_eleven", {{"12", "23", "36"}, "36", false, 11, 0}, Tip::HitSmallTotal, 3},
        TipsAdviceCase{"eleven_against_a_king", {{"16", "25"}, "3K", false, 11, 0}, Tip::Double, 3},
        TipsAdviceCase{"eleven_against_an_ace", {{"16", "25"}, "31", false, 11, 0}, Tip::Hit, 3},
        TipsAdviceCase{"eleven_after_a_split", {{"16", "25"}, "36", true, 11, 0}, Tip::Hit, 3},
        TipsAdviceCase{"eleven_without_a_dealer_card", {{"16", "25"}, "", false, 11, 0}, Tip::Hit, 3},
        // Hard totals.
        TipsAdviceCase{"hard_five", {{"12", "23"}, "3T", false, 5, 0}, Tip::HitSmallTotal},
        TipsAdviceCase{"three_card_eight", {{"12", "22", "34"}, "3T", false, 8, 0}, Tip::HitSmallTotal},
        TipsAdviceCase{"hard_twelve", {{"1T", "22"}, "36", false, 12, 0}, Tip::HitOrStand},
        TipsAdviceCase{"ten_and_six_against_a_two", {{"1T", "26"}, "32", false, 16, 0}, Tip::HitOrStand},
        TipsAdviceCase{"hard_seventeen", {{"1T", "27"}, "32", false, 17, 0}, Tip::Stand},
        TipsAdviceCase{"three_card_twenty_one", {{"1T", "25", "26"}, "32", false, 21, 0}, Tip::Stand},
        // Nothing to advise.
        TipsAdviceCase{"bust", {{"1T", "25", "2K"}, "32", false, 25, 0}, kNoAdvice},
        TipsAdviceCase{"no_cards", {{}, "", false, 0, 0}, kNoAdvice}),
    TipsCaseName{});

// ---- What an advice says ----------------------------------------------------------------------

struct TipsAdviceWordsCase {
    const char* name;
    TipsHand hand;
    // The expected lines from top to bottom, compared character by character.
    std::vector<std::string> lines;
    // The words on the button faces, in the order the bubble lists them.
    std::vector<std::string> captions;
};

class GameTipsAdviceWords : public GameTips, public testing::WithParamInterface<TipsAdviceWordsCase> {};

// Lays the hand and builds the bubble as the rule tests do, but compares what the player reads. A
// changed string table entry or a different line break shows up here.
TEST_P(GameTipsAdviceWords, NameTheHandAndTheDecisions)
{
    layHand(GetParam().hand);
    const engine::RefPtr<GameTipsLayer> tip = adviceFor(GetParam().hand);
    ASSERT_NE(tip.get(), nullptr);
    EXPECT_EQ(linesOf(*tip), GetParam().lines);
    EXPECT_EQ(captionsOf(*tip), GetParam().captions);
}

// The rows show which total the words quote. An ace and a six are advised to hit, so the bubble
// counts the ace as 1 and says 7; an ace and an eight are advised to stand, so it counts 11 and
// says 19. The space at the end of "which means you " belongs to the expected text. The busted
// hand still gives a bubble, with no lines and no captions.
INSTANTIATE_TEST_SUITE_P(
    Hands, GameTipsAdviceWords,
    testing::Values(
        TipsAdviceWordsCase{
            "ten_and_six_against_a_two",
            {{"1T", "26"}, "32", false, 16, 0},
            {"Your hand is 16 points.", "You could get another card", "or stop getting cards"},
            {"Hit", "Stand"}},
        TipsAdviceWordsCase{"five_and_four_against_a_seven",
                            {{"15", "24"}, "37", false, 9, 0},
                            {"Your hand is 9 points.", "You could get another card"},
                            {"Hit"}},
        TipsAdviceWordsCase{"five_and_four_against_a_five",
                            {{"15", "24"}, "35", false, 9, 0},
                            {"Your hand is 9 points.You could go for double",
                             "winnings by doubling down your bet",
                             "You receive exactly one more card after."},
                            {"Double"}},
        TipsAdviceWordsCase{"three_card_ten",
                            {{"12", "23", "35"}, "36", false, 10, 0},
                            {"Your hand is only 10 points.", "You can fairly safely get another card"},
                            {"Hit"}},
        TipsAdviceWordsCase{"hard_eighteen",
                            {{"1T", "28"}, "36", false, 18, 0},
                            {"Your hand is already 18 points.", "You may want to stop getting cards"},
                            {"Stand"}},
        TipsAdviceWordsCase{"eights",
                            {{"18", "28"}, "3T", false, 16, 0},
                            {"You have two 8s.You could increase your", "winnings by splitting them"},
                            {"Split"}},
        TipsAdviceWordsCase{"aces_are_ones",
                            {{"11", "21"}, "3T", false, 12, 2},
                            {"You have two 1s.You could increase your", "winnings by splitting them"},
                            {"Split"}},
        TipsAdviceWordsCase{"sixes",
                            {{"16", "26"}, "3T", false, 12, 0},
                            {"You have two 6s.", "You could split them 12", "or get another card"},
                            {"Split", "Hit"}},
        TipsAdviceWordsCase{"nines",
                            {{"19", "29"}, "37", false, 18, 0},
                            {"You have two 9s.", "You could split", "or stop getting cards"},
                            {"Split", "Stand"}},
        TipsAdviceWordsCase{"king_and_queen",
                            {{"1K", "2Q"}, "36", false, 20, 0},
                            {"J, Q, and K are all worth 10 which means you", "have 20 points.",
                             "You may want to stop getting cards"},
                            {"Stand"}},
        TipsAdviceWordsCase{"ace_and_six",
                            {{"11", "26"}, "3T", false, 17, 7},
                            {"An Ace can count 1 or 11 points. If you count it",
                             "as 1, your hand is 7 points which means you ", "could get another card"},
                            {"Hit"}},
        TipsAdviceWordsCase{"ace_and_eight",
                            {{"11", "28"}, "3T", false, 19, 9},
                            {"An Ace can count 1 or 11 points. If you count it",
                             "as 11, your hand is 19 points which means you ",
                             "may want to stop getting cards"},
                            {"Stand"}},
        TipsAdviceWordsCase{"bust_is_an_empty_bubble", {{"1T", "25", "2K"}, "32", false, 25, 0}, {}, {}}),
    TipsCaseName{});

// ---- What an event tip says -------------------------------------------------------------------

struct TipsEventWordsCase {
    const char* name;
    Tip type;
    // A number of chips handed to the bubble. The gift's words show it; the other rows' words do
    // not.
    long long amount;
    std::vector<std::string> lines;
};

class GameTipsEventWords : public GameTips, public testing::WithParamInterface<TipsEventWordsCase> {};

// An event bubble is built from its kind and an amount, so no hand is laid here. It explains
// something without offering a decision, hence no captions.
TEST_P(GameTipsEventWords, ExplainTheRuleWithoutCaptions)
{
    const engine::RefPtr<GameTipsLayer> tip(
        GameTipsLayer::createWithType(GetParam().type, GetParam().amount));
    ASSERT_NE(tip.get(), nullptr);
    EXPECT_EQ(tip->getType(), GetParam().type);
    EXPECT_EQ(linesOf(*tip), GetParam().lines);
    EXPECT_TRUE(tip->getCaptions().empty());
}

// The gift row shows the amount grouped in thousands: 1234567 is written as 1,234,567. The
// introduction_over row passes 300 although its lines hold no amount, which shows that the number
// does not leak into the words.
INSTANTIATE_TEST_SUITE_P(
    Events, GameTipsEventWords,
    testing::Values(
        TipsEventWordsCase{"insurance",
                           Tip::Insurance,
                           0,
                           {"The dealer has an Ace. Pay half of your bet",
                            "to guess if the dealer has Blackjack and win",
                            "with a 2:1 payout! This is called insurance."}},
        TipsEventWordsCase{"bust",
                           Tip::Bust,
                           0,
                           {"You've busted your hand (i.e. exceeded 21).",
                            "Sometimes trying to let the dealer's hand bust",
                            "can be a winning strategy too!"}},
        TipsEventWordsCase{
            "push", Tip::Push, 0, {"You and dealer have the same point.", "This is called a \"push\""}},
        TipsEventWordsCase{
            "introduction_over",
            Tip::IntroductionOver,
            300,
            {"Congratulations on finishing 15 hands.", "Looks like you've got the hang of it! Have fun!"}},
        TipsEventWordsCase{"introduction_gift",
                           Tip::IntroductionGift,
                           1234567,
                           {"Congratulations on finishing 15 hands.",
                            "These first 15 hands are on the house!", "You receive 1,234,567 chips."}}),
    TipsCaseName{});

// The two factories differ here. create gives a bubble even when there is nothing to advise, while
// createWithType answers null for a kind it has no event words for, so its callers have to expect
// null. The casts try numbers that stand for no event.
TEST_F(GameTips, AnAdviceKindIsNoEvent)
{
    EXPECT_EQ(GameTipsLayer::createWithType(Tip::Hit, 0), nullptr);
    EXPECT_EQ(GameTipsLayer::createWithType(static_cast<Tip>(16), 0), nullptr);
    EXPECT_EQ(GameTipsLayer::createWithType(static_cast<Tip>(-1), 0), nullptr);
}

// ---- Layout (a screen bonus of 80 x 0: W = 512) -----------------------------------------------

TEST_F(GameTips, AnAdviceOfThreeLinesPutsACaptionAfterTheFirstAndTheLastLine)
{
    // A hard 16 against a 2 may hit or stand, which gives three lines and two captions.
    const TipsHand hand{{"1T", "26"}, "32", false, 16, 0};
    layHand(hand);
    const engine::RefPtr<GameTipsLayer> tip = adviceFor(hand);
    ASSERT_NE(tip.get(), nullptr);

    ASSERT_NE(tip->getFrame(), nullptr);
    EXPECT_EQ(tip->getFrame()->getPreferredSize(), (engine::Size{440, 55}));
    // The middle of the 512 wide screen is 256. The height is 220 plus half the bonus height,
    // which is 0 here.
    EXPECT_EQ(tip->getFrame()->getPosition(), (engine::Point{256, 220}));
    ASSERT_NE(tip->getCoach(), nullptr);
    EXPECT_EQ(tip->getCoach()->getPosition(), (engine::Point{75, 225}));
    EXPECT_EQ(tip->getCoach()->getScale(), 0.5);
    EXPECT_TRUE(tip->getCoach()->isFlipX()) << "the coach faces the words";

    ASSERT_EQ(tip->getLines().size(), 3u);
    // The lines are 15 apart around the frame's height of 220: one above it, one on it and one
    // below.
    const double heights[] = {235, 220, 205};
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Label& line = *tip->getLines()[i];
        // The three lines share one left edge, so the words form a column beside the coach.
        EXPECT_EQ(line.getPosition(), (engine::Point{wordsX(*tip), heights[i]})) << i;
        EXPECT_EQ(line.getAnchorPoint(), (engine::Point{0, 0.5}));
        EXPECT_EQ(line.getFontName(), "Sans:Bold");
        EXPECT_EQ(line.getFontSize(), 14);
        EXPECT_EQ(line.getColor(), engine::colors::black);
    }

    // The size is asserted before the faces are taken by index, because a missing one would
    // otherwise be read past the end.
    ASSERT_EQ(tip->getCaptions().size(), 2u);
    const engine::Scale9Sprite& hit = *tip->getCaptions()[0];
    const engine::Scale9Sprite& stand = *tip->getCaptions()[1];
    EXPECT_TRUE(showsFrame(hit, "btn_ui_submit.png"));
    EXPECT_TRUE(showsFrame(stand, "btn_ui_clean.png"));
    // The button stands 5 to the right of its line's end and at that line's height. Its x follows
    // the measured width of the text, so it moves with the words or the font.
    EXPECT_EQ(hit.getPosition(), (engine::Point{lineEnd(*tip->getLines()[0]) + 5, 235}));
    // Stand belongs to the third line, "or stop getting cards", so the middle line carries no
    // button.
    EXPECT_EQ(stand.getPosition(), (engine::Point{lineEnd(*tip->getLines()[2]) + 5, 205}));
    for (const engine::Scale9Sprite* face : tip->getCaptions()) {
        EXPECT_EQ(face->getPreferredSize(), (engine::Size{55, 14}));
        EXPECT_EQ(face->getAnchorPoint(), (engine::Point{0, 0.5}));
        ASSERT_NE(captionLabel(*face), nullptr);
        EXPECT_EQ(captionLabel(*face)->getFontSize(), 13) << "two captions share the room";
        // Half of the 55 by 14 face, so the caption sits in its centre.
        EXPECT_EQ(captionLabel(*face)->getPosition(), (engine::Point{27.5, 7}));
    }
}

struct TwoLineTipsAdviceCase {
    const char* name;
    TipsHand hand;
    // Name of the sprite frame expected behind the single caption.
    const char* face;
};

class GameTipsTwoLineAdvice : public GameTips, public testing::WithParamInterface<TwoLineTipsAdviceCase> {};

// Two lines sit 20 apart, at 230 and 210, still evenly around the frame's height of 220. The wider
// step makes room for a face of 17.5 instead of 14, and for a caption in size 15 instead of 13.
TEST_P(GameTipsTwoLineAdvice, SpacesItsLinesWiderUnderATallerCaption)
{
    layHand(GetParam().hand);
    const engine::RefPtr<GameTipsLayer> tip = adviceFor(GetParam().hand);
    ASSERT_NE(tip.get(), nullptr);
    ASSERT_EQ(tip->getLines().size(), 2u);
    EXPECT_EQ(tip->getLines()[0]->getPosition(), (engine::Point{wordsX(*tip), 230}));
    EXPECT_EQ(tip->getLines()[1]->getPosition(), (engine::Point{wordsX(*tip), 210}));
    for (const engine::Label* line : tip->getLines())
        EXPECT_EQ(line->getFontSize(), 14);
    ASSERT_EQ(tip->getCaptions().size(), 1u);
    const engine::Scale9Sprite& face = *tip->getCaptions()[0];
    EXPECT_TRUE(showsFrame(face, GetParam().face));
    EXPECT_EQ(face.getPreferredSize(), (engine::Size{55, 17.5}));
    // With two lines the single button follows the first one, which states the hand's total or
    // names the pair.
    EXPECT_EQ(face.getPosition(), (engine::Point{lineEnd(*tip->getLines()[0]) + 5, 230}));
    ASSERT_NE(captionLabel(face), nullptr);
    EXPECT_EQ(captionLabel(face)->getFontSize(), 15);
}

// One hand for each of three decisions. Nine against a seven misses the doubling range of 3 to 6
// and just hits, a hard 18 stands, and two 8s split. Each decision has a face of its own.
INSTANTIATE_TEST_SUITE_P(
    Hands, GameTipsTwoLineAdvice,
    testing::Values(TwoLineTipsAdviceCase{"hit", {{"15", "24"}, "37", false, 9, 0}, "btn_ui_submit.png"},
                    TwoLineTipsAdviceCase{"stand", {{"1T", "28"}, "36", false, 18, 0}, "btn_ui_clean.png"},
                    TwoLineTipsAdviceCase{"split", {{"18", "28"}, "3T", false, 16, 0}, "btn_ui_other.png"}),
    TipsCaseName{});

// Nine against a five is inside the doubling range, so the bubble has the one caption Double.
TEST_F(GameTips, TheDoubleCaptionIsOnTheOtherButtonsFace)
{
    const TipsHand hand{{"15", "24"}, "35", false, 9, 0};
    layHand(hand);
    const engine::RefPtr<GameTipsLayer> tip = adviceFor(hand);
    ASSERT_EQ(tip->getCaptions().size(), 1u);
    EXPECT_TRUE(showsFrame(*tip->getCaptions()[0], "btn_ui_other.png"));
    // There is one caption, yet the face has the lower height of 14, because this advice has three
    // lines. The face's height goes with the number of lines and not with the number of captions.
    EXPECT_EQ(tip->getCaptions()[0]->getPreferredSize(), (engine::Size{55, 14}));
}

// Compared with an advice, the frame is 390 wide instead of 440 and 2.5 lower, and the coach
// stands 15 further right. The lines keep the heights they have in an advice: 230 and 210 for two,
// 205 for the last of three.
TEST_F(GameTips, AnEventBubbleIsNarrowerAndLower)
{
    const engine::RefPtr<GameTipsLayer> push(GameTipsLayer::createWithType(Tip::Push, 0));
    ASSERT_NE(push.get(), nullptr);
    ASSERT_NE(push->getFrame(), nullptr);
    EXPECT_EQ(push->getFrame()->getPreferredSize(), (engine::Size{390, 55}));
    EXPECT_EQ(push->getFrame()->getPosition(), (engine::Point{256, 217.5}));
    ASSERT_NE(push->getCoach(), nullptr);
    EXPECT_EQ(push->getCoach()->getPosition(), (engine::Point{90, 225}));
    ASSERT_EQ(push->getLines().size(), 2u);
    EXPECT_EQ(push->getLines()[0]->getPosition(), (engine::Point{wordsX(*push), 230}));
    EXPECT_EQ(push->getLines()[1]->getPosition(), (engine::Point{wordsX(*push), 210}));
    for (const engine::Label* line : push->getLines())
        EXPECT_EQ(line->getFontSize(), 15) << "two lines of an event are larger";

    // The insurance words take three lines, so the font goes back to 14, the size of an advice.
    const engine::RefPtr<GameTipsLayer> insurance(GameTipsLayer::createWithType(Tip::Insurance, 0));
    ASSERT_EQ(insurance->getLines().size(), 3u);
    EXPECT_EQ(insurance->getLines()[2]->getPosition(), (engine::Point{wordsX(*insurance), 205}));
    for (const engine::Label* line : insurance->getLines())
        EXPECT_EQ(line->getFontSize(), 14);
}

TEST_F(GameTips, AnEmptyAdviceKeepsItsFrameAndCoach)
{
    // 10 + 5 + 10 is 25, a busted hand, for which no rule gives advice.
    const TipsHand hand{{"1T", "25", "2K"}, "32", false, 25, 0};
    layHand(hand);
    const engine::RefPtr<GameTipsLayer> tip = adviceFor(hand);
    ASSERT_NE(tip.get(), nullptr);
    EXPECT_NE(tip->getFrame(), nullptr);
    EXPECT_NE(tip->getCoach(), nullptr);
    EXPECT_TRUE(tip->getLines().empty());
    EXPECT_TRUE(tip->getCaptions().empty());
}

// ---- Closing ----------------------------------------------------------------------------------

TEST_F(GameTips, ClosesSevenSecondsAfterItEntersAndFadesInHalfASecond)
{
    // The frame it entered in counts: its 420th frame ends 7.0 s.
    GameTipsLayer& tip = show(GameTipsLayer::createWithType(Tip::Insurance, 0));
    // show() has already run one frame, so this makes 419 of the 420, one short of seven seconds
    // at 60 frames a second.
    frames(418);
    EXPECT_FALSE(tip.isClosing());
    EXPECT_EQ(tip.getOpacity(), 255);
    // The 420th frame completes the seven seconds and starts the fade.
    frames(1);
    EXPECT_TRUE(tip.isClosing());
    // 15 frames are a quarter of a second, half of the fade. Half of 255 is 127.5, which rounds to
    // 128.
    frames(15);
    // Asserted before the reference is read again, since a bubble that left too early could no
    // longer be looked at.
    ASSERT_EQ(shownTip(), &tip);
    EXPECT_EQ(tip.getOpacity(), 128) << "half way";
    EXPECT_EQ(tip.getLines().front()->getDisplayedOpacity(), 128) << "the words fade with it";
    // With these 15 frames the fade has had its 30, and the bubble is gone from the table.
    frames(15);
    EXPECT_EQ(shownTip(), nullptr);
}

struct TipsDecisionTapCase {
    const char* name;
    // The label by which decisionPoint finds where to tap. It may hold a space, as "no insurance"
    // does, which a test name may not.
    const char* button;
    // The state the bar is put in so that the button is there to be tapped.
    int menu;
};

class GameTipsDecisionTap : public GameTips, public testing::WithParamInterface<TipsDecisionTapCase> {};

// Taps a real button on the bar instead of calling close(), so the whole way from the tap to the
// bubble is covered.
TEST_P(GameTipsDecisionTap, StartsTheFadeAtOnce)
{
    // A pair of nines, so that the split button can be tapped along with the others. The bubble
    // below is given the matching total of 18.
    lay(kMySeat, kTipsHand, 1, "19");
    lay(kMySeat, kTipsHand, 2, "29");
    setMoney(100000, 1000);
    bar().menuSetting(GetParam().menu);
    GameTipsLayer& tip = show(GameTipsLayer::create(18, 0, kMySeat, kTipsHand));
    // One second is far from the seven after which the bubble closes by itself, so the closing
    // seen below comes from the tap.
    advance(1);
    tap(decisionPoint(GetParam().button));
    EXPECT_TRUE(tip.isClosing());
    // Together with the next step this brackets the half second: still shown after 0.49 s and gone
    // at 0.5 s.
    advance(0.49);
    EXPECT_EQ(shownTip(), &tip);
    advance(0.01);
    EXPECT_EQ(shownTip(), nullptr);
}

// Five of the decisions are on the menu of the user's turn. Taking and declining insurance are on
// a menu of their own, so those rows set another state.
INSTANTIATE_TEST_SUITE_P(
    Buttons, GameTipsDecisionTap,
    testing::Values(TipsDecisionTapCase{"hit", "hit", UILayer::kMenuMyTurn},
                    TipsDecisionTapCase{"stand", "stand", UILayer::kMenuMyTurn},
                    TipsDecisionTapCase{"double", "double", UILayer::kMenuMyTurn},
                    TipsDecisionTapCase{"split", "split", UILayer::kMenuMyTurn},
                    TipsDecisionTapCase{"surrender", "surrender", UILayer::kMenuMyTurn},
                    TipsDecisionTapCase{"insurance", "insurance", UILayer::kMenuInsurance},
                    TipsDecisionTapCase{"no_insurance", "no insurance", UILayer::kMenuInsurance}),
    TipsCaseName{});

// The fade runs from the first close: 0.3 s and 0.2 s make up its half second. Had the notice
// started it afresh, the bubble would still be shown at the end and last until 0.8 s.
TEST_F(GameTips, ASecondCloseDoesNotRestartTheFade)
{
    GameTipsLayer& tip = show(GameTipsLayer::createWithType(Tip::Push, 0));
    tip.close();
    advance(0.3);
    // The second close comes by notice, the other way in, so both ways have to respect a fade that
    // is already running.
    postNotice(notification_names::NotifyCloseTipsLayer);
    advance(0.2);
    EXPECT_EQ(shownTip(), nullptr);
}

TEST_F(GameTips, LeavesNoObserverBehind)
{
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // Compared with a count taken beforehand and not with 0, so observers that others have
    // registered do not matter.
    const std::size_t before = centre->observerCount(notification_names::NotifyCloseTipsLayer);
    {
        // Never put on the table: the bubble observes from its creation on, not from entering. The
        // inner block drops the reference at its closing brace.
        const engine::RefPtr<GameTipsLayer> tip(GameTipsLayer::createWithType(Tip::Push, 0));
        EXPECT_EQ(centre->observerCount(notification_names::NotifyCloseTipsLayer), before + 1);
    }
    // One more frame runs before the count is read, so a release put off to the end of a frame has
    // also happened.
    frame();
    EXPECT_EQ(centre->observerCount(notification_names::NotifyCloseTipsLayer), before);
}

// ---- When the table coaches -------------------------------------------------------------------

class GameTipsCoaching : public ActionBarTable {
protected:
    /// The user in seat 1 with `roundsPlayed` hands behind them, betting this round.
    void seatBeginner(int roundsPlayed)
    {
        // Set before the bar opens and the bet is made. The bet adds this round to the count, so
        // 14 given here become 15 at the table.
        profile().setTotalRound(roundsPlayed);
        openBar();
        seatMe();
        betThisRound();
    }

    /// Deals the dealer's up card and the user's two cards: a hard 16 against a 2.
    void dealSixteen()
    {
        // The messages come in dealing order, since each of the user's carries the hand so far:
        // first the ten alone with a total of 10, then the ten and the six with 16.
        play({{85, R"(["32",["32"],[2,0],0,300])"},
              {84, R"(["1T",["1T"],[10,0],1,0,299])"},
              {84, R"(["26",["1T","26"],[16,0],1,0,298])"}});
        // The cards turn over and their plate shows the totals.
        advance(1);
    }

    /// A result of the user's hand, and time for its bubble to show.
    void playResult(const char* text)
    {
        // Unlike dealSixteen, this needs no cards; the result's text alone tells the table how the
        // hand ended.
        play({{95, text}});
        advance(1);
    }
};

TEST_F(GameTipsCoaching, TheUsersTurnIsAdvisedOnTheHandInPlay)
{
    seatBeginner(3);
    dealSixteen();
    // Removes a bubble that may have come up while the cards were dealt, so the one found below
    // has to come from the start of the turn.
    table().removeChildByTag(GameTipsLayer::kTipTag);
    play({{82, "1 0 15"}});
    ASSERT_NE(shownTip(), nullptr);
    EXPECT_EQ(shownTip()->getType(), Tip::HitOrStand);
    EXPECT_EQ(shownTip()->getLines().front()->getString(), "Your hand is 16 points.");
}

// The bet makes this the 17th round, past the beginner's rounds. Both moments for advice are
// tried: the start of the turn and the card drawn afterwards.
TEST_F(GameTipsCoaching, AProfileOfSixteenRoundsNeverSeesAdvice)
{
    seatBeginner(16);
    dealSixteen();
    play({{82, "1 0 15"}});
    EXPECT_EQ(shownTip(), nullptr);
    // The drawn three turns the 16 into 19, a hand that a beginner would be advised to stand on.
    play({{84, R"(["33",["1T","26","33"],[19,0],1,0,297])"}});
    advance(1);
    EXPECT_EQ(shownTip(), nullptr) << "nor after a hit";
}

// The upper edge of the beginner's rounds: 14 played and this one make 15, and advice is still
// given.
TEST_F(GameTipsCoaching, TheLastBeginnerRoundIsStillAdvised)
{
    seatBeginner(14);
    EXPECT_EQ(table().getTotalRound(), 15) << "this round's stake counts";
    dealSixteen();
    play({{82, "1 0 15"}});
    EXPECT_NE(shownTip(), nullptr);
}

TEST_F(GameTipsCoaching, ANewDevicesThirdBustShowsNoBubble)
{
    // The device keeps count of the bust bubbles it has shown. It is set to 0 here because a
    // stored value would change how many are still to come.
    engine::UserDefault::getInstance()->setIntegerForKey("HaveShowBustTips", 0);
    seatBeginner(3);
    std::vector<bool> shown;
    for (int bust = 0; bust < 3; ++bust) {
        // Takes away the bubble of the pass before, which would otherwise be mistaken for a new
        // one.
        table().removeChildByTag(GameTipsLayer::kTipTag);
        playResult("1 0 bust 0 249000");
        // The null check comes first, so the kind is read only when there is a bubble.
        shown.push_back(shownTip() != nullptr && shownTip()->getType() == Tip::Bust);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
    // The count stays at 2, the number of bubbles shown: the third bust neither shows one nor adds
    // to it.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("HaveShowBustTips", 0), 2);
}

// ---- Every kind at the screen sizes the library meets -----------------------------------------

struct TipsScreenCase {
    const char* name;
    int width;
    int height;
};

// Built on the plain game fixture and not on the table, because each row starts the library at its
// own screen size and the bubbles need no table to be built.
class GameTipsScreens : public testing_support::GameFixture,
                        public testing::WithParamInterface<TipsScreenCase> {};

TEST_P(GameTipsScreens, EveryKindBuildsAcrossTheTopWithoutAMissingResource)
{
    // Comes before anything that reads the screen: the visible width and the bonus height below
    // depend on the size given here.
    startLibrary(GetParam().width, GetParam().height);
    frame();
    auto* frames = engine::SpriteFrameCache::getInstance();
    // No table is opened to load the sprite sheets, so the test loads both itself. It stops if one
    // fails, as the bubbles would then lack their pictures.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("common/common.plist"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("game/game.plist"));
    const double middle = engine::Director::getInstance()->getVisibleSize().width / 2;
    const double bh = LayoutUtility::nScreen_Bonus_Height;

    // Without cards on a table the totals alone decide: hit, hit or stand, stand, nothing.
    std::vector<std::pair<engine::RefPtr<GameTipsLayer>, double>> tips;
    // The second value of each pair is the frame's height before half the bonus height is added:
    // 220 for an advice and 217.5 for an event.
    for (int bigger : {6, 9, 14, 19, 30})
        tips.emplace_back(GameTipsLayer::create(bigger, 0, 0, 0), 220);
    for (Tip event : {Tip::Insurance, Tip::Bust, Tip::Push, Tip::IntroductionOver, Tip::IntroductionGift})
        tips.emplace_back(GameTipsLayer::createWithType(event, 500), 217.5);
    for (const auto& [tip, height] : tips) {
        ASSERT_NE(tip.get(), nullptr);
        // The bubbles are added to the scene together and stay there, so the frame after the loop
        // runs with all ten of them.
        engine::Director::getInstance()->getRunningScene()->addChild(tip.get());
        ASSERT_NE(tip->getFrame(), nullptr);
        ASSERT_NE(tip->getCoach(), nullptr);
        // The general form of the layout tests' numbers: with a visible width of 512 and no bonus
        // height, an advice comes out at 256, 220.
        EXPECT_EQ(tip->getFrame()->getPosition(), (engine::Point{middle, bh / 2 + height}));
    }
    frame();
    // Read after a frame has run, so complaints from drawing count as well as those from building.
    // The list itself is printed when it is not empty.
    EXPECT_TRUE(diagnostics().empty()) << testing::PrintToString(diagnostics());
}

// The sizes differ in shape as well as in scale, from 4:3 to 16:9, so a position that suits one
// shape alone is noticed.
INSTANTIATE_TEST_SUITE_P(Screens, GameTipsScreens,
                         testing::Values(TipsScreenCase{"1024x768", 1024, 768},
                                         TipsScreenCase{"1280x720", 1280, 720},
                                         TipsScreenCase{"480x320", 480, 320},
                                         TipsScreenCase{"800x480", 800, 480}),
                         TipsCaseName{});

} // namespace
