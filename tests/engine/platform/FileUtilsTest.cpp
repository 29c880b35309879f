// The resource locator: search order, absolute names, no negative caching, folders and atomic writes.
#include "engine/platform/FileUtils.h"

#include "LogCapture.h"
#include "support/EngineFixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using testing_support::LogCapture;

// Checks file lookup and file operations against real files made in the fixture's writable folder.
// touch() lays out a small tree, the test points the locator at it through the resource root,
// search paths and resolution folders, and the answers are compared with what is on disk. The
// locator is a singleton, so settings made by one step stay in force for later steps of the same
// test. LogCapture counts diagnostics, because several tests require a failure to be reported once
// and a success not at all.
class FileUtilsTest : public testing_support::EngineFixture {
protected:
    FileUtils& files() { return *FileUtils::getInstance(); }

    /// Creates the file (and its folders) under `root` with `content`.
    static void touch(const std::string& root, const std::string& relative, const std::string& content = "x")
    {
        const fs::path path = fs::path(root) / relative;
        // An output stream does not create missing folders, so they are made first.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    static std::set<std::string> entriesOf(const std::string& folder)
    {
        // A set makes the comparison independent of the order in which the directory is listed.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
};

TEST_F(FileUtilsTest, TheFirstSearchPathWithTheFileWinsAndItsLanguageFolderComesFirst)
{
    struct Case {
        std::vector<std::string> present; // relative to the case folder; "dl/" is the absolute search path
        std::string winner;               // "" when nothing is found
    };
    // The search path is the outer loop and the resolution folder the inner one. In the fourth
    // case pack/card.png beats base/en/card.png, because both resolutions of pack/ are tried
    // before base/ is looked at.
    const Case cases[] = {
        {{"dl/card.png", "pack/en/card.png", "pack/card.png"}, "dl/card.png"},
        {{"dl/en/card.png", "dl/card.png"}, "dl/en/card.png"},
        {{"pack/en/card.png", "pack/card.png", "base/en/card.png"}, "pack/en/card.png"},
        {{"pack/card.png", "base/en/card.png"}, "pack/card.png"},
        {{"base/en/card.png", "base/card.png"}, "base/en/card.png"},
        {{"base/card.png"}, "base/card.png"},
        {{"elsewhere/card.png"}, ""},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Each case gets its own folder, so files from an earlier case cannot win a later one.
        const std::string folder = writablePath() + "case" + std::to_string(index++) + "/";
        for (const std::string& file : c.present)
            touch(folder, file);
        files().setResourceRoot(folder);
        // "dl" is given as an absolute path while "pack/" and "base" are relative to the resource
        // root. Slashes are left off two of them on purpose, since the locator adds them.
        files().setSearchPaths({folder + "dl", "pack/", "base"});
        files().setSearchResolutionsOrder({"en/", ""});

        // A failed lookup returns the name as it was given, not an empty string.
        const std::string expected = c.winner.empty() ? "card.png" : folder + c.winner;
        EXPECT_EQ(files().fullPathForFilename("card.png"), expected) << "case " << index - 1;
    }
}

TEST_F(FileUtilsTest, SearchPathsAndResolutionsAreKeptWithATrailingSlash)
{
    files().setSearchPaths({"a", "b/", ""});
    files().addSearchPath("/abs/c");
    files().setSearchResolutionsOrder({"en", ""});
    // The empty entry stays empty. With a slash added it would become "/", the root of the file
    // system, instead of the resource root.
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{"a/", "b/", "", "/abs/c/"}));
    EXPECT_EQ(files().getSearchResolutionsOrder(), (std::vector<std::string>{"en/", ""}));
}

TEST_F(FileUtilsTest, AnEmptySearchListSearchesTheResourceRoot)
{
    touch(writablePath(), "root.txt");
    files().setResourceRoot(writablePath());
    files().setSearchPaths({});
    EXPECT_EQ(files().fullPathForFilename("root.txt"), writablePath() + "root.txt");
}

