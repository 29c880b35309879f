// A whole round at a live table, every animation played on the manual clock, beside a bare JSON parse of its
// texts; and each round example of examples/ (the user's taps among the server's lines) the same way.
//
// The goal: a whole round costs under 1 % of its frames' budget (16.7 ms a
// frame at 60 frames a second), so the table leaves the frame to drawing.
// "budget_pct" below is that share in per cent (the process's CPU time for the
// rounds over the time of their frames), "per_frame" the CPU time of one frame.
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/GameData.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Random48.h"
#include "host/HostMethods.h"
#include "host/InProcessDefaults.h"
#include "host/InProcessHost.h"
#include "host/desktop/Transcript.h"
#include "table/GameLayer.h"
#include "table/GameScene.h"
#include "toolkit/CodeUtility.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60;
/// A table still busy after this long is stuck; the benchmark stops with an error.
constexpr double kStuckSeconds = 30.0;

/// One server message and the least time the table takes for it: the hold the
/// engine keeps after it (0 for a command that continues or waits for the next
/// message). Frames run for at least that long and on while the engine is busy
/// or still taking queued messages, so the round lasts as long whatever the
/// layers' animations, and a server that waits for the table is modelled: the
/// next message arrives once the engine is idle.
struct TimedMessage {
    SocketKey key;
    std::string text;
    double seconds;
};

/// Entering the table: the room, the personal limit, the user seated in seat 1, the three seats.
const std::vector<TimedMessage>& entryMessages()
{
    static const std::vector<TimedMessage> messages = {
        {70,
         R"({"NO":2,"roomparam":{"name":"Normal","bet_min":100,"bet_max":5000,"enter_min":1000,)"
         R"("enter_max":500000,"vip":0,"chips":[100,500,1000]}})",
         0},
        {98, R"({"betlimit":3000,"reason":"Lv.12: max bet 3,000"})", 0},
        {71, "-1", 0},
        {71, "1", 0},
        {72,
         R"([{"userid":"bob77@an","nick":"Bob","photo_url":"http://img.example.com/p/bob77.jpg",)"
         R"("accessory":"","gender":"m","level":8,"cmoney":80000},{"userid":"alice01@an","nick":"Alice",)"
         R"("photo_url":"http://img.example.com/p/alice01.jpg","accessory":"C-100231","gender":"f",)"
         R"("level":12,"cmoney":250000},{"userid":"carol5@an","nick":"Carol","photo_url":"",)"
         R"("accessory":"","gender":"f","level":3,"cmoney":30000}])",
         0},
    };
    return messages;
}

/// One round of three seats on a new shoe: the dealer shows an ace, the user
/// takes insurance and loses it, hits once and stands; Bob stands, Carol busts.
const std::vector<TimedMessage>& roundMessages()
{
    static const std::vector<TimedMessage> messages = {
        {80, "", 0},
        {81, "0 500", 0},
        {81, "1 1000", 0},
        {81, "2 200", 0},
        {140, "249000", 0},
        {77, "0 79500", 0},
        {83, "312", 6.0},
        {84, R"(["2T",["2T"],[10,0],0,0,311])", 0.2},
        {84, R"(["3T",["3T"],[10,0],1,0,310])", 0.2},
        {84, R"(["1Q",["1Q"],[10,0],2,0,309])", 0.2},
        {85, R"(["21",["21"],[11,1],0,308])", 0.8},
        {84, R"(["39",["2T","39"],[19,0],0,0,307])", 0.2},
        {84, R"(["14",["3T","14"],[14,0],1,0,306])", 0.2},
        {84, R"(["35",["1Q","35"],[15,0],2,0,305])", 0.2},
        {86, "[304]", 0.5},
        {87, "10", 0},
        {88, "1 500", 0},
        {90, "", 0},
        {82, "0 0 15", 0},
        {92, "0 0", 0},
        {82, "1 0 15", 0},
        {84, R"(["26",["3T","14","26"],[20,0],1,0,303])", 0.2},
        {82, "1 0 15", 0},
        {92, "1 0", 0},
        {82, "2 0 15", 0},
        {84, R"(["4K",["1Q","35","4K"],[25,0],2,0,302])", 0.2},
        {92, "2 0", 0},
        {85, R"(["47",["21","47"],[18,8],1,302])", 1.0},
        {95, "0 0 win 1000 80500", 1.0},
        {95, "1 0 win 2000 250500", 1.0},
        {95, "2 0 bust 0 29800", 1.0},
        {110, "1 30", 0},
        // The engine holds the end 1.55 s; the cards are back in the tray after about 1.85 s.
        {96, "", 1.85},
    };
    return messages;
}

