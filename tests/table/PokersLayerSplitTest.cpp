// Splitting a seat's two cards into two hands: the new places, the glide,
// the drawing order and the trail.
#include "CardTableFixture.h"

#include "data/GameData.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using card_testing::CardTable;
using card_testing::near;

// Tests start with the cards at rest but not yet split: they lie at the unsplit places (350, 165)
// and (364, 165) until splitPokersByPos moves them.
class CardSplit : public CardTable {
protected:
    /// Seat 0 holds two cards and one more seat has a card; the engine has
    /// set seat 0's split flag, as it does before the cards split.
    void SetUp() override
    {
        CardTable::SetUp();
        LayoutUtility::nScreen_Bonus_Width = 40;
        LayoutUtility::nScreen_Bonus_Height = 22;
        openTable();
        pokers().dellingCard("18", 0, 0, 1, 8, 0);
        pokers().dellingCard("28", 0, 0, 2, 16, 0);
        pokers().dellingCard("3T", 1, 0, 1, 10, 0);
        // The cards must land before the flag goes up, so that the glide starts from the unsplit
        // places.
        advance(1);
        first = cardAt(0, 0, 1);
        second = cardAt(0, 0, 2);
        ASSERT_TRUE(first && second);
        data().splitFlags[0] = true;
    }

    /// The trail sprites on the layer (everything but the card batch).
    std::vector<engine::Sprite*> trails()
    {
        // The dynamic_cast leaves out the batch node that holds the cards, because it is not a
        // Sprite.
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : pokers().getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite) found.push_back(sprite);
        }
        return found;
    }

    PokerCard* first = nullptr;
    PokerCard* second = nullptr;
};

// Hand and index change at once, before the glide has run. Both cards become the first of their
// hand, so the old second place is free for the next card.
TEST_F(CardSplit, TheFirstCardStartsHandOneAndTheSecondHandZero)
{
    pokers().splitPokersByPos(0);
    EXPECT_EQ(first->getCardSet(), 1);
    EXPECT_EQ(first->getCardIndex(), 1);
    EXPECT_EQ(second->getCardSet(), 0);
    EXPECT_EQ(second->getCardIndex(), 1);
    EXPECT_EQ(cardAt(0, 0, 2), nullptr);
}

TEST_F(CardSplit, BothGlideToTheSplitPlacesInSixTenthsOfASecond)
{
    pokers().splitPokersByPos(0);
    advance(0.59);
    // The second card travels just one point, from (364, 165) to (364, 166), so this check relies
    // on near being stricter than the sliver left at 0.59 s.
    EXPECT_FALSE(near(second->getPosition(), onTable(364, 166)));
    advance(0.01);
    EXPECT_TRUE(near(second->getPosition(), onTable(364, 166)));
    EXPECT_TRUE(near(first->getPosition(), onTable(306, 173.2)));
    // Dealing after the split uses the new base: 364 + 14 = 378.
    pokers().dellingCard("2K", 0, 0, 2, 18, 0);
    advance(0.15);
    EXPECT_TRUE(near(cardAt(0, 0, 2)->getPosition(), onTable(378, 166)))
        << "hand 0 goes on from the split place";
}

TEST_F(CardSplit, TheSplitCardsDrawUnderEveryOtherCard)
{
    pokers().splitPokersByPos(0);
    // Even a new card in the same hand as a split card must lie above both of them.
    pokers().dellingCard("2K", 0, 1, 2, 18, 0);
    const std::vector<PokerCard*> order = pokers().cards();
    ASSERT_EQ(order.size(), 4u);
    // Compared as a set, since the order between the two split cards does not matter here.
    const std::set<PokerCard*> bottomTwo{order[0], order[1]};
    EXPECT_EQ(bottomTwo, (std::set<PokerCard*>{first, second}));
}

TEST_F(CardSplit, EachCardDropsSixFadingBacksATenthOfASecondApart)
{
    pokers().splitPokersByPos(0);
    std::set<engine::Sprite*> seen;
    // Held, so a new trail can never take the address of a removed one.
    std::vector<engine::RefPtr<engine::Sprite>> held;
    std::vector<double> dropTimes;
    // Stepping a single frame at a time catches each trail in the frame it appears, before its
    // opacity fades and before the card moves on.
    for (int frame = 1; frame <= 60; ++frame) {
        frames(1);
        for (engine::Sprite* trail : trails()) {
            // A trail lives for several frames, so only its first sighting is checked and timed.
            if (!seen.insert(trail).second) continue;
            held.emplace_back(trail);
            dropTimes.push_back(frame / 60.0);
            EXPECT_EQ(trail->displayFrameName(), PokerCard::kBackFrame);
            EXPECT_EQ(trail->getOpacity(), 150);
            EXPECT_DOUBLE_EQ(trail->getScaleX(), 0.85);
            // The last child stands for the card batch, so each trail needs a strictly lower
            // order.
            EXPECT_LT(trail->getZOrder(), pokers().getChildren().back()->getZOrder()) << "below the cards";
            const bool onACard = near(trail->getPosition(), first->getPosition()) ||
                                 near(trail->getPosition(), second->getPosition());
            EXPECT_TRUE(onACard) << "where a card is when it drops";
        }
    }
    ASSERT_EQ(dropTimes.size(), 12u);
    // The drops come in pairs, one for each card: i = 0 and 1 give 0.1 s, i = 10 and 11 give 0.6
    // s, the end of the glide.
    for (std::size_t i = 0; i < dropTimes.size(); ++i)
        EXPECT_NEAR(dropTimes[i], 0.1 * (i / 2 + 1), 1e-9);
}

TEST_F(CardSplit, ATrailFadesOutInAFifthOfASecondAndGoes)
{
    pokers().splitPokersByPos(0);
    advance(0.1);
    ASSERT_EQ(trails().size(), 2u);
    engine::Sprite* trail = trails().front();
    advance(0.1);
    EXPECT_GT(trail->getOpacity(), 0);
    EXPECT_LT(trail->getOpacity(), 150);
    advance(0.1);
    // The trail may be gone by now, so its pointer is only compared, not read.
    std::vector<engine::Sprite*> left = trails();
    EXPECT_EQ(std::count(left.begin(), left.end(), trail), 0);
    // Now 0.8 s after the split: the last pair drops at 0.6 s and needs 0.2 s to fade.
    advance(0.5);
    EXPECT_TRUE(trails().empty());
}

TEST_F(CardSplit, ASeatSplitsOnceAndOnlyPlayerSeatsSplit)
{
    pokers().splitPokersByPos(0);
    // After the first split the second card is card 1 of hand 0, exactly what a split moves to
    // hand 1, so the repeat has to be refused.
    pokers().splitPokersByPos(0);
    EXPECT_EQ(first->getCardSet(), 1);
    EXPECT_EQ(second->getCardSet(), 0) << "not moved on to hand 1 by a second split";
    // The dealer and two seats outside the table: nothing may change or be added.
    for (int seat : {3, -1, 4})
        pokers().splitPokersByPos(seat);
    EXPECT_EQ(cardAt(1, 0, 1)->getCardSet(), 0);
    EXPECT_EQ(pokers().cards().size(), 3u);
}

} // namespace
