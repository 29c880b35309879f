#include "tests/server/game/GameServerFixture.h"

namespace server::testing {
namespace {

using TableJournal = std::vector<std::string>;

class GameServerTables : public GameServerFixture {
protected:
    /// The room number of table `index` (0-based in opening order).
    int roomOf(std::size_t index) const { return tables.opened.at(index)->roomNumber(); }
};

TEST_F(GameServerTables, QuickPlayTakesTheRichestRoomThePlayerCanEnter)
{
    struct Case {
        std::int64_t money;
        int level;
        /// 0: no room (key 100).
        int room;
    };
    // Room 3 also needs level 10.
    const Case cases[] = {{250000, 10, 3}, {50000, 12, 3}, {250000, 9, 2}, {49999, 10, 2},
                          {1000, 1, 2},    {999, 1, 1},    {500, 1, 1},    {499, 10, 0}};
    ClientId client = 0;
    for (const Case& c : cases) {
        config.startingMoney = c.money;
        config.startingLevel = c.level;
        GameServer server(config, outbox, tables.factory());
        const std::size_t opened = tables.opened.size();
        server.connected(++client);
        server.receive(client, "login_account [\"p@an\",\"pw\"]");
        for (const char* line : {"quickJoinP", "toLobby", "quickJoinP 1"}) {
            outbox.clear();
            server.receive(client, line);
            if (std::string(line) == "toLobby") continue;
            if (c.room == 0) {
                EXPECT_EQ(outbox.keysTo(client), std::vector<int>{100}) << c.money;
                EXPECT_EQ(tables.opened.size(), opened);
            } else {
                ASSERT_EQ(tables.opened.size(), opened + 1) << c.money;
                EXPECT_EQ(tables.opened.back()->roomNumber(), c.room) << c.money;
                EXPECT_TRUE(tables.opened.back()->has(client));
                tables.opened.pop_back(); // closed by the toLobby that follows
            }
        }
    }
}

TEST_F(GameServerTables, AChosenRoomIsJoinedOrRefusedWithItsEntryMinimum)
{
    config.startingMoney = 10000;
    loginAs(1, "alice01@an");
    struct Case {
        const char* line;
        /// The text of key 103, or nullptr when the room is joined.
        const char* refusal;
    };
    const Case cases[] = {
        {"quickJoinP 3", "50,000"},      {"quickJoinP 4", "500"},   {"quickJoinP 0", "500"},
        {"quickJoinP 123456789", "500"}, {"quickJoinP 2", nullptr},
    };
    for (const Case& c : cases) {
        outbox.clear();
        game().receive(1, c.line);
        if (c.refusal) {
            EXPECT_EQ(outbox.keysTo(1), std::vector<int>{103}) << c.line;
            EXPECT_EQ(outbox.lastText(1, 103), c.refusal) << c.line;
            EXPECT_TRUE(tables.opened.empty()) << c.line;
        } else {
            ASSERT_EQ(tables.opened.size(), 1u);
            EXPECT_EQ(roomOf(0), 2);
        }
    }
    EXPECT_EQ(tables.takeJournal(), TableJournal{"T1 enter alice01@an"});
    // Refused at a table: the player stays there.
    game().receive(1, "quickJoinP 3");
    EXPECT_EQ(outbox.lastText(1, 103), "50,000");
    EXPECT_TRUE(tables.takeJournal().empty());
}

TEST_F(GameServerTables, PlayersShareATableUntilItIsFullAndEachTableHasItsOwnSeed)
{
    config.seed = 1000;
    for (ClientId client = 1; client <= 4; ++client) {
        loginAs(client, "p" + std::to_string(client) + "@an");
        game().receive(client, "quickJoinP 2");
    }
    EXPECT_EQ(tables.takeJournal(),
              (TableJournal{"T1 enter p1@an", "T1 enter p2@an", "T1 enter p3@an", "T2 enter p4@an"}));
    EXPECT_EQ(tables.seeds, (std::vector<std::uint64_t>{1001, 1002}));
    EXPECT_EQ(game().tableCount(), 2u);
    // A seat freed on the first table is taken by the next player (quick play: room 2 is the richest a
    // newcomer's level may enter); asking for room 2 again from there changes to the room's other table.
    game().receive(2, "toLobby");
    loginAs(5, "p5@an");
    game().receive(5, "quickJoinP");
    game().receive(5, "quickJoinP 2");
    EXPECT_EQ(tables.takeJournal(),
              (TableJournal{"T1 leave 2 chosen", "T1 enter p5@an", "T1 leave 5 chosen", "T2 enter p5@an"}));
}

TEST_F(GameServerTables, BotsGiveTheirSeatsUpSoPlayersStillShareATable)
{
    config.botsPerTable = 2;
    tables.botsPerTable = 2;
    for (ClientId client = 1; client <= 4; ++client) {
        loginAs(client, "p" + std::to_string(client) + "@an");
        game().receive(client, "quickJoinP 2");
    }
    EXPECT_EQ(tables.takeJournal(),
              (TableJournal{"T1 enter p1@an", "T1 enter p2@an", "T1 enter p3@an", "T2 enter p4@an"}));
}

TEST_F(GameServerTables, LinesAtATableGoToItAndAChangeOfTableLeavesTheOldOneFirst)
{
    loginAs(1, "alice01@an");
    loginAs(2, "bob77@an");
    game().receive(1, "quickJoinP 2");
    game().receive(2, "quickJoinP 2");
    tables.takeJournal();

    for (const char* line :
         {"sit 1 250500", "ST_HD set_bet 100", "ST_HD hit", "stand_up", "say hello", "moods x"})
        game().receive(1, line);
    game().receive(1, "!EXTRA");
    game().receive(1, "moods_backpack");
    EXPECT_EQ(
        tables.takeJournal(),
        (TableJournal{"T1 command 1 sit 1 250500", "T1 command 1 ST_HD set_bet 100", "T1 command 1 ST_HD hit",
                      "T1 command 1 stand_up", "T1 command 1 say hello", "T1 command 1 moods x"}));
    EXPECT_EQ(outbox.keysTo(1), std::vector<int>{118}) << "a lobby request is answered anywhere";

    // Change table: never the same table again, the old one kept while bob is there.
    game().receive(1, "quickJoinP 2");
    EXPECT_EQ(tables.takeJournal(), (TableJournal{"T1 leave 1 chosen", "T2 enter alice01@an"}));
    game().receive(1, "ST_HD hit");
    EXPECT_EQ(tables.takeJournal(), TableJournal{"T2 command 1 ST_HD hit"});

    // Back to the lobby: the table left with nobody closes, the lines stay in the lobby.
    game().receive(1, "toLobby");
    game().receive(1, "ST_HD hit");
    game().receive(1, "toLobby");
    EXPECT_EQ(tables.takeJournal(), (TableJournal{"T2 leave 1 chosen", "T2 closed"}));
    EXPECT_EQ(game().tableCount(), 1u);
}

TEST_F(GameServerTables, ATableWhoseLastPlayerWasLostPlaysOnUntilTheRoundCanHaveSettled)
{
    loginAs(1, "alice01@an");
    game().receive(1, "quickJoinP 2");
    RecordingTable* table = tables.opened[0];
    game().disconnected(1);
    EXPECT_EQ(tables.takeJournal(), (TableJournal{"T1 enter alice01@an", "T1 leave 1 lost"}));
    // Decisions, insurance and the round's acknowledgements.
    const ServerTiming& waits = config.timing;
    const double longestRound = waits.dealAckTimeout + waits.insuranceSeconds + 6 * waits.decisionSeconds +
                                waits.endAckTimeout + waits.betweenRounds;
    game().advance(longestRound - 0.5);
    EXPECT_EQ(game().tableCount(), 1u);
    EXPECT_DOUBLE_EQ(table->advanced, longestRound - 0.5);
    game().advance(0.5);
    EXPECT_EQ(tables.takeJournal(), TableJournal{"T1 closed"});

    // A table left by choice closes at once; logging out at a table leaves it too.
    loginAs(2, "bob77@an");
    game().receive(2, "quickJoinP 2");
    game().receive(2, "logout");
    EXPECT_EQ(tables.takeJournal(), (TableJournal{"T2 enter bob77@an", "T2 leave 2 chosen", "T2 closed"}));
}

TEST_F(GameServerTables, AFactoryWithoutATableLeavesThePlayerWhereItWas)
{
    GameServer server(config, outbox, [](const RoomSettings&, std::uint64_t) { return nullptr; });
    server.connected(1);
    server.receive(1, "login_guest");
    outbox.clear();
    server.receive(1, "quickJoinP");
    server.receive(1, "ST_HD hit");
    EXPECT_EQ(server.tableCount(), 0u);
    EXPECT_TRUE(outbox.sent.empty());
}

} // namespace
} // namespace server::testing
