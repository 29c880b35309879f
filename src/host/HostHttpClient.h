// The library's own HTTP GETs on a device: the host's surface runs them and hands back the answers.
#pragma once

#include "engine/net/HttpClient.h"
#include "host/GlueReport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

/// Asks the host's surface for every GET (`GameSurface.httpGet(id, url)`) and
/// keeps only the completions still waiting; the host answers each request
/// once, later, on the library's main thread, through `httpDone`.
///
/// A host without the method (or whose method throws) gets one diagnostic
/// line, at the first request, and every request fails: `get` returns 0 and
/// the completion is dropped, as the client's contract has it. So does a
/// request the host answers before `httpGet` returns (a completion must
/// never run inside `get`); that answer is dropped with a diagnostic line.
class HostHttpClient final : public engine::HttpClientBackend {
public:
    engine::HttpRequestId get(const std::string& url, engine::HttpCompletion done) override;
    void cancel(engine::HttpRequestId id) override;

    /// The host's answer to request `id`: a negative status means no answer
    /// came (`succeeded` false, status 0, no body); otherwise the status and
    /// the body as given. An id that does not wait (unknown, cancelled,
    /// answered already) changes nothing. True when it completed a request.
    bool answer(std::int64_t id, std::int32_t status, std::string body);

    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        engine::HttpRequestId id;
        engine::HttpCompletion done;
    };

    GlueReport report_;
    std::vector<Pending> pending_;
    engine::HttpRequestId nextId_ = 1;
    /// The request whose `httpGet` runs now, and whether the host answered it meanwhile.
    engine::HttpRequestId starting_ = 0;
    bool answeredWhileStarting_ = false;
};

/// The entry the surface's `httpDone` export calls: `length` bytes of `body`
/// (null or 0: an empty body) as the answer to request `id` of the current
/// HTTP client, when that is the host's; otherwise nothing.
void httpDone(std::int64_t id, std::int32_t status, const std::uint8_t* body, std::size_t length);

} // namespace host
