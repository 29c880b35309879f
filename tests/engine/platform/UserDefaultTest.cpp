// Settings: typed round trips under hostile keys, corrupt files, dirty tracking and atomic flushes.
#include "engine/platform/UserDefault.h"

#include "engine/platform/FileUtils.h"

#include "LogCapture.h"
#include "support/EngineFixture.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::UserDefault;
using testing_support::LogCapture;

// Checks that typed settings survive in a JSON file and that bad content falls back to defaults.
// Values set through the singleton stay in memory, marked dirty, until a flush or the destruction
// of the instance writes them. The next settings() call then builds a new instance from the file,
// so reopen() between a write and a read is what proves the value went through the disk. Tests
// that prepare the file by hand must do so while no instance has loaded it.
class UserDefaultTest : public testing_support::EngineFixture {
protected:
    UserDefault& settings() { return *UserDefault::getInstance(); }
    std::string storePath() const { return writablePath() + "UserDefault.json"; }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the store reads it.
    void writeStore(const std::string& text) const { std::ofstream(storePath(), std::ios::binary) << text; }
    /// Destroys the instance (flushing it) so the next use reads the file again.
    static void reopen() { UserDefault::destroyInstance(); }

    std::set<std::string> writableEntries() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(writablePath()))
            names.insert(entry.path().filename().string());
        return names;
    }
};

