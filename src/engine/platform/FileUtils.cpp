// The resource locator: lookups through the search paths, reads, and atomic writes.
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// Turns resource names into paths on disk and reads, measures, creates, removes and replaces files
// there. Reads and existence checks first pass the name through fullPathForFilename, while
// createDirectory, removeFile and writeFileAtomically take their path as given, without the search
// paths. The folder settings are shared between threads under mutex_, which is held just long
// enough to copy or swap them, not during disk access. Failures come back as return values, and
// most of them also log one line with the name cleaned by printableName.
FileUtils* sharedFileUtils = nullptr;

/// Longest name shown in a diagnostic line.
constexpr std::size_t kMaxPrintedName = 200;

// The system calls below take C strings, which end at the first NUL. Without this test "a.png"
// followed by a NUL and more text would silently open "a.png".
bool hasNul(std::string_view text)
{
    return text.find('\0') != std::string_view::npos;
}

// An empty folder must stay empty: as a search path it means the resource root itself, while "/"
// would count as absolute and search from the top of the file system.
std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string currentFolder()
{
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string("/") : withSlash(current.string());
}

/// `folder` made absolute against the current directory, normal, ending with "/".
std::string absoluteFolder(const std::string& folder)
{
    // With "/app" as the current directory, "data/../assets" becomes "/app/assets/". The text is
    // normalised without touching the disk, so the folder need not exist yet.
    if (folder.empty() || hasNul(folder)) return currentFolder();
    std::filesystem::path path(folder);
    if (!path.is_absolute()) path = std::filesystem::path(currentFolder()) / path;
    return withSlash(path.lexically_normal().string());
}

std::string errorText(int code)
{
    return std::error_code(code, std::generic_category()).message();
}

bool statPath(const std::string& path, struct stat& info)
{
    return !path.empty() && !hasNul(path) && ::stat(path.c_str(), &info) == 0;
}

/// Writes all of `bytes`, retrying short writes and interruptions.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size)
{
    // write may take fewer bytes than offered: if it takes 4 of 10, the pointer moves on by 4 and
    // the next round offers 6. On failure errno is left untouched for the caller to report. Zero
    // bytes succeed at once, which gives an empty file.
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

std::string printableName(std::string_view name)
{
    std::string out;
    const std::size_t shown = std::min(name.size(), kMaxPrintedName);
    out.reserve(shown + 3);
    for (std::size_t i = 0; i < shown; ++i) {
        // Plain char may be signed, and then bytes from 0x80 up would be negative and pass the "<
        // 0x20" test. The conversion keeps UTF-8 letters from turning into "?".
        const auto byte = static_cast<unsigned char>(name[i]);
        out += byte < 0x20 || byte == 0x7f ? '?' : name[i];
    }
    // The dots come on top of the limit, so a name of 250 bytes gives 203 characters.
    if (shown < name.size()) out += "...";
    return out;
}

FileUtils* FileUtils::getInstance()
{
    if (!sharedFileUtils) sharedFileUtils = new FileUtils();
    return sharedFileUtils;
}

void FileUtils::destroyInstance()
{
    delete sharedFileUtils;
    sharedFileUtils = nullptr;
}

// Both folders are fixed as absolute text here, so a later change of the current directory does
// not move them.
FileUtils::FileUtils() : resourceRoot_(currentFolder()), writablePath_(currentFolder()) {}

void FileUtils::setResourceRoot(const std::string& folder)
{
    std::string root = absoluteFolder(folder);
    std::lock_guard lock(mutex_);
    resourceRoot_ = std::move(root);
}

std::string FileUtils::getResourceRoot() const
{
    std::lock_guard lock(mutex_);
    return resourceRoot_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    // The new list is built before the lock is taken, so lookups on other threads wait only for
    // the move and see either the old list or the new one.
    std::vector<std::string> normal;
    normal.reserve(paths.size());
    for (const std::string& path : paths)
        normal.push_back(withSlash(path));
    std::lock_guard lock(mutex_);
    searchPaths_ = std::move(normal);
}

void FileUtils::addSearchPath(const std::string& path)
{
    std::lock_guard lock(mutex_);
    searchPaths_.push_back(withSlash(path));
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order)
{
    std::vector<std::string> normal;
    normal.reserve(order.size());
    for (const std::string& folder : order)
        normal.push_back(withSlash(folder));
    std::lock_guard lock(mutex_);
    resolutionsOrder_ = std::move(normal);
}

std::vector<std::string> FileUtils::getSearchResolutionsOrder() const
{
    std::lock_guard lock(mutex_);
    return resolutionsOrder_;
}

bool FileUtils::isAbsolutePath(std::string_view path)
{
    return !path.empty() && path.front() == '/';
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty() || hasNul(name) || isAbsolutePath(name)) return name;

    std::string root;
    std::vector<std::string> searchPaths;
    std::vector<std::string> resolutions;
    {
        // Works on copies so that the stat calls below run without the lock, and one lookup sees a
        // consistent set of folders even if another thread changes them meanwhile.
        std::lock_guard lock(mutex_);
        root = resourceRoot_;
        // An empty list becomes one empty entry; otherwise the loops would run zero times and
        // nothing would be found.
        searchPaths = searchPaths_.empty() ? std::vector<std::string>{""} : searchPaths_;
        resolutions = resolutionsOrder_.empty() ? std::vector<std::string>{""} : resolutionsOrder_;
    }
    for (const std::string& searchPath : searchPaths) {
        const std::string base = isAbsolutePath(searchPath) ? searchPath : root + searchPath;
        for (const std::string& resolution : resolutions) {
            // With root "/app/", search path "", resolutions {"en/", ""} and name "ui/./a.png",
            // this tries "/app/en/ui/a.png" and then "/app/ui/a.png". The slash that each setter
            // appends is what makes plain concatenation valid.
            const std::string candidate =
                std::filesystem::path(base + resolution + name).lexically_normal().string();
            struct stat info {};
            // Any existing entry ends the search, folders included; callers that need a regular
            // file check the type themselves.
            if (statPath(candidate, info)) return candidate;
        }
    }
    return name;
}