TEST_F(FileUtilsTest, AbsoluteNamesBypassTheSearch)
{
    touch(writablePath(), "pack/card.png");
    // The copy in other/ lies outside the search path, so only a lookup that skips the search can
    // return it.
    touch(writablePath(), "other/card.png");
    files().setResourceRoot(writablePath());
    files().setSearchPaths({"pack/"});

    const std::string absolute = writablePath() + "other/card.png";
    EXPECT_EQ(files().fullPathForFilename(absolute), absolute);
    // A missing absolute name also comes back unchanged, so the result alone does not tell whether
    // the file exists.
    EXPECT_EQ(files().fullPathForFilename("/no/such/file.png"), "/no/such/file.png");
    EXPECT_TRUE(FileUtils::isAbsolutePath(absolute));
    EXPECT_FALSE(FileUtils::isAbsolutePath("card.png"));
}

TEST_F(FileUtilsTest, DifferentSpellingsOfOneFileResolveToTheSamePath)
{
    touch(writablePath(), "sheets/cards.png");
    files().setResourceRoot(writablePath());
    // The expected path has no "." or ".." parts and no doubled slash, so lookups of one file by
    // different spellings give one string that can serve as a key.
    const std::string expected = writablePath() + "sheets/cards.png";
    for (const char* name :
         {"sheets/cards.png", "./sheets/cards.png", "sheets/../sheets/cards.png", "sheets//cards.png"}) {
        EXPECT_EQ(files().fullPathForFilename(name), expected) << name;
    }
}

TEST_F(FileUtilsTest, AFileThatAppearsAfterAFailedLookupIsFoundAndOneThatGoesIsForgotten)
{
    files().setResourceRoot(writablePath());
    files().setSearchPaths({writablePath() + "downloads/", ""});
    {
        LogCapture log;
        EXPECT_EQ(files().fullPathForFilename("avatar.jpg"), "avatar.jpg");
        EXPECT_FALSE(files().isFileExist("avatar.jpg"));
        EXPECT_FALSE(files().getFileData("avatar.jpg").has_value());
        // Three calls failed but only the read logs; asking for a path or for existence is a quiet
        // question.
        EXPECT_EQ(log.count(), 1u);
    }

    // The file now appears in a folder that was already searched without success. A remembered
    // miss would hide it.
    touch(writablePath(), "downloads/avatar.jpg", "jpeg");
    EXPECT_EQ(files().fullPathForFilename("avatar.jpg"), writablePath() + "downloads/avatar.jpg");
    EXPECT_TRUE(files().isFileExist("avatar.jpg"));
    EXPECT_EQ(files().getStringFromFile("avatar.jpg"), "jpeg");

    fs::remove(writablePath() + "downloads/avatar.jpg");
    // The previous lookup succeeded, so a cached path has to be checked against the disk before it
    // is returned again.
    EXPECT_EQ(files().fullPathForFilename("avatar.jpg"), "avatar.jpg");
    EXPECT_FALSE(files().isFileExist("avatar.jpg"));
}

TEST_F(FileUtilsTest, SizesAndReadsTellMissingEmptyAndFolders)
{
    touch(writablePath(), "empty.bin", "");
    touch(writablePath(), "three.bin", "abc");
    fs::create_directory(writablePath() + "folder");
    files().setResourceRoot(writablePath());

    // -1 stands for "no readable file" and keeps a missing file or a folder apart from an empty
    // file, whose size is 0.
    EXPECT_EQ(files().getFileSize("missing.bin"), -1);
    EXPECT_EQ(files().getFileSize("empty.bin"), 0);
    EXPECT_EQ(files().getFileSize("three.bin"), 3);
    EXPECT_EQ(files().getFileSize("folder"), -1);
    EXPECT_FALSE(files().isFileExistAndNotEmpty("empty.bin"));
    EXPECT_TRUE(files().isFileExistAndNotEmpty("three.bin"));
    EXPECT_TRUE(files().isDirectoryExist("folder"));
    EXPECT_FALSE(files().isFileExist("folder"));

    LogCapture log;
    const auto empty = files().getFileData("empty.bin");
    // An empty file is a successful read with no bytes, so callers must test the optional and not
    // the length to detect failure.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(files().getFileData("three.bin"), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
    EXPECT_EQ(log.count(), 0u);
    EXPECT_FALSE(files().getFileData("folder").has_value());
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(FileUtilsTest, HostileNamesNeverCrashAndNeverMatchAShorterFile)
{
    touch(writablePath(), "a");
    // With sub/ as the root, "../a" leads to the file created one level up, which gives the NUL
    // case below a real file to match by mistake.
    files().setResourceRoot(writablePath() + "sub/");
    fs::create_directory(writablePath() + "sub");
    // The names with a NUL carry an explicit length, because a plain literal would end at the NUL.
    // "../a", the NUL and ".png" make 4 + 1 + 4 = 9 characters.
    const std::string names[] = {
        "",
        "..",
        "../",
        "../../../../../../../../..",
        std::string("../a\0.png", 9),
        std::string("\0", 1),
        "/",
        "\xff\xfe\x01\n",
        std::string(5000, 'x'),
        std::string(2000, '/') + "a",
    };
    for (const std::string& name : names) {
        LogCapture log;
        files().fullPathForFilename(name);
        EXPECT_FALSE(files().isFileExist(name));
        EXPECT_EQ(files().getFileSize(name), -1);
        EXPECT_FALSE(files().getFileData(name).has_value());
        // The four calls before this produce one line, from the read. It is an ASSERT because the
        // next check indexes the first line.
        ASSERT_EQ(log.count(), 1u);
        EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos) << "a hostile name cannot split the log line";
    }
    // The text before the NUL names an existing file, which must not be found.
    EXPECT_TRUE(files().isFileExist("../a"));
    EXPECT_FALSE(files().isFileExist(std::string("../a\0.png", 9)));
}