TEST_F(UserDefaultTest, ValuesUnderHostileKeysSurviveADestroyAndRecreate)
{
    const std::string keys[] = {
        "",
        "plain",
        "1,2,3",
        "player@example.com_at_table,7",
        "12345",
        "ключ-настройки",
        "設定キー",
        "emoji \xF0\x9F\x82\xA1",
        std::string("nul\0inside", 10),
        "not utf-8 \xff\xfe",
        "quote\" back\\slash / slash",
        "new\nline\ttab",
    };
    int n = 0;
    for (const std::string& key : keys) {
        // A key holds one value of one type, so the prefixes keep the three values of each name
        // from overwriting one another.
        settings().setBoolForKey("b:" + key, n % 2 == 0);
        // The values run -3, 997, 1997 and so on; none equals 0, the default expected for a
        // missing integer.
        settings().setIntegerForKey("i:" + key, n * 1000 - 3);
        settings().setStringForKey("s:" + key, "value of " + key);
        ++n;
    }
    settings().setIntegerForKey("min", INT_MIN);
    settings().setIntegerForKey("max", INT_MAX);

    reopen();
    EXPECT_TRUE(fs::exists(storePath()));
    n = 0;
    for (const std::string& key : keys) {
        // The default passed is the opposite of the stored value, so a lost key fails the check
        // instead of passing by luck.
        EXPECT_EQ(settings().getBoolForKey("b:" + key, n % 2 != 0), n % 2 == 0) << n;
        EXPECT_EQ(settings().getIntegerForKey("i:" + key), n * 1000 - 3) << n;
        EXPECT_EQ(settings().getStringForKey("s:" + key), "value of " + key) << n;
        ++n;
    }
    EXPECT_EQ(settings().getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(settings().getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(settings().getStringForKey(std::string("nul", 3), "none"), "none")
        << "a key is not cut at a NUL";
}

TEST_F(UserDefaultTest, AValueReadAsAnotherTypeGivesTheDefault)
{
    settings().setBoolForKey("bool", true);
    settings().setIntegerForKey("int", 1);
    settings().setStringForKey("string", "1");
    // The first round reads the values from memory, the second from the file.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(settings().getIntegerForKey("bool", -7), -7);
        EXPECT_EQ(settings().getStringForKey("bool", "d"), "d");
        EXPECT_FALSE(settings().getBoolForKey("int", false));
        EXPECT_EQ(settings().getStringForKey("int", "d"), "d");
        EXPECT_FALSE(settings().getBoolForKey("string", false));
        EXPECT_EQ(settings().getIntegerForKey("string", -7), -7);
        EXPECT_EQ(settings().getIntegerForKey("missing", 42), 42);
        reopen(); // the types must survive the file too
    }
}

TEST_F(UserDefaultTest, NumbersThatAreNotA32BitIntegerGiveTheDefault)
{
    // 5000000000 is above INT_MAX, and -2147483649 is one below INT_MIN. 3.0 is refused although
    // its value is whole, because it is written as a real number. An out-of-range value is not
    // clamped or wrapped.
    writeStore(R"({"big": 5000000000, "real": 3.0, "negative": -2147483649, "ok": -5})");
    EXPECT_EQ(settings().getIntegerForKey("big", 9), 9);
    EXPECT_EQ(settings().getIntegerForKey("real", 9), 9);
    EXPECT_EQ(settings().getIntegerForKey("negative", 9), 9);
    EXPECT_EQ(settings().getIntegerForKey("ok", 9), -5);
}

TEST_F(UserDefaultTest, AMissingFileIsAnEmptyStoreWithoutADiagnostic)
{
    LogCapture log;
    EXPECT_EQ(settings().getStringForKey("name", "guest"), "guest");
    EXPECT_EQ(log.count(), 0u);
    EXPECT_EQ(settings().getFilePath(), storePath());
}

TEST_F(UserDefaultTest, ACorruptFileIsAnEmptyStoreWithOneDiagnosticAndIsReplacedOnFlush)
{
    // Besides broken syntax this covers valid JSON that is not an object, a repeated key, very
    // deep nesting, and a NUL inside the text, given with its length of 9 so that it is not cut
    // off.
    const std::string corrupt[] = {
        "",
        "{",
        "not json",
        "[1, 2]",
        "\"a string\"",
        R"({"a": 1} trailing)",
        R"({"a": 1, "a": 2})",
        std::string(5000, '['),
        std::string("{\"a\":\0 1}", 9),
    };
    for (const std::string& text : corrupt) {
        writeStore(text);
        LogCapture log;
        // Several texts contain "a": 1, yet the default is expected: nothing is kept from the part
        // that could be parsed.
        EXPECT_EQ(settings().getIntegerForKey("a", -1), -1) << text.substr(0, 20);
        EXPECT_EQ(log.count(), 1u) << text.substr(0, 20);

        settings().setIntegerForKey("a", 5);
        EXPECT_TRUE(settings().flush());
        reopen();
        EXPECT_EQ(settings().getIntegerForKey("a", -1), 5);
        // The count has not moved since the first read, which shows that the rewritten file loads
        // without a complaint.
        EXPECT_EQ(log.count(), 1u);
        // Drops the instance so that the next pass reads its own corrupt text and not the values
        // still in memory.
        reopen();
    }
}

TEST_F(UserDefaultTest, OnlyAChangeMakesTheStoreDirtyAndFlushWritesAtomically)
{
    EXPECT_FALSE(settings().isDirty());
    // Flushing a clean store counts as success but does not create a file.
    EXPECT_TRUE(settings().flush());
    EXPECT_FALSE(fs::exists(storePath())) << "nothing to write";

    settings().setStringForKey("k", "v");
    EXPECT_TRUE(settings().isDirty());
    EXPECT_TRUE(settings().flush());
    EXPECT_FALSE(settings().isDirty());
    EXPECT_EQ(writableEntries(), std::set<std::string>{"UserDefault.json"}) << "no temporary file is left";

    settings().setStringForKey("k", "v");
    EXPECT_FALSE(settings().isDirty()) << "the same value again is no change";
    settings().setIntegerForKey("k", 0);
    EXPECT_TRUE(settings().isDirty()) << "another type is a change";
}

TEST_F(UserDefaultTest, DestroyingTheInstanceFlushesWhatWasSet)
{
    settings().setBoolForKey("sound", false);
    UserDefault::destroyInstance();
    // Reads the file directly, before settings() creates a new instance, so the text can only come
    // from the flush on destruction.
    std::ifstream file(storePath());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"sound\""), std::string::npos);
    EXPECT_FALSE(settings().getBoolForKey("sound", true));
}

TEST_F(UserDefaultTest, AFailedFlushKeepsTheStoreDirtyForTheNextTry)
{
    settings().setIntegerForKey("coins", 10);
    // Without its folder the file cannot be written, which forces the flush to fail.
    fs::remove_all(writablePath());
    {
        LogCapture log;
        EXPECT_FALSE(settings().flush());
        EXPECT_EQ(log.count(), 1u);
        EXPECT_TRUE(settings().isDirty());
    }
    fs::create_directory(writablePath());
    // No value is set again here; the retry writes only because the failed flush left the store
    // dirty.
    EXPECT_TRUE(settings().flush());
    reopen();
    EXPECT_EQ(settings().getIntegerForKey("coins"), 10);
}

} // namespace
