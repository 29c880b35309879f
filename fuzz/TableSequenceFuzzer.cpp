// Sequences of table messages played on a live table: nothing crashes or leaks,
// and the table's command engine never stays busy for good unless it was frozen.
//
// The input is a script of timed messages (TableScript.h), so the seeds are
// readable rounds; the custom mutator keeps most mutants close to real messages.
//
// "Busy for good": after the last message, frames run until 20 s pass without
// the engine taking a queued message; the engine must then not be busy. The
// one command that may hold it for ever is the freeze (key 78). Whether a
// delivered 78 was also played cannot be seen from outside (it may wait behind
// an idle command, or be dropped with the queue by a table entry), so a 78 is
// counted from its delivery: the check is off from then on, and on again when
// a table entry (key 70) arrives while the engine is not busy, since the entry
// then drops every queued message and no freeze was played.
#include "FolderTransfers.h"
#include "FuzzHarness.h"
#include "LiveTable.h"
#include "TableScript.h"
#include "TableScriptMutator.h"

#include "data/GameData.h"
#include "engine/platform/FileUtils.h"
#include "engine/services/Random48.h"
#include "host/desktop/HttpFolder.h"
#include "table/GameLayer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

constexpr int kTableEntry = 70;
constexpr int kFreeze = 78;
constexpr double kFrame = 1.0 / 60;
/// Longer than any hold of the engine (the shuffle's 6 s) with room to spare.
constexpr double kQuietSeconds = 20.0;
/// The user's account, as the seat data of the seeds names it.
constexpr const char* kAccount = "alice01@an";

/// Whether a freeze may have been played (see the file's comment).
class FreezeWatch {
public:
    void beforeDelivery(int key, const GameLayer& layer)
    {
        if (key == kFreeze) possible_ = true;
        if (key == kTableEntry && !layer.getIsBusy()) possible_ = false;
    }
    bool possible() const { return possible_; }

private:
    bool possible_ = false;
};

/// Frames until kQuietSeconds pass without the queue shrinking; false when the
/// table was left meanwhile.
bool settle(const fuzz::LiveTable& table)
{
    std::size_t queued = table.data().getQueuedMessageCount();
    for (double quiet = 0; quiet < kQuietSeconds - 1e-6;) {
        table.playFrame();
        if (!table.layer()) return false;
        const std::size_t now = table.data().getQueuedMessageCount();
        quiet = now < queued ? 0 : quiet + kFrame;
        queued = now;
    }
    return true;
}

void play(const std::vector<fuzz::ScriptLine>& lines)
{
    const fuzz::LiveTable table(kAccount, [] { fuzz::folderTransfers().frameEnded(); });
    FreezeWatch freeze;
    for (const fuzz::ScriptLine& line : lines) {
        table.playFrames(line.delay);
        const GameLayer* layer = table.layer();
        if (!layer) return; // the table was left: nothing more to check
        freeze.beforeDelivery(line.key, *layer);
        table.deliver(line.key, line.text);
    }
    if (!settle(table)) return;
    if (table.layer()->getIsBusy() && !freeze.possible()) {
        std::fprintf(stderr,
                     "the table engine stayed busy for %.0f s without taking a message, and no freeze was "
                     "delivered (%zu messages still queued)\n",
                     kQuietSeconds, table.data().getQueuedMessageCount());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool initialised = [] {
        fuzz::initialiseOnce();
        engine::FileUtils::getInstance()->setResourceRoot(BLACKJACK_ASSET_DIR);
        // The standard-definition pictures, as the start-up points to them.
        engine::FileUtils::getInstance()->setSearchPaths({"SD/", ""});
        fuzz::folderTransfers();
        return true;
    }();
    (void)initialised;

    const std::vector<fuzz::ScriptLine> lines =
        fuzz::parseScript({reinterpret_cast<const char*>(data), size});
    fuzz::onFreshRegistry([&] {
        engine::setDefaultRandom48(engine::Random48(1)); // the same draws for the same input
        fuzz::forgetDownloads();
        play(lines);
        fuzz::finishFolderTransfers();
    });
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    return fuzz::mutateTableScript(data, size, maxSize, seed, &LLVMFuzzerMutate);
}
