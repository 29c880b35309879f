#include "server/net/ServerRunner.h"
#include "tests/server/net/LoopbackClient.h"

#include <gtest/gtest.h>

namespace server::testing {
namespace {

TEST(ServerRunnerGameTables, QuickPlayOverTheSocketSeatsThePlayerAtAGameTable)
{
    asio::io_context io;
    ServerConfig config;
    config.log = nullptr;
    net::ServerRunner runner(io, config);
    LoopbackClient client(io, runner.port());
    client.sendLine("login_guest [\"\"]");
    client.sendLine("quickJoinP 2");
    ASSERT_TRUE(pollUntil(io, [&] { return client.count(72) == 1; }));
    std::vector<std::string> lines;
    for (const net::Message& message : client.messages())
        lines.push_back(std::to_string(message.key) + (message.key == 71 ? " " + message.text : ""));
    EXPECT_EQ(lines, (std::vector<std::string>{"12", "28", "70", "71 -1", "71 0", "72"}));
    EXPECT_NE(client.messages()[2].text.find("\"NO\":2"), std::string::npos) << client.messages()[2].text;
}

} // namespace
} // namespace server::testing
