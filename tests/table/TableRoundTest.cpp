// A whole round played through the table data with every layer: what the
// server hears back, and the table's node tree, checked in as a snapshot.
#include "support/TableFixture.h"
#include "support/TextSnapshot.h"

#include "data/GameData.h"
#include "data/ProfileParam.h"
#include "engine/director/Director.h"
#include "engine/node/NodeTreeDump.h"
#include "table/AnimationPlayer.h"
#include "table/ChipsLayer.h"
#include "table/GameLayer.h"
#include "table/GameScene.h"
#include "table/Player.h"
#include "table/PlayersLayer.h"
#include "table/PokerCard.h"
#include "table/PokersLayer.h"
#include "table/ResultLayer.h"
#include "table/ScoreLayer.h"
#include "table/ScoreSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using RoundMessage = std::pair<SocketKey, const char*>;

// The user (alice01@an) takes seat 1 beside Bob and Carol; the dealer shows an
// ace, the user insures and loses the insurance, hits to 20 and stands, Carol
// busts and the dealer reveals a soft 18.
const std::vector<RoundMessage> kEntry = {
    {70,
     R"({"NO":2,"roomparam":{"name":"一般桌","bet_min":100,"bet_max":5000,"enter_min":1000,"enter_max":500000,"vip":0,"chips":[100,500,1000]}})"},
    {71, "-1"},
    {71, "1"},
    {72,
     R"([{"userid":"bob77@an","nick":"Bob","photo_url":"","accessory":"","gender":"m","level":8,"cmoney":80000},{"userid":"alice01@an","nick":"Alice","photo_url":"","accessory":"","gender":"f","level":12,"cmoney":250000},{"userid":"carol5@an","nick":"Carol","photo_url":"","accessory":"","gender":"f","level":3,"cmoney":30000}])"},
};

// The list stops before message 96, which the test plays by itself to get one snapshot before the
// end and one after. The money can be followed by hand: the user has 250000, stakes 1000, insures
// for 500 and is paid 2000, which gives the 250500 in the result.
const std::vector<RoundMessage> kRoundUpToResults = {
    {80, ""},
    {81, "0 500"},
    {81, "1 1000"},
    {81, "2 200"},
    {77, "0 79500"},
    {83, "312"},
    {84, R"(["2T",["2T"],[10,0],0,0,311])"},
    {84, R"(["3T",["3T"],[10,0],1,0,310])"},
    {84, R"(["1Q",["1Q"],[10,0],2,0,309])"},
    {85, R"(["21",["21"],[11,1],0,308])"},
    {84, R"(["39",["2T","39"],[19,0],0,0,307])"},
    {84, R"(["14",["3T","14"],[14,0],1,0,306])"},
    {84, R"(["35",["1Q","35"],[15,0],2,0,305])"},
    {86, "[304]"},
    {87, "10"},
    {88, "1 500"},
    {90, ""},
    {82, "0 0 15"},
    {92, "0 0"},
    {82, "1 0 15"},
    {84, R"(["26",["3T","14","26"],[20,0],1,0,303])"},
    {82, "1 0 15"},
    {92, "1 0"},
    {82, "2 0 15"},
    {84, R"(["4K",["1Q","35","4K"],[25,0],2,0,302])"},
    {92, "2 0"},
    {85, R"(["47",["21","47"],[18,8],1,302])"},
    {95, "0 0 win 1000 80500"},
    {95, "1 0 win 2000 250500"},
    {95, "2 0 bust 0 29800"},
    {110, "1 30"},
};

class TableRound : public testing_support::TableFixture {
protected:
    // The account has to equal the userid of one entry in kEntry's seat list, because that is how
    // the user's own seat is found among the three. The closing check is fatal, and GoogleTest
    // skips a test body once SetUp has failed fatally, so no test goes on without a table.
    void SetUp() override
    {
        TableFixture::SetUp();
        profile().setAccount("alice01@an");
        profile().setCMoney(250000);
        // The table scene as the lobby opens it: the table layer and the action bar.
        engine::Director::getInstance()->runWithScene(GameScene::scene());
        frame();
        ASSERT_NE(GameLayer::gameLayer(), nullptr);
    }

