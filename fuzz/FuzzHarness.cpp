/*
 * Keeps one headless engine and host for the whole process and renews the data registry around
 * each input. Set-up happens on the first call that needs it. Transfers the host takes during an
 * input are recorded in a shared list and answered as failed when the input ends, after its last
 * frame and before the registry goes. Splitting the fuzzer's bytes into key and text is
 * independent of all this state.
 */
#include "FuzzHarness.h"

#include "support/UsualHost.h"

#include "bridge/HostClasses.h"
#include "bridge/HostEntries.h"

#include "core/GameGlobal.h"
#include "core/MusicUtility.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/services/ThreadLauncher.h"
#include "engine/services/WallClock.h"
#include "host/HostMethods.h"
#include "host/InProcessHost.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <variant>
#include <vector>

namespace fuzz {
namespace {

std::shared_ptr<host::InProcessHost>& hostInstance()
{
    static std::shared_ptr<host::InProcessHost> instance;
    return instance;
}

/// A transfer the usual host took: the addresses its completion hands back.
struct PendingTransfer {
    // Selects the completion entry: true for a read, false for a plain or zip write.
    bool read = false;
    std::int64_t notifier = 0;
    std::int64_t owner = 0;
};

std::vector<PendingTransfer>& pendingTransfers()
{
    static std::vector<PendingTransfer> pending;
    return pending;
}

/// The usual host takes every transfer and never answers it, yet a real host always does, and each
/// pending transfer holds its owner. These handlers keep what each completion needs, so that the
/// end of an input can answer every one as failed (a target that answers transfers itself
/// registers its own handlers over these).
void takeTransfersForLater(host::InProcessHost& host)
{
    // The notifier and owner addresses are neighbouring arguments: 3 and 4 for a read, 4 and 5 for
    // both kinds of write. A missing argument, or one that is not a 64-bit integer, is kept as 0.
    const auto keep = [](bool read, std::size_t notifierIndex) {
        return [read, notifierIndex](const std::vector<host::HostArg>& args) {
            const auto address = [&](std::size_t index) {
                const auto* value = index < args.size() ? std::get_if<std::int64_t>(&args[index]) : nullptr;
                return value ? *value : 0;
            };
            pendingTransfers().push_back({read, address(notifierIndex), address(notifierIndex + 1)});
            return host::HostResult{};
        };
    };
    host.registerMethod(host_method::kReadFileFromHttpURL, keep(true, 3));
    host.registerMethod(host_method::kWriteFileFromHttpURL, keep(false, 4));
    host.registerMethod(host_method::kWriteZipFileFromHttpURL, keep(false, 4));
}

void failPendingTransfers()
{
    // Swapping empties the shared list before any completion runs, so a transfer started by a
    // completion is appended there and cannot invalidate this loop; it stays pending until the
    // next call.
    std::vector<PendingTransfer> pending;
    pending.swap(pendingTransfers());
    for (const PendingTransfer& transfer : pending) {
        if (transfer.read)
            host_entry::notifyReadFileFromHttpURL(nullptr, 0, transfer.notifier, transfer.owner);
        else
            host_entry::notifyWriteFileFromHttpURL(false, transfer.notifier, transfer.owner);
    }
}

} // namespace

void initialiseOnce()
{
    static bool done = false;
    if (done) return;
    done = true;
    engine::setLogSink([](const std::string&) {}); // diagnostics are expected here
    engine::Director::getInstance()->setOpenGLView(std::make_unique<engine::View>(engine::Size{1280, 720}));
    std::string folder = (std::filesystem::temp_directory_path() / "blackjack-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's within the string itself, so the path set here is the folder it
    // made.
    if (mkdtemp(folder.data())) engine::FileUtils::getInstance()->setWritablePath(folder + "/");
    engine::setThreadLauncher(std::make_unique<engine::InlineThreadLauncher>());
    engine::setWallClock(std::make_unique<engine::ManualWallClock>());
    hostInstance() = std::make_shared<host::InProcessHost>();
    testing_support::registerUsualHost(*hostInstance());
    // Must follow registerUsualHost, so that these three handlers replace the ones it registered.
    takeTransfersForLater(*hostInstance());
    host::HostMethods::setBackend(hostInstance());
}

host::InProcessHost& usualHost()
{
    initialiseOnce();
    return *hostInstance();
}

void beginInput()
{
    initialiseOnce();
    GameGlobal::initDataModal();
}

void endInput()
{
    // The order matters: completions run while the registry still exists, the recorded calls are
    // cleared once completions and teardown can add no more, and the pool is drained last to
    // release what those steps left in it.
    engine::Director::getInstance()->mainLoop(1.0 / 60);
    failPendingTransfers();
    GameGlobal::destoryDataModal();
    MusicUtility::resetForTests();
    hostInstance()->clearCalls();
    engine::AutoreleasePool::current().drain();
}

KeyAndText splitKeyAndText(const std::uint8_t* data, std::size_t size)
{
    KeyAndText out;
    std::uint8_t keyBytes[4] = {0, 0, 0, 0};
    // With fewer than four bytes the rest of the key stays zero: 01 02 gives 0x0201, or 513. Four
    // bytes of FF give -1.
    std::memcpy(keyBytes, data, size < 4 ? size : 4);
    out.key = static_cast<std::int32_t>(std::uint32_t{keyBytes[0]} | std::uint32_t{keyBytes[1]} << 8 |
                                        std::uint32_t{keyBytes[2]} << 16 | std::uint32_t{keyBytes[3]} << 24);
    if (size > 4) {
        const char* text = reinterpret_cast<const char*>(data + 4);
        // strnlen stops at the input's end, as the bytes need no terminator: 50 00 00 00 41 00 42
        // gives key 80 and text "A".
        out.text.assign(text, strnlen(text, size - 4));
    }
    return out;
}

} // namespace fuzz
