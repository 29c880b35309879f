// The desktop host's options of a session against a server: the address to join, the rounds, the shoe,
// the time scale.
#include "host/desktop/DesktopOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parses the words as a command line that already names the program and a writable folder, so a
// test lists just the options it is about. The words are taken by value because the parser gets
// mutable pointers into them.
bool parseServerArguments(std::vector<std::string> words, desktop::Options& options, std::string& error)
{
    words.insert(words.begin(), {"host", "--writable", ::testing::TempDir() + "server-options/"});
    std::vector<char*> argv;
    // The pointers are taken after the insertion above, which moves the strings and would leave
    // earlier pointers dangling.
    for (std::string& word : words)
        argv.push_back(word.data());
    return desktop::parseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(ServerOptions, DefaultToTheEmbeddedServerFiveRoundsSeedOneAndTheGamesOwnPace)
{
    desktop::Options options;
    std::string error;
    ASSERT_TRUE(parseServerArguments({}, options, error)) << error;
    EXPECT_TRUE(desktop::playsAgainstServer(options));
    EXPECT_EQ(options.connectHost, "");
    EXPECT_EQ(options.rounds, 5);
    EXPECT_EQ(options.seed, 1u);
    EXPECT_EQ(options.timeScale, 1);
    // The chaos seed can be absent, which is not the same as a seed of 0.
    EXPECT_FALSE(options.chaosSeed) << "no chaos unless asked";
    EXPECT_TRUE(options.chaosDisconnects);
    desktop::Options transcript;
    ASSERT_TRUE(parseServerArguments({"--transcript", "x.txt"}, transcript, error)) << error;
    // Asking for a transcript is enough to turn server play off.
    EXPECT_FALSE(desktop::playsAgainstServer(transcript));
}

TEST(ServerOptions, TakeTheirValues)
{
    desktop::Options options;
    std::string error;
    // The seed is 2^64 - 1, the largest an unsigned 64-bit number holds; a signed or
    // floating-point step in the parser would change it.
    ASSERT_TRUE(parseServerArguments({"--connect", "localhost:7650", "--rounds", "12", "--seed",
                                      "18446744073709551615", "--time-scale", "8", "--chaos", "0",
                                      "--chaos-no-disconnect"},
                                     options, error))
        << error;
    EXPECT_EQ(options.connectHost, "localhost");
    EXPECT_EQ(options.connectPort, 7650);
    EXPECT_EQ(options.rounds, 12);
    EXPECT_EQ(options.seed, 18446744073709551615u);
    EXPECT_EQ(options.timeScale, 8);
    // A given 0 is a real seed and turns chaos on.
    EXPECT_EQ(options.chaosSeed, 0u);
    EXPECT_FALSE(options.chaosDisconnects);
}

// One refused command line. The name becomes part of the test's name, so it keeps to letters,
// digits and underscores and is unique in the list.
struct RefusedServerOption {
    const char* name;
    std::vector<std::string> words;
    const char* error;
};

class ServerOptionRefused : public ::testing::TestWithParam<RefusedServerOption> {};

TEST_P(ServerOptionRefused, WithAMessage)
{
    desktop::Options options;
    std::string error;
    EXPECT_FALSE(parseServerArguments(GetParam().words, options, error));
    // Searching backwards from position 0 can match just at the start, so the message must begin
    // with the expected words while its ending stays free.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

// Several cases sit right at a limit: port 65536 is one past the largest port, and
// 18446744073709551616 is one past the largest seed accepted above. The value 1e9 is a well-formed
// number, so its refusal shows that the time scale has an upper bound too.
INSTANTIATE_TEST_SUITE_P(
    Values, ServerOptionRefused,
    ::testing::Values(
        RefusedServerOption{"connect_without_port", {"--connect", "localhost"}, "bad --connect"},
        RefusedServerOption{"connect_without_host", {"--connect", ":7650"}, "bad --connect"},
        RefusedServerOption{"connect_port_zero", {"--connect", "127.0.0.1:0"}, "bad --connect"},
        RefusedServerOption{"connect_port_too_large", {"--connect", "127.0.0.1:65536"}, "bad --connect"},
        RefusedServerOption{"connect_port_word", {"--connect", "127.0.0.1:http"}, "bad --connect"},
        RefusedServerOption{"rounds_zero", {"--rounds", "0"}, "bad --rounds"},
        RefusedServerOption{"rounds_fraction", {"--rounds", "2.5"}, "bad --rounds"},
        RefusedServerOption{"seed_negative", {"--seed", "-1"}, "bad --seed"},
        RefusedServerOption{"seed_word", {"--seed", "lucky"}, "bad --seed"},
        RefusedServerOption{"seed_past_64_bits", {"--seed", "18446744073709551616"}, "bad --seed"},
        RefusedServerOption{"chaos_negative", {"--chaos", "-3"}, "bad --chaos"},
        RefusedServerOption{"chaos_word", {"--chaos", "much"}, "bad --chaos"},
        RefusedServerOption{"time_scale_slower", {"--time-scale", "0.5"}, "bad --time-scale"},
        RefusedServerOption{"time_scale_word", {"--time-scale", "fast"}, "bad --time-scale"},
        RefusedServerOption{"time_scale_huge", {"--time-scale", "1e9"}, "bad --time-scale"}),
    [](const ::testing::TestParamInfo<RefusedServerOption>& test) { return std::string(test.param.name); });

} // namespace
