// How many rounds the reference server's tables play per second of CPU, for
// one table and for many at once on one thread, with fake clients that answer
// as the library would and a clock moved one client frame at a time.
#include "server/game/RoomList.h"
#include "server/game/ServerTypes.h"
#include "server/rules/BasicStrategy.h"
#include "server/rules/RuleSet.h"
#include "server/table/GameTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using server::ClientId;

constexpr int kRoundEndKey = 96;
/// The client's frame: the step the server's clock is moved by.
constexpr int kFramesPerSecond = 60;
constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;
constexpr int kWarmUpLimitSeconds = 30;
constexpr std::uint64_t kSeed = 20261225;

/// The lobby's room 2: bets 100 to 5,000, entry from 1,000.
server::RoomSettings benchRoom()
{
    return server::defaultRooms().at(1);
}

/// The integers of `text` from `from` on, in order, into `out` (at most `count`).
int readIntegers(std::string_view text, std::size_t from, int* out, int count)
{
    int found = 0;
    const char* p = text.data() + std::min(from, text.size());
    const char* end = text.data() + text.size();
    while (p < end && found < count) {
        if ((*p >= '0' && *p <= '9') || *p == '-') {
            const auto [next, error] = std::from_chars(p, end, out[found]);
            if (error == std::errc()) {
                ++found;
                p = next;
                continue;
            }
        }
        ++p;
    }
    return found;
}

/// A card code's value (1 for an ace, 10 for T, J, Q, K); its rank is the code's second byte.
int rankValue(char rank)
{
    if (rank == '1') return 1;
    if (rank >= '2' && rank <= '9') return rank - '0';
    return 10;
}

/// One client of the benchmark. It reads only what it needs of what it is
/// sent and queues its answers; they reach the table on the next frame, as a
/// real client's would, never from inside the table's own send.
class BenchClient {
public:
    enum class Role {
        /// Watches a table of bots: acknowledges the new shoe and the round end.
        Watcher,
        /// Sits with a standing bet and plays basic strategy from what it is shown.
        Player,
    };

    BenchClient(ClientId id, server::Table& table, Role role, const server::rules::RuleSet& rules)
        : id_(id), table_(&table), role_(role), rules_(&rules)
    {
    }

    ClientId id() const { return id_; }
    server::Table& table() const { return *table_; }

    void receive(int key, std::string_view text)
    {
        switch (key) {
        case 71:
            std::from_chars(text.data(), text.data() + text.size(), seat_);
            break;
        case 80:
            hands_[0] = hands_[1] = {};
            split_ = false;
            break;
        case 83:
            queue("ST_HD deal_ok");
            break;
        case 84:
            if (role_ == Role::Player) readPlayerCard(text);
            break;
        case 85:
            if (role_ == Role::Player) readDealerCard(text);
            break;
        case 87:
            // Basic strategy never takes insurance.
            if (role_ == Role::Player) queue("ST_HD insurance 0");
            break;
        case 91:
            if (role_ == Role::Player && seatIn(text) == seat_) split_ = true;
            break;
        case 82:
            if (role_ == Role::Player) readTurn(text);
            break;
        case kRoundEndKey:
            queue("ST_HD end_ok");
            break;
        default:
            break;
        }
    }

    /// Hands the queued answers to the table. What they set off waits for the next call.
    void deliver()
    {
        if (pending_.empty()) return;
        answering_.swap(pending_);
        for (const char* line : answering_)
            table_->command(id_, line);
        answering_.clear();
    }

private:
    struct HandSeen {
        int cards = 0;
        int largest = 0;
        int smallest = 0;
        /// The pair's value (1 to 10) on two cards of one value, else 0.
        int pairRank = 0;
    };

    void queue(const char* line) { pending_.push_back(line); }

    static int seatIn(std::string_view text)
    {
        int seat = -1;
        std::from_chars(text.data(), text.data() + text.size(), seat);
        return seat;
    }

