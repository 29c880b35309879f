/*
 * Numbers each GET, hands it to the host and parks its completion until an answer with that number
 * arrives. Answers enter through httpDone, which copies the body and passes it to answer, where
 * the completion runs. While the host call is under way, starting_ holds its number, which lets
 * answer recognise a reply that comes too early.
 */
#include "host/HostHttpClient.h"

#include "bridge/HostClasses.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <utility>

namespace host {

engine::HttpRequestId HostHttpClient::get(const std::string& url, engine::HttpCompletion done)
{
    const engine::HttpRequestId id = nextId_++;
    starting_ = id;
    answeredWhileStarting_ = false;
    const auto started = report_.call(host_method::kHttpGet, {static_cast<std::int64_t>(id), HostText{url}},
                                      "the library's own HTTP requests fail");
    starting_ = 0;
    // Nothing is parked before this point, so a failed request leaves no entry behind. Its number
    // is still used up.
    if (!started || answeredWhileStarting_) return 0;
    pending_.push_back({id, std::move(done)});
    return id;
}

void HostHttpClient::cancel(engine::HttpRequestId id)
{
    std::erase_if(pending_, [id](const Pending& pending) { return pending.id == id; });
}

bool HostHttpClient::answer(std::int64_t id, std::int32_t status, std::string body)
{
    // starting_ is 0 when no request is being started, so an id of 0 would pass the next test as
    // an early answer.
    if (id <= 0) return false;
    const auto request = static_cast<engine::HttpRequestId>(id);
    if (request == starting_) {
        answeredWhileStarting_ = true;
        engine::logDiagnostic("host glue GameSurface.httpDone: request " + std::to_string(id) +
                              " answered before httpGet returned; the request fails");
        return false;
    }
    const auto found = std::find_if(pending_.begin(), pending_.end(),
                                    [request](const Pending& pending) { return pending.id == request; });
    if (found == pending_.end()) return false;
    // The completion may start or cancel requests: take it out first.
    engine::HttpCompletion done = std::move(found->done);
    pending_.erase(found);
    engine::HttpResponse response;
    // succeeded means that an answer came, not that it was good: 404 gives true with status 404,
    // while -1 leaves the response at its defaults.
    if (status >= 0) {
        response.succeeded = true;
        response.status = status;
        response.body = std::move(body);
    }
    if (done) done(response);
    return true;
}

void httpDone(std::int64_t id, std::int32_t status, const std::uint8_t* body, std::size_t length)
{
    auto* client = dynamic_cast<HostHttpClient*>(&engine::getHttpClient());
    if (!client) return;
    std::string bytes;
    if (body && length > 0) bytes.assign(reinterpret_cast<const char*>(body), length);
    client->answer(id, status, std::move(bytes));
}

} // namespace host
