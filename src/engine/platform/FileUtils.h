// The resource locator: search paths, full-path lookup, the writable folder and file reads and writes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Finds packaged and downloaded files and reads and writes them.
///
/// A relative name is looked up in every search path in order and, inside
/// each search path, in every resolution sub-folder in order (the game sets
/// {"en/", ""}, so the language folder is tried first); the first candidate
/// that exists wins. Search paths are either absolute (the writable folders
/// that downloads land in) or relative to the resource root.
///
/// Nothing is cached: a file that did not exist at one lookup (a download in
/// progress) is found by the next one, and a file that disappears is no longer
/// returned.
///
/// Names may come from server data and hold "..", "/" or NULs. They are not
/// sanitised here (callers that build names from server text do that), but no
/// name makes a lookup crash or read outside the name: a name with a NUL
/// never exists.
///
/// Configuration and lookups are safe to use from worker threads once the
/// instance exists (the main thread creates it at start-up).
class FileUtils {
public:
    static FileUtils* getInstance();
    /// Destroys the instance (tests start each case with a fresh one).
    static void destroyInstance();

    /// The folder of packaged assets; relative search paths are under it. A
    /// relative folder is taken relative to the current directory at the time
    /// of the call. Default: the current directory.
    void setResourceRoot(const std::string& folder);
    /// Absolute and ending with "/".
    std::string getResourceRoot() const;

    /// Replaces the search paths. An empty list searches the resource root
    /// itself, as the default list {""} does.
    void setSearchPaths(const std::vector<std::string>& paths);
    /// Appends a search path; it is tried after every existing one.
    void addSearchPath(const std::string& path);
    /// As set, each ending with "/" (the empty path stays empty).
    std::vector<std::string> getSearchPaths() const;
    /// The sub-folders tried inside every search path, in order. Default {""}.
    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    std::vector<std::string> getSearchResolutionsOrder() const;

    /// The absolute path `name` stands for: an absolute name as it is,
    /// otherwise the first existing search path + resolution + name (made
    /// lexically normal, so "a/./b.png" and "a/b.png" give the same text).
    /// When no candidate exists the name comes back unchanged, so opening it
    /// fails in the caller.
    std::string fullPathForFilename(const std::string& name) const;
    static bool isAbsolutePath(std::string_view path);

    /// True when the name resolves to an existing regular file.
    bool isFileExist(const std::string& name) const;
    /// True when the name resolves to an existing folder.
    bool isDirectoryExist(const std::string& name) const;
    /// The size in bytes of the file the name resolves to, or -1 when there is
    /// no such regular file.
    std::int64_t getFileSize(const std::string& name) const;
    /// True for an existing regular file of at least one byte (a download
    /// that was created but not yet written does not count).
    bool isFileExistAndNotEmpty(const std::string& name) const { return getFileSize(name) > 0; }

    /// The whole content of the file the name resolves to; nullopt (with one
    /// diagnostic line) when it cannot be opened or read.
    std::optional<std::vector<std::uint8_t>> getFileData(const std::string& name) const;
    /// The file's content as text; "" (with one diagnostic line) when it
    /// cannot be read. Use getFileData to tell an empty file from a missing one.
    std::string getStringFromFile(const std::string& name) const;

    /// The folder the game may write (settings, downloads). Always ends with "/".
    std::string getWritablePath() const;
    /// Default: the current directory. A "/" is appended when missing.
    void setWritablePath(const std::string& folder);

    /// Creates one folder level with exactly `mode` (0755 by default),
    /// whatever the process umask. True when the folder exists afterwards; an
    /// existing folder is left as it is.
    bool createDirectory(const std::string& path, mode_t mode = 0755) const;
    /// Deletes a file; true when it existed and is gone.
    bool removeFile(const std::string& path) const;
    /// Replaces the file's content so that a reader sees either the old or the
    /// new content, never a part: the bytes go to a temporary file in the same
    /// folder, which is then renamed over the target. The file is readable and
    /// writable by its owner only. False (with one diagnostic line, and no
    /// temporary file left behind) on failure.
    bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) const;
    bool writeFileAtomically(const std::string& path, std::string_view text) const;

private:
    FileUtils();

    mutable std::mutex mutex_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_{""};
    std::vector<std::string> resolutionsOrder_{""};
    std::string writablePath_;
};

/// A name as it may appear in a diagnostic line: control bytes and NULs are
/// shown as "?" and very long names are cut, so a hostile name cannot break
/// the log.
std::string printableName(std::string_view name);

} // namespace engine
