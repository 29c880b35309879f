// The library's own HTTP requests (a few direct GETs), behind a replaceable backend.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// What a finished request gives its caller. `succeeded` is false when no
/// answer came (no connection, a refused address, a cancelled transfer); a
/// server's error status is an answer, with its status and body.
struct HttpResponse {
    bool succeeded = false;
    int status = 0;
    std::string body;
};

using HttpRequestId = std::uint64_t;
using HttpCompletion = std::function<void(const HttpResponse&)>;

/// Runs GET requests. A backend calls each completion once, on the main
/// thread, and never from inside `get` (a caller may still be setting up when
/// it returns); a cancelled request's completion is dropped uncalled, so a
/// screen that goes away cancels what it asked for.
class HttpClientBackend {
public:
    virtual ~HttpClientBackend() = default;
    /// Starts a GET of `url`. Ids start at 1 and are never reused; 0 means no
    /// request was started (its completion is dropped uncalled).
    virtual HttpRequestId get(const std::string& url, HttpCompletion done) = 0;
    /// Drops the completion of a request still running; unknown ids do nothing.
    virtual void cancel(HttpRequestId id) = 0;
};

/// Keeps every request until a test answers it; sends nothing. The default
/// backend, and the one tests read.
class RecordingHttpClient : public HttpClientBackend {
public:
    struct Request {
        HttpRequestId id = 0;
        std::string url;
    };

    HttpRequestId get(const std::string& url, HttpCompletion done) override;
    void cancel(HttpRequestId id) override;

    /// Every request asked for, in order (answered and cancelled ones too).
    const std::vector<Request>& requests() const { return requests_; }
    /// Requests still waiting for an answer.
    std::size_t pendingCount() const { return pending_.size(); }
    /// Completes a waiting request with `response`; false when `id` does not wait.
    bool respond(HttpRequestId id, const HttpResponse& response);

private:
    struct Pending {
        HttpRequestId id;
        HttpCompletion done;
    };

    std::vector<Request> requests_;
    std::vector<Pending> pending_;
    HttpRequestId nextId_ = 1;
};

/// Sends nothing and keeps nothing: every request fails at once (its
/// completion is dropped), for a build with nobody to send it.
class SilentHttpClient : public HttpClientBackend {
public:
    HttpRequestId get(const std::string& /*url*/, HttpCompletion /*done*/) override { return 0; }
    void cancel(HttpRequestId /*id*/) override {}
};

/// The current backend (a RecordingHttpClient until one is set).
HttpClientBackend& getHttpClient();
/// Installs `backend` and returns the previous one; null installs a fresh
/// RecordingHttpClient.
std::unique_ptr<HttpClientBackend> setHttpClient(std::unique_ptr<HttpClientBackend> backend);

} // namespace engine
