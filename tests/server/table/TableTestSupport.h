// A table on a recording outbox, a stacked shoe and a clock moved by hand.
#pragma once

#include "server/game/RoomList.h"
#include "server/game/ServerTypes.h"
#include "server/rules/Card.h"
#include "server/table/GameTable.h"
#include "server/table/GameTableState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace server::tabletesting {

/// Every message the table sent, in order.
class RecordingOutbox : public Outbox {
public:
    struct Sent {
        ClientId client;
        int key;
        std::string text;
    };
    void send(ClientId client, int key, std::string_view text) override
    {
        sent.push_back({client, key, std::string(text)});
    }
    void drop(ClientId client) override { dropped.push_back(client); }

    std::vector<Sent> sent;
    std::vector<ClientId> dropped;
};

/// Room 2 of the lobby's list: bets 100 to 5,000, entry from 1,000.
inline RoomSettings roomTwo()
{
    return defaultRooms().at(1);
}

class TableTest : public ::testing::Test {
protected:
    void TearDown() override { closeTable(); }

    void closeTable()
    {
        table.reset();
        if (logFile) std::fclose(logFile);
        std::free(logBuffer);
        logFile = nullptr;
        logBuffer = nullptr;
        logSize = 0;
    }

    /// A table of room 2 with the game's rules; `bots` seats for bots.
    GameTable& makeTable(int bots = 0, std::uint64_t seed = 7)
    {
        closeTable();
        skipSent();
        logFile = open_memstream(&logBuffer, &logSize);
        table = std::make_unique<GameTable>(room, rules, timing, seed, bots, outbox, logFile);
        return *table;
    }

    std::shared_ptr<Player> player(ClientId client, std::string userid, std::string nick, std::int64_t money,
                                   std::string gender = "m")
    {
        auto p = std::make_shared<Player>();
        p->client = client;
        p->userid = std::move(userid);
        p->nick = std::move(nick);
        p->gender = std::move(gender);
        p->money = money;
        return p;
    }

    void stack(std::initializer_list<std::string_view> codes)
    {
        std::vector<rules::Card> cards;
        for (std::string_view code : codes) {
            const auto card = rules::parseCard(code);
            EXPECT_TRUE(card.has_value()) << code;
            if (card) cards.push_back(*card);
        }
        table->shoe().stack(std::move(cards));
    }

    /// "key text" of every message to `client` since the last call.
    std::vector<std::string> newLinesTo(ClientId client)
    {
        std::vector<std::string> lines;
        std::size_t& read = readUpTo[client];
        read = std::max(read, skipFrom);
        for (; read < outbox.sent.size(); ++read) {
            const auto& sent = outbox.sent[read];
            if (sent.client == client) lines.push_back(std::to_string(sent.key) + " " + sent.text);
        }
        // The mark is per client: skip what the others were sent too.
        read = outbox.sent.size();
        return lines;
    }

    /// Forgets what was sent so far, for every client.
    void skipSent()
    {
        for (auto& [client, read] : readUpTo)
            read = outbox.sent.size();
        skipFrom = outbox.sent.size();
    }

    std::string log()
    {
        std::fflush(logFile);
        return logBuffer ? std::string(logBuffer, logSize) : std::string();
    }

    void commands(ClientId client, std::initializer_list<std::string_view> lines)
    {
        for (std::string_view line : lines)
            table->command(client, line);
    }

    /// The table's tests count their clock steps in these waits, shorter than a server's own.
    static ServerTiming shortAcknowledgements()
    {
        ServerTiming waits;
        waits.dealAckTimeout = 10;
        waits.endAckTimeout = 6;
        return waits;
    }

    RoomSettings room = roomTwo();
    rules::RuleSet rules = rules::RuleSet::game();
    ServerTiming timing = shortAcknowledgements();
    RecordingOutbox outbox;
    std::unique_ptr<GameTable> table;
    std::FILE* logFile = nullptr;
    char* logBuffer = nullptr;
    std::size_t logSize = 0;

private:
    std::map<ClientId, std::size_t> readUpTo;
    std::size_t skipFrom = 0;
};

} // namespace server::tabletesting
