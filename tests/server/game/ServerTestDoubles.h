// Test doubles for the server: an outbox that records, tables that record.
#pragma once

#include "server/game/ServerTypes.h"
#include "server/game/TableFactory.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace server::testing {

struct SentMessage {
    ClientId client = 0;
    int key = 0;
    std::string text;
};

class RecordingOutbox final : public Outbox {
public:
    void send(ClientId client, int key, std::string_view text) override
    {
        sent.push_back({client, key, std::string(text)});
    }
    void drop(ClientId client) override { dropped.push_back(client); }

    /// The keys sent to `client`, in order.
    std::vector<int> keysTo(ClientId client) const
    {
        std::vector<int> keys;
        for (const SentMessage& message : sent)
            if (message.client == client) keys.push_back(message.key);
        return keys;
    }
    /// The last text sent to `client` with `key`; "" when none.
    std::string lastText(ClientId client, int key) const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->client == client && it->key == key) return it->text;
        return "";
    }
    void clear()
    {
        sent.clear();
        dropped.clear();
    }

    std::vector<SentMessage> sent;
    std::vector<ClientId> dropped;
};

/// A table of three seats that writes every call it gets to a shared journal
/// ("T1 enter alice@an", "T1 leave 3 lost", "T1 command 3 sit 1 100",
/// "T1 gift 1 bob77@an C-100231", "T1 accessory 1", "T1 closed") and keeps
/// the players it was given. Bots hold the seats nobody takes, up to `bots`,
/// and give one up to a newcomer.
class RecordingTable final : public Table {
public:
    RecordingTable(int number, int room, std::shared_ptr<std::vector<std::string>> journal, int bots = 0)
        : name_("T" + std::to_string(number)), room_(room), journal_(std::move(journal)), botLimit_(bots)
    {
    }
    ~RecordingTable() override { journal_->push_back(name_ + " closed"); }

    int roomNumber() const override { return room_; }
    int freeSeats() const override { return 3 - static_cast<int>(players.size()) - botSeats(); }
    int clientCount() const override { return static_cast<int>(players.size()); }
    bool has(ClientId client) const override
    {
        for (const auto& player : players)
            if (player->client == client) return true;
        return false;
    }
    void enter(std::shared_ptr<Player> player) override
    {
        journal_->push_back(name_ + " enter " + player->userid);
        players.push_back(std::move(player));
    }
    void leave(ClientId client, bool connectionLost) override
    {
        journal_->push_back(name_ + " leave " + std::to_string(client) +
                            (connectionLost ? " lost" : " chosen"));
        std::erase_if(players, [client](const auto& player) { return player->client == client; });
    }
    void command(ClientId client, std::string_view line) override
    {
        journal_->push_back(name_ + " command " + std::to_string(client) + " " + std::string(line));
    }
    void advance(double seconds) override { advanced += seconds; }
    void showGift(ClientId giver, const std::vector<std::string>& receivers, std::string_view itemId,
                  bool wearable) override
    {
        std::string line = name_ + (wearable ? " wearable gift " : " gift ") + std::to_string(giver);
        for (const std::string& receiver : receivers)
            line += " " + receiver;
        journal_->push_back(line + " " + std::string(itemId));
    }
    void showAccessory(ClientId client) override
    {
        journal_->push_back(name_ + " accessory " + std::to_string(client));
    }

    int botSeats() const { return std::min(botLimit_, 3 - static_cast<int>(players.size())); }

    std::vector<std::shared_ptr<Player>> players;
    double advanced = 0;

private:
    std::string name_;
    int room_;
    std::shared_ptr<std::vector<std::string>> journal_;
    int botLimit_;
};

/// Opens RecordingTables, numbered in the order they open, and remembers the
/// room and seed each was asked for.
struct RecordingTables {
    TableFactory factory()
    {
        return [this](const RoomSettings& room, std::uint64_t seed) -> std::unique_ptr<Table> {
            seeds.push_back(seed);
            auto table = std::make_unique<RecordingTable>(static_cast<int>(seeds.size()), room.number,
                                                          journal, botsPerTable);
            opened.push_back(table.get());
            return table;
        };
    }
    /// The journal's lines since the last call.
    std::vector<std::string> takeJournal()
    {
        std::vector<std::string> lines = std::move(*journal);
        journal->clear();
        return lines;
    }

    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    /// Bots of every table opened from now on.
    int botsPerTable = 0;
    std::vector<RecordingTable*> opened;
    std::vector<std::uint64_t> seeds;
};

} // namespace server::testing
