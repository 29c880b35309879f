/*
 * Reads the command line into a ServerConfig, from left to right. Each option either sets a flag
 * or takes the next argument as a number within bounds. The first option that fails, or a request
 * for help, ends the parse without a config, and the exit code and error text tell the two apart.
 * An option given twice keeps its last value.
 */
#include "server/game/ServerArguments.h"

#include <charconv>
#include <string_view>

namespace server {
namespace {

// Accepts a text only if the number uses it up to the last character: "12" passes, "12x", " 12"
// and "+12" do not. A value too big for Number fails too, such as 70000 for an unsigned short.
template <typename Number> std::optional<Number> wholeNumberArgument(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::string serverUsage()
{
    return "usage: blackjack-server [--port P] [--seed S] [--decks N] [--h17] [--das] [--no-surrender]\n"
           "                        [--bots N] [--time-scale X] [--corrupt-percent P]\n"
           "                        [--starting-money N]\n";
}

ServerArguments parseServerArguments(const std::vector<std::string>& arguments, std::uint64_t randomSeed)
{
    ServerConfig config;
    // ServerConfig itself defaults to port 0, any free one, so the program's fixed port has to be
    // set here.
    config.port = kDefaultServerPort;
    config.seed = randomSeed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Null for the last argument, so an option that needs a value and has none fails in take.
        const std::string* value = i + 1 < arguments.size() ? &arguments[i + 1] : nullptr;
        // Takes the option's value when it is a number of at least `least` and at most `most`.
        auto take = [&]<typename Number>(Number& into, Number least, Number most) {
            const std::optional<Number> number = value ? wholeNumberArgument<Number>(*value) : std::nullopt;
            if (!number || *number < least || *number > most) return false;
            into = *number;
            // Steps over the value, or the loop would read it as the next option.
            ++i;
            return true;
        };
        bool understood = true;
        if (option == "--port") {
            // Both bounds are cast because take deduces a single Number from all three arguments;
            // plain int literals would not compile.
            understood =
                take(config.port, static_cast<unsigned short>(0), static_cast<unsigned short>(65535));
        } else if (option == "--seed") {
            understood = take(config.seed, std::uint64_t{0}, UINT64_MAX);
        } else if (option == "--decks") {
            understood = take(config.rules.decks, 1, 64);
        } else if (option == "--bots") {
            understood = take(config.botsPerTable, 0, 3);
        } else if (option == "--time-scale") {
            understood = take(config.timing.timeScale, 0.01, 1000.0);
        } else if (option == "--corrupt-percent") {
            understood = take(config.corruptPercent, 0.0, 100.0);
        } else if (option == "--starting-money") {
            understood = take(config.startingMoney, std::int64_t{0}, std::int64_t{1'000'000'000'000});
        } else if (option == "--h17") {
            config.rules.dealerHitsSoft17 = true;
        } else if (option == "--das") {
            config.rules.doubleAfterSplit = true;
        } else if (option == "--no-surrender") {
            config.rules.surrender = false;
        } else if (option == "--help" || option == "-h") {
            // No config, code 0 and an empty error mean help was asked for. Arguments after it are
            // not looked at.
            return {std::nullopt, 0, ""};
        } else {
            understood = false;
        }
        // Names the option, not its value, also when the value was at fault.
        if (!understood) return {std::nullopt, 2, "bad argument " + option};
    }
    return {config, 0, ""};
}

} // namespace server