/// A started engine with a registry, a host that answers sends, and a running
/// table scene whose table layer receives the table data's messages.
class LiveTableBench {
public:
    LiveTableBench()
    {
        engine::setDefaultRandom48(engine::Random48(1));
        // The desktop's frame as the start-up lays it out, so that the examples' taps meet their buttons.
        auto view = std::make_unique<engine::View>(engine::Size{1280, 720});
        view->setDesignResolutionSize(512, 288, engine::ResolutionPolicy::NoBorder);
        engine::Director::getInstance()->setOpenGLView(std::move(view));
        CodeUtility::setScreenBonus({432, 288});
        // A folder of its own: the same benchmark may run in several builds at once.
        std::string folder =
            (std::filesystem::temp_directory_path() / "blackjack-round-bench-XXXXXX").string();
        if (mkdtemp(folder.data())) folder_ = folder + "/";
        engine::FileUtils::getInstance()->setWritablePath(folder_);
        engine::FileUtils::getInstance()->setResourceRoot(BLACKJACK_ASSET_DIR);
        // The standard-definition pictures, as the start-up points to them.
        engine::FileUtils::getInstance()->setSearchPaths({"SD/", ""});
        // The shared sheets the splash loads before any table (the default head picture among them).
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist",
                                                                         "common/common.png");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common_word.plist",
                                                                         "common/common_word.png");
        host_ = std::make_shared<host::InProcessHost>();
        host::registerPlatformDefaults(*host_);
        host::HostMethods::setBackend(host_);
        GameGlobal::initDataModal();
        ProfileParam* profile = GameGlobal::dataModal->profileData()->getProfileParam();
        profile->setAccount("alice01@an");
        profile->setCMoney(250000);
        profile->setTotalRound(10);

        scene_ = GameScene::scene();
        engine::Director::getInstance()->runWithScene(scene_.get());
        frame();
        layer_ = GameLayer::gameLayer();
        if (!layer_) {
            std::fputs("the table scene did not open its table layer\n", stderr);
            std::abort();
        }
    }
    ~LiveTableBench()
    {
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        frame();
        scene_.reset();
        GameGlobal::destoryDataModal();
        engine::Director::destroyInstance();
        engine::AutoreleasePool::current().drain();
        host::HostMethods::setBackend(nullptr);
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    LiveTableBench(const LiveTableBench&) = delete;
    LiveTableBench& operator=(const LiveTableBench&) = delete;

    GameData& data() { return *GameGlobal::dataModal->gameData(); }
    GameLayer* layer() { return layer_; }
    void forgetHostCalls() { host_->clearCalls(); }
    /// Drops the messages the engine did not take, so rounds do not pile up
    /// behind an engine that leaves them; returns how many there were (none
    /// when the engine plays every message).
    std::size_t dropUntaken()
    {
        std::size_t dropped = 0;
        while (data().popQueuedMessage(nullptr) != 0)
            ++dropped;
        return dropped;
    }

    /// Delivers the messages, each followed by its frames; returns the frames
    /// played, or -1 when the table stayed busy.
    long play(const std::vector<TimedMessage>& messages)
    {
        long frames = 0;
        for (const TimedMessage& message : messages) {
            data().processKeyValue(message.key, message.text.c_str());
            double elapsed = 0;
            bool tookMessages = false;
            while (elapsed < message.seconds - 1e-6 || layer_->getIsBusy() || tookMessages) {
                if (elapsed > kStuckSeconds) return -1;
                const std::size_t queued = data().getQueuedMessageCount();
                frame();
                elapsed += kFrame;
                ++frames;
                tookMessages = data().getQueuedMessageCount() < queued;
            }
        }
        return frames;
    }

    /// Delivers the lines on the transcript's own clock: each line, then
    /// frames for the next line's delay; after the last, frames for `tail`
    /// and on while the engine is busy. Returns the frames played, or -1 when
    /// a line is not a table message or a tap, or the table stayed busy.
    long playTranscript(const std::vector<desktop::TranscriptLine>& lines, double tail)
    {
        long frames = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!deliverToTable(lines[i])) return -1;
            const double wait = i + 1 < lines.size() ? lines[i + 1].delay : tail;
            double elapsed = 0;
            while (elapsed < wait - 1e-6 || (i + 1 == lines.size() && layer_->getIsBusy())) {
                if (elapsed > wait + kStuckSeconds) return -1;
                frame();
                elapsed += kFrame;
                ++frames;
            }
        }
        return frames;
    }

private:
    static void frame() { engine::Director::getInstance()->mainLoop(kFrame); }

    /// A table message to the table data, a tap to the touch dispatcher in design points.
    bool deliverToTable(const desktop::TranscriptLine& line)
    {
        if (line.receiver == "GameData") {
            data().processKeyValue(line.key, line.text.c_str());
            return true;
        }
        const auto point = desktop::tapPoint(line);
        if (!point) return false;
        engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
        touches->touchBegan(line.key, *point);
        touches->touchEnded(line.key, *point);
        return true;
    }

    std::string folder_;
    std::shared_ptr<host::InProcessHost> host_;
    engine::RefPtr<GameScene> scene_;
    GameLayer* layer_ = nullptr;
};

