// The fixture for game-library tests: the engine fixture plus the in-process
// host, the generated resource pack, a clean slate of game globals and a
// recorder of the stand-ins' calls.
#pragma once

#include "support/EngineFixture.h"
#include "support/StandInCalls.h"

#include "host/InProcessHost.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class GameFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The host every call of the test reaches; empty (every default applies)
    /// until the test registers methods or calls `registerUsualHost()`.
    host::InProcessHost& host() { return *host_; }
    void registerUsualHost();

    /// Diagnostic lines the engine wrote during the test.
    const std::vector<std::string>& diagnostics() const { return *diagnostics_; }

    /// Starts the library as the host does on its first surface report.
    void startLibrary(int width, int height);

    /// Every call the stand-ins received during the test.
    StandInCalls& standIns() { return standIns_; }

private:
    StandInCalls standIns_;
    InstalledStandInRecorder installedStandIns_{&standIns_};
    std::shared_ptr<host::InProcessHost> host_;
    std::shared_ptr<std::vector<std::string>> diagnostics_;
};

} // namespace testing_support
