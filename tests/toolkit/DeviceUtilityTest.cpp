// Vibration switches, the tablet query without a host and folders whatever the umask.
#include "toolkit/DeviceUtility.h"

#include "bridge/HostClasses.h"
#include "core/MusicUtility.h"
#include "engine/platform/UserDefault.h"
#include "host/HostMethods.h"
#include "host/InProcessHost.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

namespace {

// Checks the device helpers against an in-process host that records calls instead of reaching a
// real device. The fixture installs that host as the backend after the engine is up and detaches
// it before the engine goes down. The vibration and tablet tests look at what crosses to the host,
// while the folder tests work on real files under the writable path.
class DeviceUtilityTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        host::HostMethods::setBackend(hostStandIn);
    }
    void TearDown() override
    {
        // The mute flag is static, so a row that set it would otherwise silence tests that run
        // later.
        MusicUtility::bReconnectNotPlayAnything = false;
        host::HostMethods::setBackend(nullptr);
        EngineFixture::TearDown();
    }

    std::shared_ptr<host::InProcessHost> hostStandIn = std::make_shared<host::InProcessHost>();
};

TEST_F(DeviceUtilityTest, VibratesOnlyWhenNotMutedAndSwitchedOn)
{
    struct Case {
        const char* name;
        bool replayMute;
        std::optional<bool> vibrateSetting;
        bool vibrates;
    };
    const Case cases[] = {
        {"never set: on by default", false, std::nullopt, true},
        {"switched on", false, true, true},
        {"switched off", false, false, false},
        {"muted for the replay", true, true, false},
        {"muted and never set", true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without stored settings: the instance goes first, then its file, so the
        // next getInstance cannot bring back the value of the row before.
        engine::UserDefault::destroyInstance();
        std::remove((writablePath() + engine::UserDefault::kFileName).c_str());
        if (c.vibrateSetting)
            engine::UserDefault::getInstance()->setBoolForKey("UserDefaultVibrate", *c.vibrateSetting);
        MusicUtility::bReconnectNotPlayAnything = c.replayMute;
        hostStandIn->clearCalls();

        DeviceUtility::vibration(200);

        const auto calls = hostStandIn->callsOf("vibration_");
        // An assertion rather than an expectation, because calls[0] is read below when a call is
        // due.
        ASSERT_EQ(calls.size(), c.vibrates ? 1u : 0u);
        if (c.vibrates) {
            // The signature is part of the match: one int in, nothing back.
            const host::HostMethod expected{host_class::kToolBox, "vibration_", "(I)V"};
            EXPECT_EQ(calls[0].method, expected);
            EXPECT_EQ(calls[0].args, std::vector<host::HostArg>{std::int32_t{200}});
        }
    }
}

TEST_F(DeviceUtilityTest, TabletQueryFallsBackToPhoneWithoutTheHostMethod)
{
    // No handler is registered yet, so the query has to settle for false. The same query turns
    // true once the host answers.
    EXPECT_FALSE(DeviceUtility::deviceIsApplePad());
    hostStandIn->registerMethod({host_class::kToolBox, "checkIsPad_", "()Z"},
                                [](const auto&) { return host::HostResult{true}; });
    EXPECT_TRUE(DeviceUtility::deviceIsApplePad());
}

/// Sets a restrictive file-creation mask for one test and puts the old one back.
class RestrictiveUmask {
public:
    // umask returns the mask it replaces, which is what the destructor puts back.
    RestrictiveUmask() : previous_(umask(0077)) {}
    ~RestrictiveUmask() { umask(previous_); }
    // A copy would restore the mask a second time, so copying is ruled out.
    RestrictiveUmask(const RestrictiveUmask&) = delete;
    RestrictiveUmask& operator=(const RestrictiveUmask&) = delete;

private:
    mode_t previous_;
};

mode_t permissionsOf(const std::string& path)
{
    struct stat info {};
    // Keeps the permission and special bits and drops the file type. A path that cannot be read
    // gives 0, which matches none of the expected modes.
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST_F(DeviceUtilityTest, CreateDirectoryGivesEveryoneAccessWhateverTheUmask)
{
    const RestrictiveUmask mask;
    const std::string folder = writablePath() + "shop";
    ASSERT_TRUE(DeviceUtility::createDirectory(folder));
    // Under the mask 0077 a plain mkdir with 0777 would leave 0700, so full access shows that the
    // mask was overcome.
    EXPECT_EQ(permissionsOf(folder), 0777u);

    // Already there: still true, and left as it is.
    chmod(folder.c_str(), 0750);
    EXPECT_TRUE(DeviceUtility::createDirectory(folder));
    EXPECT_EQ(permissionsOf(folder), 0750u);
}

TEST_F(DeviceUtilityTest, CreateDirectoryFailsForAFileInTheWayOrAMissingParent)
{
    const std::string file = writablePath() + "super";
    std::ofstream(file) << "not a folder";
    EXPECT_FALSE(DeviceUtility::createDirectory(file));
    // The parent "missing" does not exist, so this pins that parent folders are not created along
    // the way.
    EXPECT_FALSE(DeviceUtility::createDirectory(writablePath() + "missing/HD"));
    EXPECT_FALSE(DeviceUtility::createDirectory(""));
}

} // namespace
