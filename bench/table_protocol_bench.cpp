// The table's message entry for one round of messages, beside a bare JSON parse of the same texts.
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/GameData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/FileUtils.h"
#include "host/HostMethods.h"
#include "host/InProcessHost.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

/// One round at a table of three: entry, seats, bets, the deal, two turns with
/// cards, the dealer's cards, the results and the clear-up.
const std::vector<std::pair<SocketKey, std::string>>& roundMessages()
{
    // Built on the first call and shared afterwards, so both benchmarks run over the same texts
    // and callers may keep references into it. Order matters, since the messages are replayed from
    // entry to clear-up.
    static const std::vector<std::pair<SocketKey, std::string>> messages = {
        {70, R"({"NO":7,"roomparam":{"bet_max":50000,"bet_min":500,"enter_min":10000,"enter_max":9000000000,)"
             R"("name":"Gold","vip":1,"chips":[500,1000,5000,10000]}})"},
        {72,
         R"([{"userid":"ann","nick":"Ann","photo_url":"http://p/a.jpg","accessory":"C-1","gender":"f",)"
         R"("level":12,"cmoney":123456789012},{"userid":"bob","nick":"Bob","photo_url":"http://p/b.jpg",)"
         R"("gender":"m","level":3,"cmoney":50000},{"userid":"me@an","nick":"Me","gender":"m","level":"3",)"
         R"("cmoney":"50"}])"},
        {80, ""},
        {81, "0 500"},
        {81, "1 1000"},
        {81, "2 500"},
        {82, "0 15"},
        {83, "312"},
        {84, R"(0 0 ["1K",2,21,11])"},
        {84, R"(1 0 ["3T",2,20,10])"},
        {84, R"(2 0 ["29",2,11,11])"},
        {85, R"(["2T"])"},
        {86, "0"},
        {87, "1"},
        {88, R"(2 0 ["45",3,16,16])"},
        {89, "2 0"},
        {90, R"(["4Q",2,20,20])"},
        {91, "0 0 1"},
        {92, "1 0 0"},
        {93, "2 0 2"},
        {94, "0 0 1000"},
        {95, "0 0 1 500"},
        {95, "1 0 0 -1000"},
        {95, "2 0 2 0"},
        {96, ""},
    };
    return messages;
}

/// A started engine with a registry and a host that answers every send.
class TableFixture {
public:
    // Puts up what the game data works with before creating it: the view, a writable folder, then
    // the host backend. initDataModal comes last, so a host call made during it already finds the
    // backend.
    TableFixture()
    {
        engine::Director::getInstance()->setOpenGLView(
            std::make_unique<engine::View>(engine::Size{1280, 720}));
        // The closing slash is added because path::string() gives none here.
        folder_ = (std::filesystem::temp_directory_path() / "blackjack-bench").string() + "/";
        std::filesystem::create_directories(folder_);
        engine::FileUtils::getInstance()->setWritablePath(folder_);
        auto host = std::make_shared<host::InProcessHost>();
        // The signature is JNI notation for one String argument and no return value, which is why
        // an empty HostResult is answer enough.
        host->registerMethod(
            {"com/morvanta/blackjack/Communication/DataProcess", "sendString", "(Ljava/lang/String;)V"},
            [](const auto&) { return host::HostResult{}; });
        host::HostMethods::setBackend(host);
        GameGlobal::initDataModal();
    }
    // Takes things down roughly in reverse: the game data goes while the engine and the backend
    // still exist, and the folder goes last.
    ~TableFixture()
    {
        GameGlobal::destoryDataModal();
        engine::Director::destroyInstance();
        host::HostMethods::setBackend(nullptr);
        // The error_code overload reports a failed removal instead of throwing, as an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // The reference is good only while the fixture lives, since its destructor destroys the data
    // modal.
    GameData& data() { return *GameGlobal::dataModal->gameData(); }

private:
    std::string folder_;
};

// Times the whole path of a round through processKeyValue. The fixture is built before the loop,
// so starting the engine is not measured.
void BM_GameDataRound(benchmark::State& state)
{
    TableFixture table;
    GameData& data = table.data();
    for (auto _ : state) {
        for (const auto& [key, text] : roundMessages())
            data.processKeyValue(key, text.c_str());
        // Emptying the queue and the autorelease pool belongs to the timed work; without it
        // leftovers of one round could pile up into the next.
        data.cleanMessageQueue();
        engine::AutoreleasePool::current().drain();
    }
    // An item is one message, not one round: 25 messages a pass, so 1000 iterations count as
    // 25,000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(roundMessages().size()));
}
BENCHMARK(BM_GameDataRound);

// The baseline for BM_GameDataRound, counted in the same items so that the two rates compare
// directly. Some texts, such as the empty ones, are not JSON documents; the parse result is
// deliberately not checked, only its time matters.
void BM_BareJsonParseOfTheRound(benchmark::State& state)
{
    Json::CharReaderBuilder builder;
    // newCharReader hands over ownership of a raw pointer, hence the unique_ptr. One reader serves
    // all iterations, which keeps its construction out of the timing.
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        for (const auto& [key, text] : roundMessages()) {
            // Fresh for each message, so building and freeing the value tree is part of the
            // measured cost.
            Json::Value value;
            std::string errors;
            benchmark::DoNotOptimize(reader->parse(text.data(), text.data() + text.size(), &value, &errors));
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(roundMessages().size()));
}
BENCHMARK(BM_BareJsonParseOfTheRound);

} // namespace
