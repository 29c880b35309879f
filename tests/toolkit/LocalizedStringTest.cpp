/*
 * Looks up texts in string table files and checks how lines are parsed, which file is picked, how
 * long a table is kept and how long returned pointers live. Read tables are held in state shared
 * across the process, so the fixture resets them before and after each test. Fixed tables come
 * from the fixture folder, while tests that need a file to appear or change write it into the
 * writable folder. A lookup that finds nothing returns the key itself, so an expected text equal
 * to the key means "no entry" throughout.
 */
#include "toolkit/LocalizedString.h"

#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class LocalizedStrings : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        // The base setup runs first, since the engine's file utilities and writablePath() are used
        // right after it.
        EngineFixture::SetUp();
        resetLocalizedStringTables();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(BLACKJACK_TEST_FIXTURES "/toolkit");
        files->setSearchPaths({"", writablePath()});
        // "en/" is listed before the plain folder, and LanguageCopyWinsAndIsTheOnlyFileRead
        // depends on that order.
        files->setSearchResolutionsOrder({"en/", ""});
    }
    void TearDown() override
    {
        // Tables read from this test's folders must not answer lookups in a later test.
        resetLocalizedStringTables();
        EngineFixture::TearDown();
    }

    /// Writes a table file into the writable folder, which is searched after the fixtures.
    void writeTable(const std::string& table, const std::string& content)
    {
        std::filesystem::create_directories(writablePath() + "LocalizedString");
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the next lookup. Opening it also truncates, so a second call with the same table
        // name replaces the file.
        std::ofstream(writablePath() + "LocalizedString/" + table, std::ios::binary) << content;
    }
};

TEST_F(LocalizedStrings, TableLinesFollowTheFileRules)
{
    struct Case {
        const char* what;
        const char* key;
        const char* text;
    };
    // Skipped lines are recognised by getting the key back: "url" yields "url". The "empty" row
    // differs, as its entry exists and yields an empty text instead of "empty".
    const Case cases[] = {
        {"quotes and semicolon stripped", "確認", "OK"},
        {"key in Chinese", "1萬", "10K"},
        {"backslash-n in a value", "twoLines", "first\nsecond"},
        {"backslash-n in a key", "two\nline key", "found"},
        {"tabs around key and value", "tabbed", "tab value"},
        {"no blanks around the equals sign", "tight", "packed"},
        {"an empty value is an entry", "empty", ""},
        {"first occurrence wins", "dup", "first"},
        {"last line without a line break", "last", "no line break at the end"},
        {"line without an equals sign", "noEquals", "noEquals"},
        {"line starting with an equals sign", "= \"orphan\";", "= \"orphan\";"},
        {"nothing under the empty key", "", ""},
        {"value with a web address skipped", "url", "url"},
        {"line closing a comment skipped", "closing", "closing"},
        {"line inside a comment skipped", "blockStart", "blockStart"},
        {"key without an entry", "確定", "確定"},
    };
    for (const Case& c : cases) {
        // Compares characters, not pointers; the row's description tells which file rule broke.
        EXPECT_STREQ(LocalizedStringFromTable(c.key, "rulesString", nullptr), c.text) << c.what;
    }
}

TEST_F(LocalizedStrings, ReturnedTextsStayValidAndStable)
{
    const char* value = LocalizedStringFromTable("確認", "rulesString", "button");
    // The key is a temporary string destroyed at the end of this statement, so the returned text
    // must not point into it.
    const char* unknown = LocalizedStringFromTable(std::string("not in the table"), "rulesString");
    const char* noFile = LocalizedStringFromTable(std::string("no such table"), "absentString");
    // Comparing two char pointers with EXPECT_EQ compares addresses: a repeated lookup must return
    // the very same text, for found keys and for missing ones alike.
    EXPECT_EQ(LocalizedStringFromTable("確認", "rulesString"), value);
    EXPECT_EQ(LocalizedStringFromTable("not in the table", "rulesString"), unknown);
    EXPECT_STREQ(unknown, "not in the table");
    EXPECT_STREQ(noFile, "no such table");

    // Forgetting the tables (as tests do) leaves earlier texts readable.
    resetLocalizedStringTables();
    EXPECT_STREQ(value, "OK");
    EXPECT_STREQ(unknown, "not in the table");
    // After the reset the table is read from its file again and gives the same text.
    EXPECT_STREQ(LocalizedStringFromTable("確認", "rulesString"), "OK");
}

TEST_F(LocalizedStrings, DefaultTableIsLocalizedString)
{
    EXPECT_STREQ(LocalizedString("確認", nullptr), "Confirm");
    EXPECT_STREQ(LocalizedString("確定"), "確定");
    EXPECT_STREQ(LocalizedStringFromTable("確認", kDefaultStringTable, nullptr), "Confirm");
}

TEST_F(LocalizedStrings, LanguageCopyWinsAndIsTheOnlyFileRead)
{
    EXPECT_STREQ(LocalizedStringFromTable("greeting", "languageString"), "Hello from en");
    // The key comes back although the plain copy of the table is there to be searched: copies are
    // not merged, and the first file found is the whole table.
    EXPECT_STREQ(LocalizedStringFromTable("plainOnly", "languageString"), "plainOnly");
}

TEST_F(LocalizedStrings, MissingFileIsTriedAgainAtTheNextLookup)
{
    EXPECT_STREQ(LocalizedStringFromTable("確認", "laterString"), "確認");
    // The repeated miss shows that a failed lookup leaves nothing behind that would hide the file
    // written next; no reset is needed for it to be found.
    EXPECT_STREQ(LocalizedStringFromTable("確認", "laterString"), "確認");
    writeTable("laterString", "\"確認\" = \"Arrived\";\n");
    EXPECT_STREQ(LocalizedStringFromTable("確認", "laterString"), "Arrived");
}

TEST_F(LocalizedStrings, ReadTableStaysInMemoryUntilReset)
{
    writeTable("changingString", "\"key\" = \"old\";\n");
    const char* old = LocalizedStringFromTable("key", "changingString");
    EXPECT_STREQ(old, "old");
    writeTable("changingString", "\"key\" = \"new\";\n");
    // The file already says "new", but a table that gave entries is not read again until the reset
    // below.
    EXPECT_STREQ(LocalizedStringFromTable("key", "changingString"), "old");

    resetLocalizedStringTables();
    EXPECT_STREQ(LocalizedStringFromTable("key", "changingString"), "new");
    // This pointer was handed out before the reset and must remain readable after it.
    EXPECT_STREQ(old, "old");
}

TEST_F(LocalizedStrings, TableWithoutEntriesIsReadAgain)
{
    // One line is a comment and the other lacks an equals sign, so the table has no entries. Such
    // a table counts as not yet read, and the rewritten file is picked up without a reset.
    writeTable("commentsString", "// nothing yet\n\"a\" \"b\";\n");
    EXPECT_STREQ(LocalizedStringFromTable("a", "commentsString"), "a");
    writeTable("commentsString", "\"a\" = \"b\";\n");
    EXPECT_STREQ(LocalizedStringFromTable("a", "commentsString"), "b");
}

TEST_F(LocalizedStrings, CrlfLineEndsReadLikeLineFeeds)
{
    // Two lines are needed: the first shows that the carriage return does not end up in a value,
    // the second that it does not disturb the following key.
    writeTable("crlfString", "\"first\" = \"one\";\r\n\"second\" = \"two\";\r\n");
    EXPECT_STREQ(LocalizedStringFromTable("first", "crlfString"), "one");
    EXPECT_STREQ(LocalizedStringFromTable("second", "crlfString"), "two");
}

} // namespace