TEST_F(FileUtilsTest, TheWritablePathAlwaysEndsWithASlash)
{
    EXPECT_EQ(files().getWritablePath(), writablePath());
    const std::pair<std::string, std::string> cases[] = {
        {"/data/app/files", "/data/app/files/"},
        {"/data/app/files/", "/data/app/files/"},
        {"/", "/"},
    };
    for (const auto& [given, expected] : cases) {
        files().setWritablePath(given);
        EXPECT_EQ(files().getWritablePath(), expected);
    }
    // Whatever path an empty argument leads to, it must not be empty itself, as callers append
    // names to it directly.
    files().setWritablePath("");
    EXPECT_EQ(files().getWritablePath().back(), '/');
}

TEST_F(FileUtilsTest, CreateDirectoryGivesTheModeAskedForWhateverTheUmask)
{
    // This mask would cut a requested 0755 down to 0755 & ~0277 = 0500. The mask belongs to the
    // whole process, so the results are stored and the old mask is put back before any ASSERT can
    // leave the test early.
    const mode_t previous = ::umask(0277);
    const std::string folder = writablePath() + "downloads";
    const bool created = files().createDirectory(folder, 0755);
    const bool again = files().createDirectory(folder, 0700);
    ::umask(previous);

    ASSERT_TRUE(created);
    EXPECT_TRUE(again) << "an existing folder is fine";
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask 07777 drops the file type bits that stat() returns together with the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0755u) << "an existing folder keeps its mode";

    LogCapture log;
    EXPECT_FALSE(files().createDirectory(writablePath() + "missing/child"));
    EXPECT_EQ(log.count(), 1u) << "only one level is created";
}

TEST_F(FileUtilsTest, AtomicWritesReplaceTheFileAndLeaveNoTemporaryBehind)
{
    const std::string path = writablePath() + "state.json";
    ASSERT_TRUE(files().writeFileAtomically(path, std::string_view("first")));
    // The second write goes through the byte overload and must replace the content written through
    // the text overload.
    ASSERT_TRUE(files().writeFileAtomically(path, std::vector<std::uint8_t>{'s', 'e', 'c', 'o', 'n', 'd'}));
    EXPECT_EQ(files().getStringFromFile(path), "second");
    EXPECT_EQ(entriesOf(writablePath()), std::set<std::string>{"state.json"});

    LogCapture log;
    EXPECT_FALSE(files().writeFileAtomically(writablePath() + "missing/state.json", std::string_view("x")));
    // The target here is an existing folder, which a file cannot replace.
    EXPECT_FALSE(files().writeFileAtomically(writablePath(), std::string_view("x")));
    EXPECT_EQ(log.count(), 2u);
    // The failed writes leave neither a temporary file nor a change to the file already there.
    EXPECT_EQ(entriesOf(writablePath()), std::set<std::string>{"state.json"});
}

TEST_F(FileUtilsTest, RemoveFileReportsWhetherThereWasOne)
{
    const std::string path = writablePath() + "old.bin";
    touch(writablePath(), "old.bin");
    EXPECT_TRUE(files().removeFile(path));
    // The second call finds nothing to delete and returns false, although the file is gone as the
    // caller wanted.
    EXPECT_FALSE(files().removeFile(path));
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
