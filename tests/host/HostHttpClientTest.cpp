// The library's own GETs on a device: each asked of the host's surface, each answer completing its
// request once, and hosts that lack the glue, answer too early or answer what nobody waits for.
#include "host/HostHttpClient.h"

#include "engine/platform/LogCapture.h"

#include "bridge/HostClasses.h"
#include "host/HostMethods.h"
#include "host/InProcessHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using host::HostResult;
using host::HostText;
using testing_support::LogCapture;

// Each test gets a new fixture, and with it an empty surface: until answerGets registers httpGet,
// the host has no such method and requests fail.
class HostHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { host::HostMethods::setBackend(surface); }
    void TearDown() override
    {
        // Both settings are global. Clearing them keeps a later test from reaching this surface,
        // or a client whose completions point into this fixture.
        host::HostMethods::setBackend(nullptr);
        engine::setHttpClient(nullptr);
    }
    /// Takes every GET; `inside` runs within the host's method (an early answer).
    void answerGets(std::function<void(std::int64_t id)> inside = {})
    {
        // Registering again replaces the earlier handler, which a test below uses to turn an early
        // answer off. The empty result still counts as an answered call, unlike a method that is
        // not there.
        surface->registerMethod(host_method::kHttpGet, [inside](const std::vector<host::HostArg>& args) {
            if (inside && !args.empty()) inside(std::get<std::int64_t>(args[0]));
            return HostResult{};
        });
    }
    // The completion captures the fixture and stores a copy of each response, so it must not run
    // after the test has ended.
    engine::HttpCompletion record()
    {
        return [this](const engine::HttpResponse& response) { responses.push_back(response); };
    }

    std::shared_ptr<host::InProcessHost> surface = std::make_shared<host::InProcessHost>();
    std::vector<engine::HttpResponse> responses;
};

TEST_F(HostHttpClientTest, AsksTheSurfaceWithTheIdAndTheUrl)
{
    // The host only takes the requests here. Ids count up from 1 within the client, so the second
    // call must carry id 2 along with its own URL.
    answerGets();
    host::HostHttpClient client;
    EXPECT_EQ(client.get("https://lookup.example.invalid/?machineid=1", record()), 1u);
    EXPECT_EQ(client.get("https://lookup.example.invalid/?machineid=2", record()), 2u);
    const auto calls = surface->callsOf("httpGet");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(std::get<std::int64_t>(calls[1].args.at(0)), 2);
    EXPECT_EQ(std::get<HostText>(calls[1].args.at(1)),
              HostText{"https://lookup.example.invalid/?machineid=2"});
    EXPECT_TRUE(responses.empty()) << "nothing before the host answers";
    EXPECT_EQ(client.pendingCount(), 2u);
}

// The first status and body are what the host reports; the seen ones are what the completion
// receives, which differ when the request failed.
struct AnswerCase {
    const char* name;
    std::int32_t status;
    std::string body;
    bool succeeded;
    std::int32_t seenStatus;
    std::string seenBody;
};

TEST_F(HostHttpClientTest, EachAnswerCompletesItsRequestOnce)
{
    // A negative status means that no answer came: succeeded is false, the status becomes 0 and
    // the body is dropped, so -1 with "ignored" arrives as 0 and "". A 404 is still a success,
    // since the server did answer. The explicit length of 3 keeps the zero byte inside the string.
    const AnswerCase cases[] = {
        {"an answer", 200, R"([["a@an","Nick"]])", true, 200, R"([["a@an","Nick"]])"},
        {"a server's error is an answer", 404, "gone", true, 404, "gone"},
        {"an empty body", 204, "", true, 204, ""},
        {"bytes kept as they are", 200, std::string("a\0\xFF", 3), true, 200, std::string("a\0\xFF", 3)},
        {"no answer", -1, "ignored", false, 0, ""},
        {"any negative status", -500, "", false, 0, ""},
    };
    answerGets();
    host::HostHttpClient client;
    for (const AnswerCase& c : cases) {
        // Cleared for each case, so the size check below counts this request's completions alone.
        responses.clear();
        const auto id = static_cast<std::int64_t>(client.get("https://lookup.example.invalid/", record()));
        EXPECT_TRUE(client.answer(id, c.status, c.body)) << c.name;
        // The first answer used the id up, so the second is refused and must not add a response.
        EXPECT_FALSE(client.answer(id, 200, "again")) << c.name << ": answered once";
        ASSERT_EQ(responses.size(), 1u) << c.name;
        EXPECT_EQ(responses[0].succeeded, c.succeeded) << c.name;
        EXPECT_EQ(responses[0].status, c.seenStatus) << c.name;
        EXPECT_EQ(responses[0].body, c.seenBody) << c.name;
    }
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HostHttpClientTest, AnswersNobodyWaitsForChangeNothing)
{
    answerGets();
    host::HostHttpClient client;
    const auto kept = static_cast<std::int64_t>(client.get("https://a.example.invalid/", record()));
    const auto cancelled = static_cast<std::int64_t>(client.get("https://b.example.invalid/", record()));
    client.cancel(static_cast<engine::HttpRequestId>(cancelled));
    // With kept as 1 and cancelled as 2, these are a cancelled id, zero, a negative one, the
    // unused 101 and both ends of the range. The extremes also catch an id being cut to fewer bits
    // and then matching a waiting request.
    for (std::int64_t id : {cancelled, std::int64_t{0}, std::int64_t{-1}, kept + 100, INT64_MIN, INT64_MAX})
        EXPECT_FALSE(client.answer(id, 200, "x")) << id;
    EXPECT_TRUE(responses.empty());
    EXPECT_EQ(client.pendingCount(), 1u);
    // The request that was kept can still be answered after all the refused ids.
    EXPECT_TRUE(client.answer(kept, 200, "x"));
}

