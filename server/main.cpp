// blackjack-server: the reference game server on a loopback port, on the real
// clock, until SIGINT or SIGTERM.
#include "server/game/ServerArguments.h"
#include "server/net/ServerRunner.h"

#include <asio.hpp>

#include <cstdio>
#include <random>

int main(int argc, char** argv)
{
    std::random_device random;
    // One random_device draw is an unsigned int, so two draws fill the high and low halves of the
    // 64-bit seed.
    const std::uint64_t randomSeed = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    const server::ServerArguments arguments =
        server::parseServerArguments(std::vector<std::string>(argv + 1, argv + argc), randomSeed);
    // Without a config the program ends here. The usage text goes to stdout when the exit code is
    // 0 and to stderr otherwise.
    if (!arguments.config) {
        if (!arguments.error.empty()) std::fprintf(stderr, "blackjack-server: %s\n", arguments.error.c_str());
        std::fputs(server::serverUsage().c_str(), arguments.exitCode == 0 ? stdout : stderr);
        return arguments.exitCode;
    }
    const server::ServerConfig& config = *arguments.config;
    try {
        asio::io_context io;
        server::net::ServerRunner runner(io, config);
        asio::signal_set signals(io, SIGINT, SIGTERM);
        // Runs inside io.run() below. io.stop() makes run() return even if handlers are still
        // waiting.
        signals.async_wait([&](const asio::error_code&, int) {
            runner.stop();
            io.stop();
        });
        // The port is asked of the runner because a configured port of 0 means the system picked a
        // free one.
        std::printf("listening on 127.0.0.1:%u seed %llu\n", static_cast<unsigned>(runner.port()),
                    static_cast<unsigned long long>(config.seed));
        if (config.corruptPercent > 0)
            std::printf("corrupting %g %% of the messages\n", config.corruptPercent);
        // Piped output is usually buffered in blocks, so without the flush a parent process
        // waiting for the port might not see it.
        std::fflush(stdout);
        runner.runOnRealClock();
        io.run();
        // The runner outlives io.run(), so its counts can still be read here.
        if (config.corruptPercent > 0) {
            const auto& counts = runner.corruptions();
            std::printf(
                "messages sent %llu, corrupted %llu (truncated %llu, byte flipped %llu, field dropped "
                "%llu)\n",
                static_cast<unsigned long long>(counts.messages),
                static_cast<unsigned long long>(counts.corrupted()),
                static_cast<unsigned long long>(counts.truncated),
                static_cast<unsigned long long>(counts.flipped),
                static_cast<unsigned long long>(counts.dropped));
        }
    } catch (const std::exception& error) {
        // A port that cannot be bound ends up here, as an exception from the runner's constructor.
        std::fprintf(stderr, "blackjack-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