    /// Each message 0.05 s after the table has shown the one before, as the
    /// server paces a round (a message behind an idle command would wait for
    /// the next one).
    void play(const std::vector<RoundMessage>& messages)
    {
        for (const auto& [key, text] : messages) {
            send(key, text);
            // The wait ends after 600 frames, 10 s at 1/60 s each, so a table that stays busy
            // cannot hang the test. The next message is then sent all the same.
            for (int frame = 0; frame < 600 && table().getIsBusy(); ++frame)
                frames(1);
            advance(0.05);
        }
    }

    std::string tableTree()
    {
        // Starts at the running scene and not at the table layer, so the snapshots cover the
        // action bar too.
        return engine::dumpNodeTree(engine::Director::getInstance()->getRunningScene());
    }

    int sentCount(const std::string& line)
    {
        const std::vector<std::string> lines = sentLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(TableRound, PlaysToTheEndAndAcknowledgesTheDealAndTheEndOnce)
{
    play(kEntry);
    play(kRoundUpToResults);
    // Gives the animations time to finish, so that the tree is compared at rest and not in the
    // middle of a movement.
    advance(10);
    EXPECT_EQ(data().getQueuedMessageCount(), 0u);
    EXPECT_FALSE(table().getIsBusy());
    EXPECT_TRUE(testing_support::matchesSnapshot(tableTree(), "table/round-before-end.txt"));

    play({{96, ""}});
    advance(5);
    EXPECT_EQ(sentCount("ST_HD deal_ok"), 1);
    EXPECT_EQ(sentCount("ST_HD end_ok"), 1);
    EXPECT_FALSE(table().getIsBusy());
    EXPECT_TRUE(testing_support::matchesSnapshot(tableTree(), "table/round-after-end.txt"));
}

// ---- What one command does across the layers ----------------------------------------------------

class TableAcrossLayers : public TableRound {
protected:
    // The base SetUp must come first because play needs a running table. Each test then starts
    // with the user in seat 1 and a stake of 100 there.
    void SetUp() override
    {
        TableRound::SetUp();
        play(kEntry);
        play({{80, ""}, {81, "1 100"}});
    }

    /// Frames of 1/60 s until the queued messages have been taken.
    int framesUntilTaken()
    {
        // Measures how long the table holds after a message: a test sends the message, sends
        // another behind it, and counts the frames until the queue is empty. 12 frames are 0.2 s.
        // The limit of 1200 frames, 20 s, ends the count if the queue never empties.
        int count = 0;
        while (data().getQueuedMessageCount() > 0 && count < 1200) {
            frames(1);
            ++count;
        }
        return count;
    }
};

TEST_F(TableAcrossLayers, TheInsuranceWonHoldsUntilOneSecondAfterThePayoutReachesTheSeat)
{
    play({{88, "1 100"}});
    // Uses send and not play, since play would wait until the table is idle and use up the hold
    // that is to be measured. Message 107 serves only as the one that has to wait.
    send(89, "1 300");
    send(107, "");
    EXPECT_EQ(data().getQueuedMessageCount(), 1u);
    EXPECT_EQ(framesUntilTaken(), 120) << "the stake reaches the seat at 1.0 s, the engine goes on at 2.0 s";
}

TEST_F(TableAcrossLayers, InsuranceWonWithoutAStakeGoesOnAtOnce)
{
    send(89, "1 300");
    send(107, "");
    EXPECT_EQ(data().getQueuedMessageCount(), 0u);
}

TEST_F(TableAcrossLayers, APlayerCardLandsInItsHandsPlaceAndHoldsTwoTenths)
{
    send(84, R"(["3K",["3K"],[10,0],1,0,311])");
    send(84, R"(["24",["3K","24"],[14,0],1,0,310])");
    EXPECT_EQ(framesUntilTaken(), 12);
    advance(1);
    const std::vector<PokerCard*> cards = pokers().cards();
    ASSERT_EQ(cards.size(), 2u);
    // The second argument counts a hand's cards from 1, while seats and hands count from 0.
    EXPECT_EQ(cards[0]->getPosition(), pokers().getCardPosition(1, 1, 0));
    EXPECT_EQ(cards[1]->getPosition(), pokers().getCardPosition(1, 2, 0));
    EXPECT_EQ(cards[1]->getPosition().x - cards[0]->getPosition().x, 14);
    ASSERT_NE(scores().readScoreSetByInfo(1, 0, false), nullptr);
    EXPECT_EQ(scores().readScoreSetByInfo(1, 0, false)->getScoreText(), "14");
}

TEST_F(TableAcrossLayers, ASplitDividesCardsChipsAndPlateAndLaterCardsHoldFourTenths)
{
    play({{84, R"(["48",["48"],[8,0],1,0,311])"}, {84, R"(["38",["48","38"],[16,0],1,0,310])"}});
    advance(1);
    // The split leaves 38 in hand 0 and moves 48 to hand 1, as the card lists of the next two
    // messages show. Each following card waits for the hold before it: the first for the split's
    // 48 frames, the second for that card's own 24.
    send(91, "1");
    send(84, R"(["1J",["38","1J"],[18,0],1,0,303])");
    EXPECT_EQ(framesUntilTaken(), 48) << "the split holds 0.8 s";
    send(84, R"(["23",["48","23"],[11,0],1,1,302])");
    EXPECT_EQ(framesUntilTaken(), 24) << "a card after the user's split holds 0.4 s";
    advance(1);
    EXPECT_TRUE(chips().checkChipSet(1, 0));
    EXPECT_TRUE(chips().checkChipSet(1, 1));
    EXPECT_EQ(chips().readChipSet(1, 1)->getChipsMoney(), 100);
    ASSERT_NE(scores().readScoreSetByInfo(1, 1, false), nullptr);
    EXPECT_EQ(scores().readScoreSetByInfo(1, 1, false)->getScoreText(), "11");
    // Hand 1 should hold two cards, the 48 moved by the split and the 23 dealt to it afterwards.
    int handOne = 0;
    for (PokerCard* card : pokers().cards())
        handOne += card->getCardSet() == 1;
    EXPECT_EQ(handOne, 2);
}

TEST_F(TableAcrossLayers, ThePeekFollowsATenOrAnAceOnly)
{
    struct Peek {
        const char* upCard;
        bool peeks;
    };
    for (const Peek& peek : {Peek{"31", true}, Peek{"2Q", true}, Peek{"27", false}}) {
        SCOPED_TRACE(peek.upCard);
        play({{80, ""}, {81, "1 100"}});
        standIns().clear();
        // The score stays [10,0] for all three up cards, so only the card's code can make the
        // difference between a peek and none. The calls recorded so far were cleared above, which
        // makes the count belong to this up card alone.
        const std::string dealer =
            std::string(R"([")") + peek.upCard + R"(",[")" + peek.upCard + R"("],[10,0],0,308])";
        play({{85, dealer.c_str()}, {86, "[304]"}});
        advance(0.2);
        EXPECT_EQ(standIns().count(table().getAnimationPlayer(), "playAnimationWithPoint"),
                  peek.peeks ? 1 : 0);
    }
}

TEST_F(TableAcrossLayers, AnEmptySeatListClearsTheFeltOnceTheUserHasSat)
{
    play({{84, R"(["3K",["3K"],[10,0],1,0,311])"}, {85, R"(["21",["21"],[11,1],0,308])"}});
    advance(1);
    // Without cards on the felt beforehand, the checks for an empty table below would prove
    // nothing.
    ASSERT_FALSE(pokers().cards().empty());
    play({{72, R"([{"userid":""},{"userid":""},{"userid":""}])"}});
    EXPECT_TRUE(pokers().cards().empty());
    EXPECT_TRUE(chips().chipSets().empty());
    EXPECT_EQ(scores().getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(results().getContainer()->getChildrenCount(), 0u);
}

TEST_F(TableAcrossLayers, ADeferredLeaveReplacesTheEndAcknowledgement)
{
    play({{84, R"(["3K",["3K"],[10,0],1,0,311])"}});
    // The wish to leave is set in the middle of the round and takes effect only with message 96.
    table().setGameLeaveType(GameLayer::kLeaveChangeRoom);
    play({{96, ""}});
    advance(3);
    EXPECT_EQ(posts().count("NotifyGameChangeRoom"), 1u);
    EXPECT_EQ(sentCount("ST_HD end_ok"), 0);
}

TEST_F(TableAcrossLayers, TheFirstSeatingShowsTheTargetCircle)
{
    ASSERT_NE(players().getPlayerByPos(1), nullptr);
    EXPECT_NE(players().getPlayerByPos(1)->getTargetCircle(), nullptr);
    EXPECT_EQ(players().getPlayerByPos(0)->getTargetCircle(), nullptr);
}

} // namespace
