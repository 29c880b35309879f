#include "FuzzHarness.h"

#include "support/UsualHost.h"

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

namespace fuzz {
namespace {

std::shared_ptr<host::InProcessHost>& hostInstance()
{
    static std::shared_ptr<host::InProcessHost> instance;
    return instance;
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
    if (mkdtemp(folder.data())) engine::FileUtils::getInstance()->setWritablePath(folder + "/");
    engine::setThreadLauncher(std::make_unique<engine::InlineThreadLauncher>());
    engine::setWallClock(std::make_unique<engine::ManualWallClock>());
    hostInstance() = std::make_shared<host::InProcessHost>();
    testing_support::registerUsualHost(*hostInstance());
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
    engine::Director::getInstance()->mainLoop(1.0 / 60);
    GameGlobal::destoryDataModal();
    MusicUtility::resetForTests();
    hostInstance()->clearCalls();
    engine::AutoreleasePool::current().drain();
}

KeyAndText splitKeyAndText(const std::uint8_t* data, std::size_t size)
{
    KeyAndText out;
    std::uint8_t keyBytes[4] = {0, 0, 0, 0};
    std::memcpy(keyBytes, data, size < 4 ? size : 4);
    out.key = static_cast<std::int32_t>(std::uint32_t{keyBytes[0]} | std::uint32_t{keyBytes[1]} << 8 |
                                        std::uint32_t{keyBytes[2]} << 16 | std::uint32_t{keyBytes[3]} << 24);
    if (size > 4) {
        const char* text = reinterpret_cast<const char*>(data + 4);
        out.text.assign(text, strnlen(text, size - 4));
    }
    return out;
}

} // namespace fuzz
