// The house-edge check: the engine's rounds dealt to a basic-strategy player,
// against the exact expected return of the same player (infinite shoe).
//   house_edge [--hands N] [--rules game|standard] [--decks D] [--seed S] [--threads T] [--z Z]
// Decks 0 (the default) is the infinite shoe, where both figures exist and
// must agree: the exit status is 1 when the exact return lies outside the
// simulation's interval of Z standard errors (2.5758, the 99 % interval,
// unless told). Other deck counts only simulate.
#include "server/rules/ExpectedReturn.h"
#include "server/rules/StrategySimulation.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace {

using server::rules::RuleSet;

// Settings of one run; the initial values stand for every option not given. main also reads a
// fresh instance to learn whether z was changed.
struct HouseEdgeOptions {
    std::uint64_t hands = 10'000'000;
    std::string rules = "game";
    int decks = 0;
    std::uint64_t seed = 1;
    // Zero leaves the choice to main, which then takes the machine's hardware thread count.
    unsigned threads = 0;
    double z = 2.5758293035489;
};

// Reads a whole decimal number, or nothing when the text is empty or has trailing characters:
// "100" gives 100, "100k" gives nullopt. The leading minus is tested separately because strtoull
// accepts it and wraps, turning "-1" into the largest unsigned value.
std::optional<std::uint64_t> houseEdgeNumber(const char* text)
{
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0' || text[0] == '-') return std::nullopt;
    return value;
}

// Reads the arguments as name and value pairs, so each pass of the loop consumes two. A repeated
// option keeps its last value. The first bad name or value abandons everything with nullopt, on
// which main prints the usage and returns 2.
std::optional<HouseEdgeOptions> houseEdgeOptions(int argc, char** argv)
{
    HouseEdgeOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        // A name without a value fails here: for "--hands 100 --seed", argc is 4 and the name at
        // index 3 has nothing after it.
        if (i + 1 >= argc) return std::nullopt;
        const char* value = argv[++i];
        // Parsed before the name is known, but a missing number matters only past the --rules and
        // --z branches, whose values need not be integers.
        const auto number = houseEdgeNumber(value);
        if (std::strcmp(name, "--rules") == 0) {
            options.rules = value;
            if (options.rules != "game" && options.rules != "standard") return std::nullopt;
        } else if (std::strcmp(name, "--z") == 0) {
            char* end = nullptr;
            options.z = std::strtod(value, &end);
            // Written as a negated range so that NaN, which strtod accepts, is refused too: both
            // comparisons are false for it.
            if (end == value || *end != '\0' || !(options.z > 0.0 && options.z < 100.0)) return std::nullopt;
        } else if (!number) {
            return std::nullopt;
        } else if (std::strcmp(name, "--hands") == 0) {
            options.hands = *number;
        } else if (std::strcmp(name, "--decks") == 0 && *number <= 1000) {
            // The limit sits in the condition, so 1001 decks fall through to the final else and
            // are refused; the cast to int cannot overflow.
            options.decks = static_cast<int>(*number);
        } else if (std::strcmp(name, "--seed") == 0) {
            options.seed = *number;
        } else if (std::strcmp(name, "--threads") == 0 && *number <= 1024) {
            options.threads = static_cast<unsigned>(*number);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    const auto options = houseEdgeOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: house_edge [--hands N] [--rules game|standard] [--decks D] [--seed S] "
                             "[--threads T] [--z Z]\n");
        return 2;
    }
    RuleSet rules = options->rules == "standard" ? RuleSet::standard() : RuleSet::game();
    // The deck count always comes from the options and replaces whatever the chosen rule set
    // carried.
    rules.decks = options->decks;
    unsigned threads = options->threads;
    // hardware_concurrency may return 0 when the count is unknown; at least one thread is asked
    // for.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());

    std::printf("rules %s: dealer %s soft 17, double after split %s, surrender %s; %s\n",
                options->rules.c_str(), rules.dealerHitsSoft17 ? "hits" : "stands on",
                rules.doubleAfterSplit ? "yes" : "no", rules.surrender ? "late" : "no",
                rules.decks == 0 ? "infinite shoe" : (std::to_string(rules.decks) + " decks").c_str());

    const auto started = std::chrono::steady_clock::now();
    const auto simulated =
        server::rules::simulateBasicStrategy(rules, options->hands, options->seed, threads);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const double mean = simulated.mean();
    const double half = simulated.halfWidth(options->z);
    char interval[64] = "99 % interval";
    // Exact comparison of doubles works here, as an untouched z is the very same constant. Giving
    // --z 2.5758 differs from it and prints the number instead of the percentage.
    if (options->z != HouseEdgeOptions{}.z)
        std::snprintf(interval, sizeof interval, "interval of %g standard errors", options->z);
    std::printf("simulated: %llu hands, seed %llu, %u threads, %.1f s\n",
                static_cast<unsigned long long>(simulated.rounds),
                static_cast<unsigned long long>(options->seed), threads, seconds);
    // The edge is the return with its sign turned. A mean of -0.005 with a half width of 0.0008
    // prints a return of -0.5000 % (-0.5800 % to -0.4200 %) and an edge of 0.5000 % +- 0.0800 %.
    std::printf("simulated return %+.4f %% (%s %+.4f %% to %+.4f %%): house edge %.4f %% +- %.4f %%\n",
                100 * mean, interval, 100 * (mean - half), 100 * (mean + half), -100 * mean, 100 * half);
    if (rules.decks != 0) return 0;

    const double exact = server::rules::basicStrategyExpectedReturn(rules);
    // Both ends count as inside. A NaN in any of the figures makes the test false, and so the exit
    // status 1.
    const bool inside = exact >= mean - half && exact <= mean + half;
    std::printf("exact return %+.4f %%: house edge %.4f %%, %s the simulation's %s\n", 100 * exact,
                -100 * exact, inside ? "inside" : "OUTSIDE", interval);
    return inside ? 0 : 1;
}