    /// ["2T",["2T","39"],[19,19],seat,hand,left]
    void readPlayerCard(std::string_view text)
    {
        const std::size_t list = text.find('[', 1);
        const std::size_t listEnd = text.find(']', list);
        if (list == std::string_view::npos || listEnd == std::string_view::npos) return;
        int numbers[4] = {};
        if (readIntegers(text, listEnd, numbers, 4) < 4 || numbers[2] != seat_) return;
        if (numbers[3] < 0 || numbers[3] > 1) return;
        HandSeen& hand = hands_[numbers[3]];
        const std::string_view cards = text.substr(list, listEnd - list);
        // `["1Q","2T"`: five bytes a card; the ranks of two cards are bytes 3 and 8.
        hand.cards = static_cast<int>(cards.size() / 5);
        hand.largest = numbers[0];
        hand.smallest = numbers[1];
        hand.pairRank = 0;
        if (hand.cards == 2 && cards.size() >= 10) {
            const int first = rankValue(cards[3]);
            const int second = rankValue(cards[8]);
            if (first == second) hand.pairRank = first;
        }
    }

    /// ["2T",["2T"],[10,10],0,left]: the dealer's first card is the up card.
    void readDealerCard(std::string_view text)
    {
        const std::size_t list = text.find('[', 1);
        if (list == std::string_view::npos || list + 3 >= text.size()) return;
        dealerUp_ = rankValue(text[list + 3]);
    }

    /// "seat hand seconds": a decision wanted; only ours is answered.
    void readTurn(std::string_view text)
    {
        int numbers[2] = {};
        if (readIntegers(text, 0, numbers, 2) < 2 || numbers[0] != seat_) return;
        if (numbers[1] < 0 || numbers[1] > 1) return;
        const HandSeen& hand = hands_[numbers[1]];
        // What the table offers on a first decision (the fake players never run out of money).
        server::rules::Offered offered;
        if (hand.cards == 2) {
            offered.doubleDown = !split_ || rules_->doubleAfterSplit;
            offered.surrender = rules_->surrender && !split_;
            offered.split = !split_ && hand.pairRank != 0;
        }
        using server::rules::Decision;
        switch (server::rules::basicStrategyByTotals(hand.largest, hand.smallest, hand.pairRank, dealerUp_,
                                                     *rules_, offered)) {
        case Decision::Hit:
            queue("ST_HD hit");
            break;
        case Decision::Stand:
            queue("ST_HD stand");
            break;
        case Decision::Double:
            queue("ST_HD double");
            break;
        case Decision::Split:
            queue("ST_HD split");
            break;
        case Decision::Surrender:
            queue("ST_HD surrender");
            break;
        }
    }

    ClientId id_;
    server::Table* table_;
    Role role_;
    const server::rules::RuleSet* rules_;
    int seat_ = -1;
    HandSeen hands_[2];
    bool split_ = false;
    int dealerUp_ = 10;
    std::vector<const char*> pending_;
    std::vector<const char*> answering_;
};

/// Counts what the tables send and passes each message to its client; no I/O.
class CountingOutbox final : public server::Outbox {
public:
    void send(ClientId client, int key, std::string_view text) override
    {
        ++messages;
        // As framed on the wire: the key, a blank, the text and the line feed (before escaping).
        bytes += text.size() + 2 + (key >= 100 ? 3 : key >= 10 ? 2 : 1);
        BenchClient& to = (*clients)[client - 1];
        // One client per table counts its round ends: each visitor is told.
        if (key == kRoundEndKey && countsRounds[client - 1]) ++roundsEnded;
        to.receive(key, text);
    }
    void drop(ClientId) override { ++drops; }

    std::vector<BenchClient>* clients = nullptr;
    std::vector<char> countsRounds;
    std::int64_t messages = 0;
    std::int64_t bytes = 0;
    std::int64_t roundsEnded = 0;
    std::int64_t drops = 0;
};

/// `count` tables of one room, each with its fake clients.
struct BenchServer {
    server::RoomSettings room = benchRoom();
    server::rules::RuleSet rules = server::rules::RuleSet::game();
    server::ServerTiming timing;
    CountingOutbox outbox;
    std::vector<std::unique_ptr<server::Table>> tables;
    std::vector<BenchClient> clients;

    std::shared_ptr<server::Player> newPlayer(ClientId id)
    {
        auto player = std::make_shared<server::Player>();
        player->client = id;
        player->userid = "bench" + std::to_string(id) + "@an";
        player->nick = "Bench " + std::to_string(id);
        // Never short of a stake, a double or a split.
        player->money = 1'000'000'000;
        return player;
    }

