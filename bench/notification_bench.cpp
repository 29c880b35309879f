// The notification centre's hot paths: one post to many observers, and observer churn.
#include "engine/notify/NotificationCenter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;

// A post to a name with `range(0)` observers: the cost a data object pays
// every time it announces a change.
void postToObservers(benchmark::State& state)
{
    const auto observers = static_cast<int>(state.range(0));
    std::vector<char> targets(static_cast<std::size_t>(observers));
    NotificationCenter centre;
    long calls = 0;
    for (char& target : targets) {
        centre.addObserver(
            &target, [&calls](engine::RefCounted*) { ++calls; }, "balanceChanged");
    }
    for (auto _ : state) {
        centre.postNotification("balanceChanged");
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * observers);
}
BENCHMARK(postToObservers)->Arg(1)->Arg(100);

// A screen opening and closing beside `range(0)` other observers of the same
// name: add, post, remove.
void addPostRemove(benchmark::State& state)
{
    const auto others = static_cast<int>(state.range(0));
    std::vector<char> targets(static_cast<std::size_t>(others));
    NotificationCenter centre;
    for (char& target : targets) {
        centre.addObserver(
            &target, [](engine::RefCounted*) {}, "balanceChanged");
    }
    const char screen = 0;
    for (auto _ : state) {
        centre.addObserver(
            &screen, [](engine::RefCounted*) {}, "balanceChanged");
        centre.postNotification("balanceChanged");
        centre.removeAllObservers(&screen);
    }
}
BENCHMARK(addPostRemove)->Arg(0)->Arg(100);

// Destroyed nodes unregister whether or not they observed anything; most did not.
void removeAllForAStranger(benchmark::State& state)
{
    NotificationCenter centre;
    std::vector<char> targets(100);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        centre.addObserver(
            &targets[i], [](engine::RefCounted*) {}, "name" + std::to_string(i % 10));
    }
    const char stranger = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(centre.removeAllObservers(&stranger));
    }
}
BENCHMARK(removeAllForAStranger);

} // namespace
