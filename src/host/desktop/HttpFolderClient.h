// The library's own HTTP GETs on the desktop: answered from the host's HTTP folder after the frame ends.
#pragma once

#include "engine/net/HttpClient.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

class HttpFolder;

/// Answers every GET from the desktop host's HTTP folder, through the same
/// mapping as the host's transfers (HttpFolder::readFile): a file found is an
/// answer with status 200 and its bytes; a missing file, or a URL that maps
/// to nothing, completes as a failure (`succeeded` false, status 0).
///
/// Requests only wait: `frameEnded()`, which the main loop calls after each
/// frame, completes them, so a completion always comes at least one frame's
/// end after its request (and never from inside `get`). Each completion is
/// printed to `trace` when one is given ("   http get URL: ok").
class HttpFolderClient final : public engine::HttpClientBackend {
public:
    HttpFolderClient(std::shared_ptr<const HttpFolder> folder, std::FILE* trace = nullptr);

    engine::HttpRequestId get(const std::string& url, engine::HttpCompletion done) override;
    void cancel(engine::HttpRequestId id) override;

    /// Completes every request asked for before this call; requests asked for
    /// while it runs (from a completion) wait for the next frame's end.
    void frameEnded();
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        engine::HttpRequestId id;
        std::string url;
        engine::HttpCompletion done;
    };

    std::shared_ptr<const HttpFolder> folder_;
    std::FILE* trace_;
    std::vector<Pending> pending_;
    engine::HttpRequestId nextId_ = 1;
};

} // namespace desktop