    /// Three bots to a table, and one watcher without whom a table of bots
    /// deals nothing. He is given a bot's seat on entering and stands up, so
    /// that a bot has it again from the first round.
    void botTables(int count)
    {
        make(count, 3);
        for (int t = 0; t < count; ++t)
            addClient(*tables[t], BenchClient::Role::Watcher, true);
        outbox.clients = &clients;
        for (BenchClient& client : clients) {
            client.table().enter(newPlayer(client.id()));
            client.table().command(client.id(), "stand_up");
        }
    }

    /// Three fake players to a table and no bots, each with a standing bet of the table's minimum.
    void playerTables(int count)
    {
        make(count, 0);
        for (int t = 0; t < count; ++t)
            for (int seat = 0; seat < 3; ++seat)
                addClient(*tables[t], BenchClient::Role::Player, seat == 0);
        outbox.clients = &clients;
        for (BenchClient& client : clients) {
            client.table().enter(newPlayer(client.id()));
            client.table().command(client.id(), "ST_HD set_bet " + std::to_string(room.betMin));
        }
    }

    /// One frame: every table's clock moved on, then every client's answers handed in.
    void frame()
    {
        for (auto& table : tables)
            table->advance(kFrameSeconds);
        for (BenchClient& client : clients)
            client.deliver();
    }

    void resetCounts() { outbox.messages = outbox.bytes = outbox.roundsEnded = outbox.drops = 0; }

private:
    void make(int count, int bots)
    {
        tables.reserve(static_cast<std::size_t>(count));
        for (int t = 0; t < count; ++t)
            tables.push_back(server::makeGameTable(room, rules, timing, kSeed + static_cast<std::uint64_t>(t),
                                                   bots, outbox, nullptr));
    }

    void addClient(server::Table& table, BenchClient::Role role, bool countsRounds)
    {
        // Client ids are positions from 1: the outbox finds a client without a map.
        clients.emplace_back(static_cast<ClientId>(clients.size() + 1), table, role, rules);
        outbox.countsRounds.push_back(countsRounds);
    }
};

/// An iteration is one second of the tables' clock, played frame by frame.
void runSeconds(benchmark::State& state, BenchServer& bench)
{
    // Setup, not timed: the tables wait a while before their first round and
    // deal it from a new shoe; the timed frames start with every table at play.
    for (int frame = 0; frame < kWarmUpLimitSeconds * kFramesPerSecond &&
                        bench.outbox.roundsEnded < static_cast<std::int64_t>(bench.tables.size());
         ++frame)
        bench.frame();
    bench.resetCounts();
    for (auto _ : state) {
        for (int frame = 0; frame < kFramesPerSecond; ++frame)
            bench.frame();
        benchmark::DoNotOptimize(bench.outbox.bytes);
    }
    // A table drops only a client that misbehaves: none of these may be dropped.
    if (bench.outbox.drops > 0) state.SkipWithError("a table dropped a client");
    // The first, shortest runs that only size the iteration count may end no round.
    const double rounds = static_cast<double>(bench.outbox.roundsEnded);
    if (rounds == 0) return;
    // Rates divide by the measured CPU time.
    state.counters["rounds_per_s"] = benchmark::Counter(rounds, benchmark::Counter::kIsRate);
    // Inverted, a rate is CPU seconds per round (shown in us).
    state.counters["cpu_per_round"] =
        benchmark::Counter(rounds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["msgs_per_round"] = static_cast<double>(bench.outbox.messages) / rounds;
    state.counters["bytes_per_round"] = static_cast<double>(bench.outbox.bytes) / rounds;
    // Rounds each table plays per second of its own clock.
    state.counters["rounds_per_table_s"] =
        rounds / static_cast<double>(state.iterations()) / static_cast<double>(bench.tables.size());
}

/// Tables of three bots, each watched by one client; an iteration is one second of every table.
void BM_BotTables(benchmark::State& state)
{
    BenchServer bench;
    bench.botTables(static_cast<int>(state.range(0)));
    runSeconds(state, bench);
}
BENCHMARK(BM_BotTables)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// Tables of three fake players on basic strategy; an iteration is one second of every table.
void BM_PlayerTables(benchmark::State& state)
{
    BenchServer bench;
    bench.playerTables(static_cast<int>(state.range(0)));
    runSeconds(state, bench);
}
BENCHMARK(BM_PlayerTables)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