void BM_TableRoundWithAnimations(benchmark::State& state)
{
    LiveTableBench table;
    if (!table.layer()) {
        state.SkipWithError("no table layer");
        return;
    }
    if (table.play(entryMessages()) < 0) {
        state.SkipWithError("the table stayed busy after the entry");
        return;
    }
    long frames = 0;
    std::size_t untaken = 0;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        // Every round as a new player's, with the advice tips a new player sees.
        table.layer()->setTotalRound(10);
        frames = table.play(roundMessages());
        if (frames < 0) {
            state.SkipWithError("the table stayed busy within a round");
            break;
        }
        untaken = table.dropUntaken();
        table.forgetHostCalls();
    }
    if (frames < 0) return;
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    const auto perRound = static_cast<double>(frames);
    state.counters["frames"] = perRound;
    // 0 when the engine plays every message of the round.
    state.counters["untaken"] = static_cast<double>(untaken);
    state.counters["per_frame"] = benchmark::Counter(perRound, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
    const double frameTime = static_cast<double>(state.iterations()) * perRound * kFrame;
    state.counters["budget_pct"] = frameTime > 0 ? 100 * seconds / frameTime : 0;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(roundMessages().size()));
}
BENCHMARK(BM_TableRoundWithAnimations)->Unit(benchmark::kMicrosecond);

void BM_TableRoundBareJsonParse(benchmark::State& state)
{
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        for (const TimedMessage& message : roundMessages()) {
            Json::Value value;
            std::string errors;
            benchmark::DoNotOptimize(reader->parse(
                message.text.data(), message.text.data() + message.text.size(), &value, &errors));
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(roundMessages().size()));
}
BENCHMARK(BM_TableRoundBareJsonParse)->Unit(benchmark::kMicrosecond);

/// One round example cut where the table plays it: the lines before its
/// round (the entry, the bet) and the round from its start (a new round, key
/// 80, or a table snapshot, key 97) through its end (key 96), with the time the
/// example leaves after the end.
struct ExampleRound {
    std::vector<desktop::TranscriptLine> before;
    std::vector<desktop::TranscriptLine> round;
    double tail = 0;
};

/// The round examples, one benchmark each.
constexpr const char* kExampleRoundNames[] = {
    "table-round",           "table-round-double",        "table-round-split",
    "table-round-surrender", "table-round-insurance-won", "table-round-blackjack",
    "table-round-push",      "table-mid-round",
};

/// The example's table lines (from its table entry, key 70), cut at its round; nothing when the file
/// cannot be read or has no round.
std::optional<ExampleRound> loadExampleRound(const std::string& name)
{
    std::ifstream file(std::string(BLACKJACK_EXAMPLES_DIR) + name + ".txt");
    std::stringstream contents;
    contents << file.rdbuf();
    std::string error;
    const auto lines = desktop::parseTranscript(contents.str(), error);
    if (!file.good() || !lines) return std::nullopt;
    ExampleRound cut;
    bool entered = false;
    bool started = false;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const desktop::TranscriptLine& line = (*lines)[i];
        const bool table = line.receiver == "GameData";
        entered = entered || (table && line.key == 70);
        if (!entered) continue;
        started = started || (table && (line.key == 80 || line.key == 97));
        (started ? cut.round : cut.before).push_back(line);
        if (started && table && line.key == 96) {
            cut.tail = i + 1 < lines->size() ? (*lines)[i + 1].delay : 2.0;
            return cut;
        }
    }
    return std::nullopt;
}

/// A round example at a live table, repeated: entered and bet once, then the
/// round from its start to its end each iteration.
void BM_TableRoundFromExample(benchmark::State& state, const char* name)
{
    const auto example = loadExampleRound(name);
    if (!example) {
        state.SkipWithError("cannot read the example's round");
        return;
    }
    LiveTableBench table;
    if (!table.layer()) {
        state.SkipWithError("no table layer");
        return;
    }
    if (table.playTranscript(example->before, example->round.front().delay) < 0) {
        state.SkipWithError("the table stayed busy after the entry");
        return;
    }
    long frames = 0;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        table.layer()->setTotalRound(10);
        frames = table.playTranscript(example->round, example->tail);
        if (frames < 0) {
            state.SkipWithError("the table stayed busy within the round");
            break;
        }
        table.dropUntaken();
        table.forgetHostCalls();
    }
    if (frames < 0) return;
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    const auto perRound = static_cast<double>(frames);
    state.counters["frames"] = perRound;
    state.counters["per_frame"] = benchmark::Counter(perRound, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
    const double frameTime = static_cast<double>(state.iterations()) * perRound * kFrame;
    state.counters["budget_pct"] = frameTime > 0 ? 100 * seconds / frameTime : 0;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(example->round.size()));
}

const bool kExampleRoundsRegistered = [] {
    for (const char* name : kExampleRoundNames) {
        benchmark::RegisterBenchmark(("BM_TableRoundFromExample/" + std::string(name)).c_str(),
                                     BM_TableRoundFromExample, name)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
