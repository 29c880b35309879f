/*
 * Checks makeDirectory against a real file system, in a temporary folder made for each test and
 * deleted after it. The fixture also diverts the engine's log into a list, so a test can tell a
 * silent success from a failure that was reported. Permissions are read back with stat rather than
 * taken from the call's result.
 */
#include "engine/services/Directory.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

mode_t permissionsOf(const std::string& path)
{
    struct stat info {};
    // A path that cannot be read gives 0, which matches none of the modes tested.
    if (stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

class MakeDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp needs the six X's and overwrites them in place, hence the writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "engine-dir-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) root_ = made;
        ASSERT_FALSE(root_.empty());
        previousSink_ = engine::setLogSink([this](const std::string& line) { diagnostics_.push_back(line); });
    }
    void TearDown() override
    {
        // The installed sink points into this fixture, so it has to be replaced before the fixture
        // is destroyed.
        engine::setLogSink(previousSink_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::string root_;
    std::vector<std::string> diagnostics_;

private:
    engine::LogSink previousSink_;
};

// The test sets a restrictive umask itself, so that a folder that came out
// right by luck of the caller's umask cannot pass.
TEST_F(MakeDirectoryTest, CreatesWithExactlyTheModeWhateverTheUmask)
{
    // Under this mask a plain mkdir with 0777 would give 0750.
    const mode_t previousMask = umask(027);
    for (mode_t mode : {mode_t{0700}, mode_t{0755}, mode_t{0777}, mode_t{0711}}) {
        SCOPED_TRACE(mode);
        const std::string path = root_ + "/d" + std::to_string(mode);
        EXPECT_TRUE(engine::makeDirectory(path, mode));
        EXPECT_EQ(permissionsOf(path), mode);
    }
    // umask returns the mask it replaces, so one call both restores the old mask and reads the
    // current one.
    EXPECT_EQ(umask(previousMask), mode_t{027}) << "makeDirectory left the umask alone";
    EXPECT_TRUE(diagnostics_.empty());
}

TEST_F(MakeDirectoryTest, AnExistingFolderIsSuccessAndKeepsItsMode)
{
    const std::string path = root_ + "/cache";
    ASSERT_TRUE(engine::makeDirectory(path, 0700));
    EXPECT_TRUE(engine::makeDirectory(path, 0777));
    EXPECT_EQ(permissionsOf(path), mode_t{0700});
    EXPECT_TRUE(diagnostics_.empty());
}

TEST_F(MakeDirectoryTest, FailuresGiveFalseAndOneDiagnostic)
{
    const std::string file = root_ + "/file";
    std::ofstream(file) << "x";
    // An ordinary file in the way, a missing parent and an empty path.
    for (const std::string& path : {file, root_ + "/missing/child", std::string()}) {
        SCOPED_TRACE(path);
        diagnostics_.clear();
        EXPECT_FALSE(engine::makeDirectory(path, 0755));
        EXPECT_EQ(diagnostics_.size(), 1u);
    }
}

} // namespace
