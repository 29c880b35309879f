/*
 * Queues GET requests under rising ids and answers them from a local folder once a frame is over.
 * `get` only appends to the pending list; `frameEnded` later reads the file, fills in the response
 * and runs the completion. `cancel` takes a waiting entry out of the list, so its completion never
 * runs.
 */
#include "host/desktop/HttpFolderClient.h"

#include "host/desktop/HttpFolder.h"

#include <algorithm>
#include <utility>

namespace desktop {
namespace {

/// The status a file found is answered with.
constexpr int kHttpFolderFoundStatus = 200;

} // namespace

HttpFolderClient::HttpFolderClient(std::shared_ptr<const HttpFolder> folder, std::FILE* trace)
    : folder_(std::move(folder)), trace_(trace)
{
}

engine::HttpRequestId HttpFolderClient::get(const std::string& url, engine::HttpCompletion done)
{
    const engine::HttpRequestId id = nextId_++;
    pending_.push_back({id, url, std::move(done)});
    return id;
}

void HttpFolderClient::cancel(engine::HttpRequestId id)
{
    std::erase_if(pending_, [id](const Pending& pending) { return pending.id == id; });
}

void HttpFolderClient::frameEnded()
{
    // Only what was asked for before this call; a completion may ask again, or cancel.
    std::vector<engine::HttpRequestId> due;
    // Ids are copied instead of iterators, because a completion may call `get` or `cancel` and
    // change `pending_` while the second loop runs.
    for (const Pending& pending : pending_)
        due.push_back(pending.id);
    for (const engine::HttpRequestId id : due) {
        const auto found =
            std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
        if (found == pending_.end()) continue; // cancelled by an earlier completion
        // Moved out and erased before its completion runs: a new `get` may reallocate the vector,
        // which would leave `found` dangling.
        Pending request = std::move(*found);
        pending_.erase(found);

        engine::HttpResponse response;
        // Without a folder, or without a readable file, the response keeps its default values.
        if (auto bytes = folder_ ? folder_->readFile(request.url) : std::nullopt) {
            response.succeeded = true;
            response.status = kHttpFolderFoundStatus;
            response.body.assign(bytes->begin(), bytes->end());
        }
        if (trace_) {
            std::fprintf(trace_, "   http get %s: %s\n", request.url.c_str(),
                         response.succeeded ? "ok" : "missing");
        }
        if (request.done) request.done(response);
    }
}

} // namespace desktop
