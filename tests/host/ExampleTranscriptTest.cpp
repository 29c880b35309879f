// Every round example played in-process through the desktop session: the lines the library sends and what
// the user is offered, in order, and the scene's node tree at the end, against checked-in files.
//
// After a deliberate change, rewrite them all and review the diff:
//   BLACKJACK_UPDATE_SNAPSHOTS=1 build/debug/tests/host_tests --gtest_filter='Examples/ExampleTranscript.*'
#include "support/GameFixture.h"
#include "support/SessionTrace.h"
#include "support/TextSnapshot.h"

#include "host/desktop/DesktopOptions.h"
#include "host/desktop/DesktopSession.h"
#include "host/desktop/Transcript.h"

#include "engine/director/Director.h"
#include "engine/node/NodeTreeDump.h"
#include "engine/node/Scene.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::filesystem::path kExampleCheckoutRoot =
    std::filesystem::path(BLACKJACK_TEST_FIXTURES).parent_path().parent_path();

/// The printed lines that make the conversation with the server and the user,
/// without their times: what was sent ("-> sendString ...") and what was
/// offered ("offered: ..."), in the order they happened.
std::string exampleConversation(const std::string& printed)
{
    constexpr std::string_view kSent = "-> sendString ";
    constexpr std::string_view kOffered = "offered: ";
    std::string conversation;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(kSent, 0) == 0) {
            conversation += line + "\n";
        } else if (const auto at = line.find(" s  " + std::string(kOffered)); at != std::string::npos) {
            conversation += line.substr(at + 4) + "\n";
        }
    }
    return conversation;
}

/// The moment of the first round end (key 96) in the transcript, when every
/// result of the round is on the table; nothing without one.
std::optional<double> exampleRoundEndAt(const std::vector<desktop::TranscriptLine>& transcript)
{
    double at = 0;
    for (const desktop::TranscriptLine& line : transcript) {
        at += line.delay;
        if (line.receiver == "GameData" && line.key == 96) return at;
    }
    return std::nullopt;
}

/// The node tree the session dumped under "-- node tree at ...", from the
/// first dump at or after `from` in `printed`, up to the next line that is not
/// part of it (a timed line starts with its time, a host call with "->").
std::string exampleDumpAfter(const std::string& printed, std::size_t from)
{
    const auto header = printed.find("-- node tree at ", from);
    if (header == std::string::npos) return "(no dump)\n";
    std::string tree;
    std::istringstream in(printed.substr(printed.find('\n', header) + 1));
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] == '-' ||
            std::isdigit(static_cast<unsigned char>(line[first])))
            break;
        tree += line + "\n";
    }
    return tree;
}

class ExampleTranscript : public testing_support::GameFixture,
                          public ::testing::WithParamInterface<const char*> {
protected:
    /// Plays examples/<name>.txt until 2 s after its last line, with a dump at
    /// its round end; returns what the session printed.
    std::string play(const std::string& name)
    {
        std::ifstream file(kExampleCheckoutRoot / "examples" / (name + ".txt"));
        std::stringstream contents;
        contents << file.rdbuf();
        std::string error;
        const auto transcript = desktop::parseTranscript(contents.str(), error);
        if (!file.good() || !transcript) {
            ADD_FAILURE() << "examples/" << name << ".txt: " << (file.good() ? error : "cannot read it");
            return {};
        }
        desktop::Options options;
        options.assetFolder = BLACKJACK_ASSET_DIR;
        options.writableFolder = writablePath();
        options.httpFolder = (kExampleCheckoutRoot / "tests/fixtures/http/").string();
        if (const auto roundEnd = exampleRoundEndAt(*transcript)) {
            options.dumpAt = {*roundEnd};
        } else {
            ADD_FAILURE() << "examples/" << name << ".txt has no round end (key 96)";
        }
        desktop::runSession(options, *transcript, trace_.out());
        return trace_.text();
    }

    testing_support::SessionTrace trace_;
};

TEST_P(ExampleTranscript, SendsAndOffersItsLinesAndEndsWithItsTable)
{
    const std::string name = GetParam();
    const std::string printed = play(name);
    ASSERT_FALSE(printed.empty());
    EXPECT_TRUE(testing_support::matchesSnapshot(exampleConversation(printed), "host/" + name + ".sent.txt"));
    // The results as the round ends, and the scene at the end (the table ready for the next round, or the
    // lobby).
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    const std::string trees = "-- at the round end\n" + exampleDumpAfter(printed, 0) + "-- at the end\n" +
                              engine::dumpNodeTree(running);
    EXPECT_TRUE(testing_support::matchesSnapshot(trees, "host/" + name + ".tree.txt"));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTranscript,
                         ::testing::Values("table-round", "table-round-double", "table-round-split",
                                           "table-round-surrender", "table-round-insurance-won",
                                           "table-round-blackjack", "table-round-push", "table-mid-round",
                                           "lobby-round"),
                         [](const ::testing::TestParamInfo<const char*>& test) {
                             std::string name = test.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
