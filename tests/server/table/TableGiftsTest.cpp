// What the shop shows at a table: gifts to every client there, accessories in the seats.
#include "TableTestSupport.h"

#include <gtest/gtest.h>

namespace server::tabletesting {
namespace {

// Ids of the clients; the gift lines name seats instead, where Alice is 0 and Bob is 1.
constexpr ClientId kGiftAlice = 21;
constexpr ClientId kGiftBob = 22;
constexpr ClientId kGiftCarol = 23;

class TableGiftsTest : public TableTest {
protected:
    /// Alice in seat 0, Bob in seat 1, Carol watching (all seats but two given to nobody).
    void threeVisitors()
    {
        makeTable();
        table->enter(player(kGiftAlice, "alice01@an", "Alice", 250000, "f"));
        table->enter(player(kGiftBob, "bob77@an", "Bob", 80000));
        carol = player(kGiftCarol, "carol5@an", "Carol", 5000);
        table->enter(carol);
        // Frees the seat Carol was given on entering, so that she watches.
        table->command(kGiftCarol, "stand_up");
        skipSent();
        for (ClientId client : {kGiftAlice, kGiftBob, kGiftCarol})
            newLinesTo(client);
    }
    // Kept so that a test can change the same Player object the table was given.
    std::shared_ptr<Player> carol;
};

TEST_F(TableGiftsTest, EveryClientThereSeesTheGiftToTheSeatedReceivers)
{
    struct Case {
        ClientId giver;
        std::vector<std::string> receivers;
        bool wearable;
        // Null means that no client is sent anything.
        const char* line;
    };
    // The line holds the giver's seat, the receivers' seats and the item, with 58 for something
    // wearable and 59 otherwise. A giver without a seat is -1. Receivers are listed by seat, not
    // in the order given, and those without a seat are left out; if none remains, there is no
    // line.
    const Case cases[] = {
        {kGiftAlice, {"bob77@an"}, false, "59 0 [1] C-100231"},
        {kGiftAlice, {"bob77@an", "alice01@an", "nobody@an"}, true, "58 0 [0,1] C-100301"},
        {kGiftCarol, {"alice01@an"}, false, "59 -1 [0] C-100231"},
        {kGiftBob, {"carol5@an"}, false, nullptr},
    };
    for (const Case& c : cases) {
        // A new table for each case, so no line of the case before is left over.
        threeVisitors();
        table->showGift(c.giver, c.receivers, c.wearable ? "C-100301" : "C-100231", c.wearable);
        for (ClientId client : {kGiftAlice, kGiftBob, kGiftCarol})
            EXPECT_EQ(newLinesTo(client),
                      c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{})
                << client << " " << (c.line ? c.line : "nothing for a watcher");
    }
}

TEST_F(TableGiftsTest, AnAccessoryShowsInTheSeatsOfTheOthers)
{
    threeVisitors();
    ASSERT_EQ(table->has(kGiftCarol), true);
    // Carol needs a seat again, because the accessory is shown as part of one.
    table->command(kGiftCarol, "sit 2 100");
    skipSent();
    // The change is made on the shared object first; showAccessory then tells the others, and
    // Carol herself is sent nothing.
    carol->accessory = "C-100301";
    table->showAccessory(kGiftCarol);
    EXPECT_TRUE(newLinesTo(kGiftCarol).empty());
    const std::vector<std::string> toAlice = newLinesTo(kGiftAlice);
    ASSERT_EQ(toAlice.size(), 1u);
    EXPECT_EQ(toAlice[0].substr(0, 3), "72 ");
    EXPECT_NE(toAlice[0].find(R"("accessory":"C-100301")"), std::string::npos) << toAlice[0];
}

} // namespace
} // namespace server::tabletesting
