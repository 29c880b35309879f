// blackjack-server: the reference game server on a loopback port, on the real
// clock, until SIGINT or SIGTERM.
#include "server/game/ServerConfig.h"
#include "server/net/ServerRunner.h"

#include <asio.hpp>

#include <charconv>
#include <cstdio>
#include <optional>
#include <random>
#include <string_view>

namespace {

constexpr unsigned short kDefaultPort = 7650;

void printUsage(std::FILE* out)
{
    std::fprintf(
        out, "usage: blackjack-server [--port P] [--seed S] [--decks N] [--h17] [--das] [--no-surrender]\n"
             "                        [--bots N] [--time-scale X]\n");
}

template <typename Number> std::optional<Number> numberArgument(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct Arguments {
    /// Nothing: the program ends at once with `exitCode`.
    std::optional<server::ServerConfig> config;
    int exitCode = 0;
};

/// The configuration the arguments ask for; a line on stderr when one is not
/// understood.
Arguments parseArguments(int argc, char** argv)
{
    server::ServerConfig config;
    config.port = kDefaultPort;
    config.seed = std::random_device{}() ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32);
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto take = [&]<typename Number>(Number& into, Number least) {
            const std::optional<Number> number = value ? numberArgument<Number>(value) : std::nullopt;
            if (!number || *number < least) return false;
            into = *number;
            ++i;
            return true;
        };
        bool ok = true;
        if (option == "--port") {
            ok = take(config.port, static_cast<unsigned short>(0));
        } else if (option == "--seed") {
            ok = take(config.seed, std::uint64_t{0});
        } else if (option == "--decks") {
            ok = take(config.rules.decks, 1);
        } else if (option == "--bots") {
            ok = take(config.botsPerTable, 0) && config.botsPerTable <= 3;
        } else if (option == "--time-scale") {
            ok = take(config.timing.timeScale, 0.001);
        } else if (option == "--h17") {
            config.rules.dealerHitsSoft17 = true;
        } else if (option == "--das") {
            config.rules.doubleAfterSplit = true;
        } else if (option == "--no-surrender") {
            config.rules.surrender = false;
        } else if (option == "--help" || option == "-h") {
            printUsage(stdout);
            return {std::nullopt, 0};
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "blackjack-server: bad argument %s\n", argv[i]);
            printUsage(stderr);
            return {std::nullopt, 2};
        }
    }
    return {config, 0};
}

} // namespace

int main(int argc, char** argv)
{
    const Arguments arguments = parseArguments(argc, argv);
    if (!arguments.config) return arguments.exitCode;
    const server::ServerConfig& config = *arguments.config;
    try {
        asio::io_context io;
        server::net::ServerRunner runner(io, config);
        asio::signal_set signals(io, SIGINT, SIGTERM);
        signals.async_wait([&](const asio::error_code&, int) {
            runner.stop();
            io.stop();
        });
        std::printf("listening on 127.0.0.1:%u seed %llu\n", static_cast<unsigned>(runner.port()),
                    static_cast<unsigned long long>(config.seed));
        std::fflush(stdout);
        runner.runOnRealClock();
        io.run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "blackjack-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
