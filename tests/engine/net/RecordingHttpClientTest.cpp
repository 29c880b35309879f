// The recording HTTP client tests answer by hand: ids, cancelling, and a
// completion that asks again while it runs.
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A request can be answered as long as it is pending. Cancelling or answering ends that, after
// which respond() returns false and the completion does not run.
TEST(RecordingHttpClient, AnswersOnlyWhatStillWaitsAndOnce)
{
    engine::RecordingHttpClient client;
    std::vector<std::string> bodies;
    // Both requests share this completion, so bodies shows which answers got through.
    const auto keep = [&](const engine::HttpResponse& response) { bodies.push_back(response.body); };
    const engine::HttpRequestId first = client.get("https://a.example.invalid/1", keep);
    const engine::HttpRequestId second = client.get("https://a.example.invalid/2", keep);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(client.pendingCount(), 2u);

    client.cancel(first);
    EXPECT_FALSE(client.respond(first, {true, 200, "late"}));
    EXPECT_TRUE(client.respond(second, {true, 200, "two"}));
    EXPECT_FALSE(client.respond(second, {true, 200, "again"}));
    // Cancelling an id that was never handed out has no effect.
    client.cancel(99);

    EXPECT_EQ(bodies, (std::vector<std::string>{"two"}));
    EXPECT_EQ(client.pendingCount(), 0u);
    // The request record keeps cancelled and answered requests, unlike the pending count.
    ASSERT_EQ(client.requests().size(), 2u);
    EXPECT_EQ(client.requests()[1].url, "https://a.example.invalid/2");
}

TEST(RecordingHttpClient, ACompletionMayAskAgain)
{
    engine::RecordingHttpClient client;
    engine::HttpRequestId retry = 0;
    const engine::HttpRequestId first =
        client.get("https://a.example.invalid/", [&](const engine::HttpResponse&) {
            // Runs inside respond(first), so the client must accept a new request while it is
            // delivering an answer. The retry gets id 2 and is the one left pending.
            retry = client.get("https://a.example.invalid/retry", nullptr);
        });
    EXPECT_TRUE(client.respond(first, {false, 0, ""}));
    EXPECT_EQ(retry, 2u);
    EXPECT_EQ(client.pendingCount(), 1u);
    // A request made with a null completion can still be answered.
    EXPECT_TRUE(client.respond(retry, {true, 200, ""}));
}

} // namespace
