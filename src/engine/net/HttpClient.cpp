/*
 * Keeps the one current HTTP backend and implements the recording kind it starts as. A request
 * enters both a lasting log and a waiting list; respond and cancel touch only the waiting list.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

std::unique_ptr<HttpClientBackend>& currentBackend()
{
    static std::unique_ptr<HttpClientBackend> backend = std::make_unique<RecordingHttpClient>();
    return backend;
}

} // namespace

HttpRequestId RecordingHttpClient::get(const std::string& url, HttpCompletion done)
{
    const HttpRequestId id = nextId_++;
    requests_.push_back({id, url});
    pending_.push_back({id, std::move(done)});
    return id;
}

void RecordingHttpClient::cancel(HttpRequestId id)
{
    std::erase_if(pending_, [id](const Pending& pending) { return pending.id == id; });
}

bool RecordingHttpClient::respond(HttpRequestId id, const HttpResponse& response)
{
    const auto found = std::find_if(pending_.begin(), pending_.end(),
                                    [id](const Pending& pending) { return pending.id == id; });
    if (found == pending_.end()) return false;
    // The completion may start or cancel requests: take it out first.
    HttpCompletion done = std::move(found->done);
    pending_.erase(found);
    // An empty completion is skipped, since calling one would throw; the request still counts as
    // answered.
    if (done) done(response);
    return true;
}

HttpClientBackend& getHttpClient()
{
    return *currentBackend();
}

std::unique_ptr<HttpClientBackend> setHttpClient(std::unique_ptr<HttpClientBackend> backend)
{
    if (!backend) backend = std::make_unique<RecordingHttpClient>();
    // The caller receives ownership of the old backend. Ignoring the result destroys it, along
    // with its waiting completions and the validity of references from getHttpClient.
    return std::exchange(currentBackend(), std::move(backend));
}

} // namespace engine
