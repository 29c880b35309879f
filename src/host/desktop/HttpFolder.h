// The desktop host's HTTP transfers: answered from a local folder, completed after the frame ends.
#pragma once

#include "host/InProcessHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

/// Plays the host's three HTTP transfers from a folder: a URL's path (scheme,
/// server, query and fragment dropped) names a file under the folder, so
/// "https://assets.example.invalid/store/SD/H-1.png" is "<folder>/store/SD/H-1.png".
/// A path with an empty name, "..", a leading dot, a separator inside a name
/// or a control character maps to nothing, so no URL reads outside the folder.
///
/// - a read ("readFileFromHttpURL_") completes with the file's bytes;
/// - a download ("writeFileFromHttpURL_") copies the file to the requested path;
/// - an archive ("writeZipFileFromHttpURL_") is copied as it is; as the host
///   unpacks archives, the URL may name a folder instead, whose contents are
///   copied into the folder of the requested path (where unpacking puts them).
///
/// A missing file, or a copy that fails, completes as a failure. The handlers
/// only queue the request: every completion goes through the library's
/// completion entries from `frameEnded()`, which the main loop calls after
/// each frame, so a request always waits for at least one frame's end (and
/// its autorelease drain).
class HttpFolder {
public:
    explicit HttpFolder(std::filesystem::path root, std::FILE* trace = nullptr);

    /// Registers the three transfer methods on `host`, answered by `folder`.
    static void registerOn(const std::shared_ptr<HttpFolder>& folder, host::InProcessHost& host);

    /// Completes every transfer asked for before this call; transfers asked
    /// for while it runs (a retry) wait for the next frame's end.
    void frameEnded();
    std::size_t pendingCount() const { return queue_.size(); }

    /// The file under the folder that the URL's path names; nothing when the
    /// URL has no path or a part that could leave the folder.
    std::optional<std::filesystem::path> localFileFor(std::string_view url) const;
    /// The bytes of the regular file the URL names (see `localFileFor`);
    /// nothing when there is none or it cannot be read.
    std::optional<std::vector<std::uint8_t>> readFile(std::string_view url) const;

private:
    enum class Kind { Read, Write, Zip };
    struct Transfer {
        Kind kind;
        std::string url;
        std::string path;
        std::int64_t notifier = 0;
        std::int64_t owner = 0;
    };

    host::HostResult accept(Kind kind, const std::vector<host::HostArg>& args);
    void complete(const Transfer& transfer);
    bool copyTo(const std::filesystem::path& source, const Transfer& transfer) const;

    std::filesystem::path root_;
    std::FILE* trace_;
    std::vector<Transfer> queue_;
};

} // namespace desktop
