// HTTP transfers answered from a local folder, one frame later.
#include "host/desktop/HttpFolder.h"

#include "bridge/HostClasses.h"
#include "bridge/HostEntries.h"
#include "toolkit/SafeName.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace desktop {
namespace {

// A missing argument, one of another type and a null text all give null, so callers need a single
// test.
const std::string* textArg(const std::vector<host::HostArg>& args, std::size_t index)
{
    if (index >= args.size()) return nullptr;
    const auto* text = std::get_if<host::HostText>(&args[index]);
    return text && *text ? &**text : nullptr;
}

// Only an argument held as a 64-bit integer counts; a 32-bit one is not widened and gives 0, as a
// missing one does.
std::int64_t addressArg(const std::vector<host::HostArg>& args, std::size_t index)
{
    if (index >= args.size()) return 0;
    const auto* address = std::get_if<std::int64_t>(&args[index]);
    return address ? *address : 0;
}

std::optional<std::vector<std::uint8_t>> readWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is the normal way out, so only bad(), a real read error, counts
    // as failure. An empty file gives an empty vector, which differs from no value.
    if (in.bad()) return std::nullopt;
    return bytes;
}

} // namespace

HttpFolder::HttpFolder(std::filesystem::path root, std::FILE* trace) : root_(std::move(root)), trace_(trace)
{
}

// Each handler captures the shared pointer by value, so the folder stays alive as long as any
// handler that may call it.
void HttpFolder::registerOn(const std::shared_ptr<HttpFolder>& folder, host::InProcessHost& host)
{
    host.registerMethod(host_method::kReadFileFromHttpURL,
                        [folder](const auto& args) { return folder->accept(Kind::Read, args); });
    host.registerMethod(host_method::kWriteFileFromHttpURL,
                        [folder](const auto& args) { return folder->accept(Kind::Write, args); });
    host.registerMethod(host_method::kWriteZipFileFromHttpURL,
                        [folder](const auto& args) { return folder->accept(Kind::Zip, args); });
}

// Only records the transfer and returns an empty result at once; the answer goes out through the
// notify entries when frameEnded runs.
host::HostResult HttpFolder::accept(Kind kind, const std::vector<host::HostArg>& args)
{
    // (url, 2 settings, notifier, owner) for a read; (url, path, 2 settings, notifier, owner) otherwise.
    const std::size_t addresses = kind == Kind::Read ? 3 : 4;
    // `addresses` is the notifier's index and the owner follows it: 3 and 4 for a read, 4 and 5
    // for the others, which carry a path in second place.
    Transfer transfer{kind, {}, {}, addressArg(args, addresses), addressArg(args, addresses + 1)};
    // Without a url text the field stays empty. The transfer is queued all the same, finds no file
    // later and is answered as failed, so the requester still hears back.
    if (const std::string* url = textArg(args, 0)) transfer.url = *url;
    if (kind != Kind::Read) {
        if (const std::string* path = textArg(args, 1)) transfer.path = *path;
    }
    queue_.push_back(std::move(transfer));
    return {};
}

void HttpFolder::frameEnded()
{
    // Completions may ask for more (a retry): those wait for the next frame.
    const std::vector<Transfer> due = std::exchange(queue_, {});
    // Walks the list taken out of queue_, so a request accepted during a completion grows the now
    // separate queue_ and cannot disturb this loop.
    for (const Transfer& transfer : due)
        complete(transfer);
}

std::optional<std::filesystem::path> HttpFolder::localFileFor(std::string_view url) const
{
    std::string_view path = url;
    if (const auto scheme = path.find("://"); scheme != std::string_view::npos) {
        path.remove_prefix(scheme + 3);
        const auto slash = path.find('/');
        // The slash is kept here; the empty part it produces is skipped in the loop. A url that
        // ends after its host leaves nothing and so names no file.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash);
    }
    path = path.substr(0, path.find_first_of("?#"));
    std::filesystem::path file = root_;
    bool named = false;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        // One refused part refuses the whole url; skipping it would silently name a different
        // file.
        if (!isSafeFileName(part)) return std::nullopt;
        file /= std::string(part);
        named = true;
    }
    // Without this a url with no path would yield root_ itself, and a zip transfer would then copy
    // the entire folder.
    if (!named) return std::nullopt;
    return file;
}

std::optional<std::vector<std::uint8_t>> HttpFolder::readFile(std::string_view url) const
{
    const std::optional<std::filesystem::path> source = localFileFor(url);
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing. A directory is
    // not a regular file, so it reads as missing.
    if (!source || !std::filesystem::is_regular_file(*source, error)) return std::nullopt;
    return readWhole(*source);
}

// Both branches end in exactly one notify call, whether or not the transfer worked, carrying back
// the two addresses taken from the request.
void HttpFolder::complete(const Transfer& transfer)
{
    if (transfer.kind == Kind::Read) {
        const std::optional<std::vector<std::uint8_t>> bytes = readFile(transfer.url);
        const bool ok = bytes.has_value();
        if (trace_)
            std::fprintf(trace_, "   http read %s: %s\n", transfer.url.c_str(), ok ? "ok" : "missing");
        const auto length = static_cast<std::int64_t>(ok ? bytes->size() : 0);
        // The bytes belong to this function, so the pointer is good only during the call. An empty
        // file is passed as null with length 0, just as a missing one is.
        host_entry::notifyReadFileFromHttpURL(ok && !bytes->empty() ? bytes->data() : nullptr, length,
                                              transfer.notifier, transfer.owner);
        return;
    }
    const std::optional<std::filesystem::path> source = localFileFor(transfer.url);
    const bool ok = source && copyTo(*source, transfer);
    if (trace_) {
        std::fprintf(trace_, "   http %s %s -> %s: %s\n", transfer.kind == Kind::Zip ? "zip" : "download",
                     transfer.url.c_str(), transfer.path.c_str(), ok ? "ok" : "missing");
    }
    host_entry::notifyWriteFileFromHttpURL(ok, transfer.notifier, transfer.owner);
}

bool HttpFolder::copyTo(const std::filesystem::path& source, const Transfer& transfer) const
{
    namespace fs = std::filesystem;
    if (transfer.path.empty()) return false;
    const fs::path target(transfer.path);
    std::error_code error;
    // Tried first for downloads and zips alike, so an actual archive file is copied to the target
    // as it is, not unpacked.
    if (fs::is_regular_file(source, error)) {
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
        return !error;
    }
    if (transfer.kind == Kind::Zip && fs::is_directory(source, error)) {
        // What unpacking the archive next to `target` would leave there.
        const fs::path into = target.parent_path();
        // The destination folder has to exist already. A bare file name has an empty parent path,
        // which is not a directory, so such a zip transfer fails here.
        if (!fs::is_directory(into, error)) return false;
        // Copies the contents of `source`, not the folder itself: a folder pack.zip holding a.png,
        // with target out/pack.zip, yields out/a.png. An error part way leaves the files copied so
        // far in place.
        fs::copy(source, into, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
        return !error;
    }
    // Reached when nothing usable is at `source`, or when a plain download names a directory.
    return false;
}

} // namespace desktop
