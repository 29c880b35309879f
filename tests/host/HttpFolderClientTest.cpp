// The library's own GETs on the desktop: answered from the HTTP folder after the frame ends.
#include "host/desktop/HttpFolderClient.h"

#include "host/desktop/HttpFolder.h"
#include "support/GameFixture.h"

#include "core/NotificationNames.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/notify/ObserverRegistration.h"
#include "host/desktop/DesktopOptions.h"
#include "host/desktop/DesktopSession.h"
#include "host/desktop/Transcript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Drives the folder-backed HTTP client by hand: the client tests queue GETs, call frameEnded to
// let them complete, then check the recorded responses, the ids and pending count, or the printed
// trace. The last test runs a whole desktop session instead, and there the session's own loop ends
// the frames. Completions write into a local Answers, so that object has to outlive the call that
// answers them. Expected bodies are read from the same fixture folder the client serves.
const fs::path kClientRoot = fs::path(BLACKJACK_TEST_FIXTURES) / "http";
// The query matters: the file looked up is photos/p1.png without "?rand=7", while the printed
// trace line keeps the URL whole.
constexpr const char* kFoundUrl = "https://assets.example.invalid/photos/p1.png?rand=7";

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string, not an
// error.
std::string fileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Every completion a test's requests received, in order.
struct Answers {
    // The callback captures this, so the Answers must stay alive and in place until its last
    // request is answered or cancelled. Several requests may share one Answers.
    engine::HttpCompletion record()
    {
        return [this](const engine::HttpResponse& response) { responses.push_back(response); };
    }
    std::vector<engine::HttpResponse> responses;
};

struct ClientCase {
    const char* name;
    const char* url;
    bool succeeded;
};

TEST(HttpFolderClient, AnswersWithTheFileTheUrlNamesOrFails)
{
    // The ".." row would resolve to the existing photos/p1.png, so it shows that the path is
    // refused for its text and not because the file is absent.
    const ClientCase cases[] = {
        {"a file", kFoundUrl, true},
        {"a missing file", "https://assets.example.invalid/photos/none.png", false},
        {"a folder", "https://assets.example.invalid/photos/", false},
        {"out of the folder", "https://assets.example.invalid/photos/../photos/p1.png", false},
        {"no path", "https://assets.example.invalid", false},
        {"an empty url", "", false},
    };
    desktop::HttpFolderClient client(std::make_shared<desktop::HttpFolder>(kClientRoot));
    for (const ClientCase& c : cases) {
        // A fresh Answers per row keeps the expected count at one, although the client is shared
        // by all rows.
        Answers answers;
        client.get(c.url, answers.record());
        EXPECT_TRUE(answers.responses.empty()) << c.name << ": never from inside get";
        client.frameEnded();
        ASSERT_EQ(answers.responses.size(), 1u) << c.name;
        const engine::HttpResponse& response = answers.responses.front();
        EXPECT_EQ(response.succeeded, c.succeeded) << c.name;
        // A failure carries status 0 and an empty body; a missing file is not reported as 404.
        EXPECT_EQ(response.status, c.succeeded ? 200 : 0) << c.name;
        EXPECT_EQ(response.body, c.succeeded ? fileText(kClientRoot / "photos/p1.png") : "") << c.name;
    }
}

TEST(HttpFolderClient, CompletesOnlyWhatWasAskedBeforeTheFrameEndedAndNothingCancelled)
{
    desktop::HttpFolderClient client(std::make_shared<desktop::HttpFolder>(kClientRoot));
    Answers answers;
    const engine::HttpRequestId first = client.get(kFoundUrl, answers.record());
    const engine::HttpRequestId cancelled = client.get(kFoundUrl, answers.record());
    // Ids start at 1 and rise by one, which leaves 0 free as the "not set" value of `again` below.
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(cancelled, 2u);
    client.cancel(cancelled);
    client.cancel(99); // unknown: nothing
    engine::HttpRequestId again = 0;
    // This request takes id 3, so the retry made inside its completion gets 4.
    client.get(kFoundUrl, [&](const engine::HttpResponse& response) {
        answers.responses.push_back(response);
        // A retry from the completion waits for the next frame's end.
        again = client.get(kFoundUrl, answers.record());
        client.cancel(first); // already answered: nothing
    });
    // Of ids 1 to 3, number 2 was cancelled, so two responses arrive and the retry alone stays
    // pending.
    client.frameEnded();
    EXPECT_EQ(answers.responses.size(), 2u);
    EXPECT_EQ(again, 4u) << "ids are never reused";
    EXPECT_EQ(client.pendingCount(), 1u);
    client.frameEnded();
    EXPECT_EQ(answers.responses.size(), 3u);
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST(HttpFolderClient, PrintsEachAnswer)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* trace = open_memstream(&buffer, &size);
    {
        // The inner scope destroys the client before its trace stream is closed.
        desktop::HttpFolderClient client(std::make_shared<desktop::HttpFolder>(kClientRoot), trace);
        // An empty completion is accepted: the request is still carried out and printed.
        client.get(kFoundUrl, {});
        client.get("https://assets.example.invalid/none", {});
        client.frameEnded();
    }
    // Closing the stream brings buffer and size up to date; the buffer then belongs to the caller,
    // who frees it.
    std::fclose(trace);
    const std::string printed(buffer, size);
    std::free(buffer);
    EXPECT_EQ(printed, std::string("   http get ") + kFoundUrl +
                           ": ok\n   http get https://assets.example.invalid/none: missing\n");
}

class HttpFolderClientSession : public testing_support::GameFixture {};

TEST_F(HttpFolderClientSession, TheDesktopSessionAnswersTheLibrarysGetsFromItsFolder)
{
    // The library's GET, started when the transcript posts a notification.
    Answers answers;
    // The client is looked up when the notification arrives, so the GET goes to the one the
    // session has installed by then.
    engine::ObserverRegistration ask(this, "NotifyTestCmd2", [&](engine::RefCounted*) {
        engine::getHttpClient().get(kFoundUrl, answers.record());
    });
    desktop::Options options;
    options.width = 640;
    options.height = 360;
    options.assetFolder = BLACKJACK_ASSET_DIR;
    options.writableFolder = writablePath();
    options.httpFolder = kClientRoot.string() + "/";
    // The notification comes at 0.5 s, which leaves half a second of frames for the answer.
    options.seconds = 1;
    options.secondsGiven = true;
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    ASSERT_TRUE(desktop::runSession(options, {{0.5, "Notification", 0, "NotifyTestCmd2"}}, out));
    std::fclose(out);
    const std::string printed(buffer, size);
    std::free(buffer);

    ASSERT_EQ(answers.responses.size(), 1u) << printed;
    EXPECT_TRUE(answers.responses.front().succeeded);
    EXPECT_EQ(answers.responses.front().body, fileText(kClientRoot / "photos/p1.png"));
    EXPECT_NE(printed.find(std::string("   http get ") + kFoundUrl + ": ok\n"), std::string::npos) << printed;
    EXPECT_NE(dynamic_cast<engine::RecordingHttpClient*>(&engine::getHttpClient()), nullptr)
        << "the session's client goes with it";
}

} // namespace
