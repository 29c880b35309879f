/*
 * Puts the game library's process-wide state around each test. SetUp starts the engine, then
 * installs an in-process host backend and a log sink and points the file lookup at the test
 * assets. TearDown stops the library first and then resets the globals it shares with the next
 * test.
 */
#include "support/GameFixture.h"

#include "support/UsualHost.h"

#include "core/GameGlobal.h"
#include "core/HostStart.h"
#include "core/MusicUtility.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "host/HostMethods.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/LocalizedString.h"

namespace testing_support {

void GameFixture::SetUp()
{
    EngineFixture::SetUp();
    host_ = std::make_shared<host::InProcessHost>();
    host::HostMethods::setBackend(host_);
    diagnostics_ = std::make_shared<std::vector<std::string>>();
    // The sink holds its own reference to the vector, so a line logged late never reaches freed
    // memory.
    engine::setLogSink([lines = diagnostics_](const std::string& line) { lines->push_back(line); });
    engine::FileUtils::getInstance()->setResourceRoot(BLACKJACK_ASSET_DIR);
}

void GameFixture::TearDown()
{
    app::shutdown();
    GameGlobal::destoryDataModal();
    GameGlobal::IsEnableAutoLogin = 1;
    MusicUtility::resetForTests();
    CodeUtility::nScreen_Bonus_Width = CodeUtility::nScreen_Bonus_Height = 0;
    CodeUtility::nScreen_X_Offset = CodeUtility::nScreen_Y_Offset = 0;
    CodeUtility::s_szResourceFolder.clear();
    CodeUtility::bHavePauseByWebView = false;
    resetLocalizedStringTables();
    EngineFixture::TearDown();
    // The sink and the backend go last, so whatever the engine logs or asks of the host during its
    // own teardown still lands in this test's objects.
    engine::setLogSink(nullptr);
    host::HostMethods::setBackend(nullptr);
}

void GameFixture::registerUsualHost()
{
    testing_support::registerUsualHost(*host_);
}

void GameFixture::startLibrary(int width, int height)
{
    app::surfaceReady(width, height);
}

} // namespace testing_support