bool FileUtils::isFileExist(const std::string& name) const
{
    struct stat info {};
    return statPath(fullPathForFilename(name), info) && S_ISREG(info.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& name) const
{
    struct stat info {};
    return statPath(fullPathForFilename(name), info) && S_ISDIR(info.st_mode);
}

std::int64_t FileUtils::getFileSize(const std::string& name) const
{
    struct stat info {};
    if (!statPath(fullPathForFilename(name), info) || !S_ISREG(info.st_mode)) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

std::optional<std::vector<std::uint8_t>> FileUtils::getFileData(const std::string& name) const
{
    const std::string path = fullPathForFilename(name);
    const auto fail = [&](const std::string& reason) -> std::optional<std::vector<std::uint8_t>> {
        logDiagnostic("FileUtils: cannot read '" + printableName(name) + "': " + reason);
        return std::nullopt;
    };
    if (path.empty() || hasNul(path)) return fail("no such file");

    // O_CLOEXEC keeps the descriptor from leaking into a program started by another thread during
    // the read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errorText(errno));
    struct stat info {};
    // Checks the opened descriptor rather than the path, so the type test and the reads concern
    // the same file even if the path is replaced in between.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }

    std::vector<std::uint8_t> bytes;
    // Only a hint that saves reallocations; the result's length comes from the reads.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    // Read to the end rather than trusting the size: a file being written
    // elsewhere may grow or shrink between fstat and the reads.
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may overwrite errno.
            const int code = errno;
            ::close(fd);
            return fail(errorText(code));
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& name) const
{
    const auto bytes = getFileData(name);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::string FileUtils::getWritablePath() const
{
    std::lock_guard lock(mutex_);
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& folder)
{
    // A relative folder stays relative here, unlike in setResourceRoot.
    std::string path = folder.empty() ? currentFolder() : withSlash(folder);
    std::lock_guard lock(mutex_);
    writablePath_ = std::move(path);
}

bool FileUtils::createDirectory(const std::string& path, mode_t mode) const
{
    if (path.empty() || hasNul(path)) {
        logDiagnostic("FileUtils: cannot create folder '" + printableName(path) + "'");
        return false;
    }
    // Creates first and examines the failure afterwards, so a folder made by another thread or
    // process at the same moment still counts as success. EEXIST is also reported when a file has
    // that name, hence the folder test. The code is saved because that stat can change errno.
    if (::mkdir(path.c_str(), mode) != 0) {
        const int code = errno;
        struct stat info {};
        if (code == EEXIST && statPath(path, info) && S_ISDIR(info.st_mode)) return true;
        logDiagnostic("FileUtils: cannot create folder '" + printableName(path) + "': " + errorText(code));
        return false;
    }
    // mkdir applies the umask; chmod sets the mode we were asked for.
    if (::chmod(path.c_str(), mode) != 0) {
        logDiagnostic("FileUtils: cannot set the mode of '" + printableName(path) + "': " + errorText(errno));
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) const
{
    if (path.empty() || hasNul(path)) return false;
    if (::unlink(path.c_str()) == 0) return true;
    // A missing file is an ordinary outcome and returns false without a log line.
    if (errno != ENOENT) {
        logDiagnostic("FileUtils: cannot remove '" + printableName(path) + "': " + errorText(errno));
    }
    return false;
}

bool FileUtils::writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) const
{
    const auto fail = [&](const std::string& reason) {
        logDiagnostic("FileUtils: cannot write '" + printableName(path) + "': " + reason);
        return false;
    };
    if (path.empty() || hasNul(path) || path.back() == '/') return fail("not a file name");

    // The temporary file sits beside the target so the rename never crosses
    // file systems, which is what makes the replacement atomic.
    std::string temporary = path + ".tmp-XXXXXX";
    // mkstemp replaces the six X characters inside the string itself, so afterwards `temporary`
    // holds the real name needed by rename and unlink. It also opens the file with owner-only
    // access, which the target inherits through the rename.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return fail(errorText(errno));

    bool written = writeAll(fd, bytes.data(), bytes.size());
    int code = written ? 0 : errno;
    // Without the sync, a crash shortly after the rename can leave an empty
    // file under the new name on some file systems.
    if (written && ::fsync(fd) != 0) {
        written = false;
        code = errno;
    }
    // close comes first in the condition so that the descriptor is released even after a failed
    // write. Testing `written` second keeps the earlier error code from being replaced. A close
    // error counts as a failure because some file systems report lost writes only then.
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    // Reached only with complete, synced content, so any earlier failure leaves the old target as
    // it was.
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return fail(errorText(code));
    }
    return true;
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view text) const
{
    // Views the characters as bytes without copying them; no terminating NUL is written.
    return writeFileAtomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace engine