TEST_F(HostHttpClientTest, ACompletionMayAskAgain)
{
    answerGets();
    host::HostHttpClient client;
    engine::HttpRequestId second = 0;
    // The completion calls get on the client that is still inside answer, so the client's waiting
    // requests change while it runs. The failed first request is not recorded, which is why one
    // response is expected at the end.
    const auto first = client.get("https://a.example.invalid/", [&](const engine::HttpResponse&) {
        second = client.get("https://a.example.invalid/retry", record());
    });
    EXPECT_TRUE(client.answer(static_cast<std::int64_t>(first), -1, ""));
    ASSERT_NE(second, 0u);
    EXPECT_TRUE(client.answer(static_cast<std::int64_t>(second), 200, "ok"));
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].body, "ok");
}

TEST_F(HostHttpClientTest, AHostWithoutTheGlueIsToldOnceAndEveryRequestFails)
{
    // No httpGet is registered, so each get returns 0, the value for a request that was not
    // started. Three tries must leave a single log line.
    host::HostHttpClient client;
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(client.get("https://a.example.invalid/", record()), 0u);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(client.pendingCount(), 0u) << "nothing kept";
    // Id 1 is the first a client gives out, so this would find a failed request that had been left
    // waiting.
    EXPECT_FALSE(client.answer(1, 200, "late"));
    EXPECT_TRUE(responses.empty());
}

TEST_F(HostHttpClientTest, AnAnswerBeforeTheRequestIsStartedFailsIt)
{
    // The client is declared before the handler that refers to it. The surface outlives the
    // client, but answerGets below replaces that handler before the client goes away.
    host::HostHttpClient client;
    // The host answers from inside its own httpGet.
    answerGets([&client](std::int64_t id) { EXPECT_FALSE(client.answer(id, 200, "too early")); });
    LogCapture log;
    // The handler runs within this call and its answer is refused. Since the host gave its answer
    // away, none can follow, so get reports failure through 0 and leaves the completion unused.
    EXPECT_EQ(client.get("https://a.example.invalid/", record()), 0u);
    EXPECT_TRUE(responses.empty()) << "never from inside get";
    EXPECT_EQ(client.pendingCount(), 0u);
    EXPECT_EQ(log.count(), 1u);

    answerGets();
    const auto id = static_cast<std::int64_t>(client.get("https://a.example.invalid/", record()));
    EXPECT_TRUE(client.answer(id, 200, "in time")) << "the next request is unharmed";
}

TEST_F(HostHttpClientTest, TheEntryAnswersTheHostsClientOnly)
{
    answerGets();
    const std::uint8_t bytes[] = {'o', 'k', '!'};
    // No HostHttpClient is installed yet, so the call must pass without effect, even though 1 is
    // the id the next client gives out first.
    host::httpDone(1, 200, bytes, 3); // the recording client: nothing
    auto installed = std::make_unique<host::HostHttpClient>();
    // The raw pointer is taken before ownership moves to the engine, and stays valid until
    // TearDown replaces the client.
    host::HostHttpClient* client = installed.get();
    engine::setHttpClient(std::move(installed));
    const auto first = static_cast<std::int64_t>(client->get("https://a.example.invalid/", record()));
    const auto second = static_cast<std::int64_t>(client->get("https://b.example.invalid/", record()));
    // The length decides, not the array: 2 of the 3 bytes give "ok". The null pointer on the next
    // call comes with a length of 5, which must not lead to a read.
    host::httpDone(first, 200, bytes, 2);
    host::httpDone(second, 200, nullptr, 5);
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_EQ(responses[0].body, "ok");
    EXPECT_EQ(responses[1].body, "") << "no bytes: an empty body";
}

} // namespace
