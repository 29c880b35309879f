// The shuffle of a new shoe on the frame clock: the deck, the cuts, the send
// to the shoe and the one reply.
#include "CardTableFixture.h"

#include "engine/director/Director.h"
#include "engine/services/Random48.h"
#include "table/SquardCardLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

using card_testing::CardTable;
using card_testing::near;

constexpr const char* kShuffleShown = "ST_HD deal_ok";

class ShuffleOfANewShoe : public CardTable {
protected:
    void SetUp() override
    {
        CardTable::SetUp();
        // The two values shift the expected places below: the shoe lies 40 further right, and
        // heights start from 11, half of 22. They are set before the table opens, so layers that
        // read them while being built already find them.
        LayoutUtility::nScreen_Bonus_Width = 40;
        LayoutUtility::nScreen_Bonus_Height = 22;
        openTable();
    }

    /// The table's shuffle layer (added when the table does not make one).
    SquardCardLayer& shuffle()
    {
        // A layer added here becomes a child of the table, so the next call finds it again. The
        // helpers below can therefore call this freely and still speak of the same deck.
        for (engine::Node* child : table().getChildren()) {
            if (auto* layer = dynamic_cast<SquardCardLayer*>(child)) return *layer;
        }
        SquardCardLayer* layer = SquardCardLayer::create();
        table().addChild(layer);
        return *layer;
    }

    /// Every deck card lies at its place for its z-order, and the z-orders are
    /// the places 0 to 75, each once.
    void expectStackedByZOrder()
    {
        const auto& deck = shuffle().deck();
        // A failed ASSERT leaves this helper only; the test that called it goes on with its next
        // line.
        ASSERT_EQ(deck.size(), 76u);
        for (std::size_t i = 0; i < deck.size(); ++i) {
            EXPECT_EQ(deck[i]->getZOrder(), static_cast<int>(i));
            EXPECT_TRUE(near(deck[i]->getPosition(), shuffle().deckPoint(static_cast<int>(i))))
                << "card " << i;
        }
    }

    /// The cards' identities, bottom first.
    std::vector<engine::Sprite*> order()
    {
        // Plain pointers are enough to tell the cards apart, but they hold no reference. They are
        // good for comparing for as long as the deck keeps the same cards.
        std::vector<engine::Sprite*> cards;
        for (const auto& card : shuffle().deck())
            cards.push_back(card.get());
        return cards;
    }

    /// Whether `after` is `before` with one block of 10 to 24 cards, starting
    /// within the lowest 25, lifted out and laid on top.
    static bool isOneCut(const std::vector<engine::Sprite*>& before,
                         const std::vector<engine::Sprite*>& after)
    {
        // Tries all 25 x 15 = 375 cuts. With start 5 and length 10, for example, the result is
        // cards 0 to 4, then 15 to 75, then 5 to 14. The block ends at card 48 at the latest, so
        // `before` must hold at least 48 cards. In a full deck of 76 some cards always lie above
        // the block, so a deck that was not cut gives false.
        for (std::size_t start = 0; start <= 24; ++start) {
            for (std::size_t length = 10; length <= 24; ++length) {
                std::vector<engine::Sprite*> cut(before.begin(), before.begin() + static_cast<long>(start));
                cut.insert(cut.end(), before.begin() + static_cast<long>(start + length), before.end());
                cut.insert(cut.end(), before.begin() + static_cast<long>(start),
                           before.begin() + static_cast<long>(start + length));
                if (cut == after) return true;
            }
        }
        return false;
    }

    /// Runs frames until "ST_HD deal_ok" has gone out (at most 10 s); the
    /// time it took, or -1.
    double secondsUntilShown()
    {
        for (int frame = 1; frame <= 600; ++frame) {
            frames(1);
            // The count covers the whole test, so a reply sent before the call would end the loop
            // on its first frame. The time is right only when this is called straight after the
            // start.
            if (timesSent(kShuffleShown) > 0) return frame / 60.0;
        }
        return -1;
    }
};

TEST_F(ShuffleOfANewShoe, TheDeckBuildsTwoCardsAHundredthOfASecondWithTheSoundAtTheTenth)
{
    SquardCardLayer& layer = shuffle();
    layer.startSendCard();
    EXPECT_TRUE(layer.deck().empty());
    // Two frames are 0.033 s, long enough for three ticks of two cards. The third frame reaches
    // 0.05 s and the fifth tick, which brings the tenth card and the sound.
    frames(2);
    EXPECT_EQ(layer.deck().size(), 6u) << "ticks at 0.01, 0.02 and 0.03 s";
    EXPECT_EQ(timesHeard("washCard.mp3"), 0);
    frames(1);
    EXPECT_EQ(layer.deck().size(), 10u);
    EXPECT_EQ(timesHeard("washCard.mp3"), 1);
    // 23 frames in all, or 0.383 s; the deck needs 38 ticks of two cards, which is 0.38 s.
    frames(20);
    ASSERT_EQ(layer.deck().size(), 76u) << "by 0.38 s";
    const double middle = engine::Director::getInstance()->getVisibleSize().width / 2;
    for (int k = 0; k < 76; ++k) {
        engine::Sprite* card = layer.deck()[static_cast<std::size_t>(k)].get();
        // The cards rise by 1.65 each, from 176 for the bottom one to 299.75 for the top one.
        EXPECT_TRUE(near(card->getPosition(), {middle, 11 + 165 + 1.65 * k})) << "card " << k;
        EXPECT_EQ(card->getZOrder(), k);
        EXPECT_DOUBLE_EQ(card->getRotation(), 90);
        EXPECT_DOUBLE_EQ(card->getSkewY(), -15);
        EXPECT_DOUBLE_EQ(card->getScaleX(), 0.7);
        EXPECT_DOUBLE_EQ(card->getScaleY(), 0.9);
        EXPECT_EQ(card->displayFrameName(), PokerCard::kBackFrame);
    }
    EXPECT_EQ(timesHeard("washCard.mp3"), 1);
    EXPECT_EQ(diagnostics(), std::vector<std::string>{}) << "every back joined the batch";
}

TEST_F(ShuffleOfANewShoe, EachCutLaysABlockFromTheLowerCardsOnTopAndTheRestCloseUp)
{
    for (std::uint32_t seed : {0u, 7u, 2024u}) {
        SCOPED_TRACE(seed);
        // Seeded before the start, so the cuts are drawn from a known sequence and a failure can
        // be repeated from the seed in the trace.
        engine::setDefaultRandom48(engine::Random48(seed));
        shuffle().startSendCard();
        frames(23);
        std::vector<engine::Sprite*> before = order();
        // Each cut has ended and the next has not begun yet.
        for (int framesToCut : {26, 27, 27}) {
            frames(framesToCut);
            expectStackedByZOrder();
            const std::vector<engine::Sprite*> after = order();
            EXPECT_TRUE(isOneCut(before, after));
            before = after;
        }
    }
}

TEST_F(ShuffleOfANewShoe, TheSameSeedCutsTheSameWay)
{
    std::vector<std::vector<std::size_t>> runs;
    for (int run = 0; run < 2; ++run) {
        engine::setDefaultRandom48(engine::Random48(99));
        shuffle().startSendCard();
        frames(23);
        const std::vector<engine::Sprite*> built = order();
        // 23 + 80 = 103 frames, the point at which the third cut has ended.
        frames(80);
        std::vector<std::size_t> places;
        // The sprites of the two runs cannot be compared with each other, so each card is turned
        // into its place in the deck as it was built. An uncut deck would read 0, 1, 2 and so on.
        for (engine::Sprite* card : order()) {
            places.push_back(
                static_cast<std::size_t>(std::find(built.begin(), built.end(), card) - built.begin()));
        }
        runs.push_back(places);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(ShuffleOfANewShoe, TheDeckGoesToTheShoeFourCardsATenthOfASecondApart)
{
    SquardCardLayer& layer = shuffle();
    layer.startSendCard();
    int frame = 0;
    // The limit of 300 frames, or 5 s, ends the wait if the sound does not come; the ASSERT then
    // reports it.
    while (timesHeard("sendCard.mp3") == 0 && frame < 300) {
        frames(1);
        ++frame;
    }
    ASSERT_EQ(timesHeard("sendCard.mp3"), 1);
    EXPECT_EQ(layer.deck().size(), 72u) << "the first four leave with the sound";
    for (const auto& card : layer.deck())
        EXPECT_EQ(card->getZOrder(), 0);
    advance(0.1);
    EXPECT_EQ(layer.deck().size(), 68u);
    advance(0.1);
    EXPECT_EQ(layer.deck().size(), 64u);
}

TEST_F(ShuffleOfANewShoe, ASentCardFliesToTheShoeInAQuarterOfASecondAndGoes)
{
    SquardCardLayer& layer = shuffle();
    layer.startSendCard();
    // Holds a reference of its own, so the sprite can still be read after both the deck and its
    // parent have let it go.
    engine::RefPtr<engine::Sprite> top;
    while (timesHeard("sendCard.mp3") == 0) {
        // Taken before each frame, because the top card has already left the deck by the time the
        // sound is heard.
        if (!layer.deck().empty()) top = layer.deck().back();
        frames(1);
    }
    ASSERT_TRUE(top);
    const engine::Point shoe{40 + 401, 11 + 226};
    // 14 frames are 0.233 s, just short of the quarter second; the one after makes it 0.25 s.
    frames(14);
    ASSERT_NE(top->getParent(), nullptr);
    EXPECT_FALSE(near(top->getPosition(), shoe));
    frames(1);
    EXPECT_EQ(top->getParent(), nullptr) << "removed on arrival";
    EXPECT_TRUE(near(top->getPosition(), shoe));
    EXPECT_NEAR(top->getRotation(), 90 + 25, 1e-9);
    EXPECT_NEAR(top->getScaleX(), 0.7, 1e-9);
    EXPECT_NEAR(top->getScaleY(), 0.7, 1e-9);
    EXPECT_NEAR(top->getSkewY(), -15 + 15, 1e-9);
}

TEST_F(ShuffleOfANewShoe, TellsTheServerOnceAboutFourSecondsInAndClearsUp)
{
    SquardCardLayer& layer = shuffle();
    layer.startSendCard();
    const double shown = secondsUntilShown();
    EXPECT_GT(shown, 3.5);
    EXPECT_LT(shown, 4.5) << "well inside the table's 6-second hold";
    EXPECT_EQ(timesSent(kShuffleShown), 1);
    EXPECT_FALSE(layer.isShuffling());
    EXPECT_TRUE(layer.deck().empty());
    // The batch node stays when the shuffle is over; it is the cards inside it that go.
    EXPECT_EQ(layer.getChildrenCount(), 1u);
    EXPECT_EQ(layer.getChildren().front()->getChildrenCount(), 0u) << "the batch is empty";
    advance(6);
    EXPECT_EQ(timesSent(kShuffleShown), 1);
}

TEST_F(ShuffleOfANewShoe, AShuffleStartedAgainStartsOverAndRepliesOnce)
{
    SquardCardLayer& layer = shuffle();
    layer.startSendCard();
    // Two seconds in, the first shuffle is still under way and has not replied.
    advance(2);
    layer.startSendCard();
    EXPECT_TRUE(layer.deck().empty());
    const double shown = secondsUntilShown();
    // A first shuffle that kept running would reply about two seconds after the second start and
    // fail here.
    EXPECT_GT(shown, 3.5) << "timed from the second start";
    EXPECT_EQ(timesSent(kShuffleShown), 1);
    // Long enough for a late reply of either shuffle to show up as a second one.
    advance(6);
    EXPECT_EQ(timesSent(kShuffleShown), 1);
}

TEST_F(ShuffleOfANewShoe, EachNewShoeAfterAFinishedShuffleRepliesAgain)
{
    SquardCardLayer& layer = shuffle();
    layer.startSendCard();
    // Five seconds is past the 4.5 s by which a shuffle has replied, so the second start meets a
    // finished one. The single reply is thus per shuffle, not per layer.
    advance(5);
    layer.startSendCard();
    advance(5);
    EXPECT_EQ(timesSent(kShuffleShown), 2);
}

} // namespace
