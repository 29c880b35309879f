/*
 * Holds a fixed table of host entries that can be called by name and checks an argument's text
 * before any call. A lookup returns a pointer into the table, and that entry then goes with its
 * text to checkEntryArgument, which gives a reason for refusal, or to callEntry, which runs the
 * same check itself before calling.
 */
#include "host/desktop/GameInstanceEntries.h"

#include "bridge/HostEntries.h"

#include <array>
#include <charconv>

namespace desktop {
namespace {

// Lambdas without captures convert to plain function pointers, which lets the whole table be
// constexpr. Entries without an argument ignore the integer they are passed.
constexpr std::array kPlayable{
    GameInstanceEntry{"facebookDidLogin", EntryArgument::None, [](int) { host_entry::facebookDidLogin(); }},
    GameInstanceEntry{"nativeExitGame", EntryArgument::None, [](int) { host_entry::exitGame(); }},
    GameInstanceEntry{"nativeSwitchToLobbyScene", EntryArgument::None,
                      [](int) { host_entry::switchToLobbyScene(); }},
    GameInstanceEntry{"nativeTwitterDidLogin", EntryArgument::None,
                      [](int) { host_entry::twitterDidLogin(); }},
    GameInstanceEntry{"setIsEnableAutoLogin", EntryArgument::Integer,
                      [](int value) { host_entry::setIsEnableAutoLogin(value); }},
    GameInstanceEntry{"setNeedRefreshLobby", EntryArgument::Integer,
                      [](int value) { host_entry::setNeedRefreshLobby(value); }},
};

constexpr std::array<const char*, 2> kTransfers{"nativeNotifyReadFileFromHttpURL",
                                                "nativeNotifyWriteFileFromHttpURL"};

/// A whole decimal 32-bit integer, as the host's Java int.
std::optional<int> integerIn(std::string_view text)
{
    int value = 0;
    // std::from_chars accepts a minus sign but no leading blank or plus, and stops at the first
    // character that does not fit. Comparing `end` with the text's end therefore refuses "12x",
    // while "2147483648" is refused through the range error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::span<const GameInstanceEntry> playableGameInstanceEntries()
{
    return kPlayable;
}

std::span<const char* const> transferGameInstanceEntries()
{
    return kTransfers;
}

const GameInstanceEntry* gameInstanceEntryNamed(std::string_view name)
{
    // The match is exact, case included. The returned pointer stays valid for the whole run
    // because the table has static storage.
    for (const GameInstanceEntry& entry : kPlayable) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

std::optional<std::string> checkEntryArgument(const GameInstanceEntry& entry, std::string_view argument)
{
    switch (entry.argument) {
    case EntryArgument::None:
        if (!argument.empty()) return "takes no argument";
        break;
    case EntryArgument::Integer:
        if (!integerIn(argument)) return "takes one 32-bit integer";
        break;
    }
    return std::nullopt;
}

bool callEntry(const GameInstanceEntry& entry, std::string_view argument)
{
    if (checkEntryArgument(entry, argument)) return false;
    // The dereference relies on the check above: an Integer entry gets here only if integerIn has
    // already accepted this same text.
    entry.call(entry.argument == EntryArgument::Integer ? *integerIn(argument) : 0);
    return true;
}

} // namespace desktop
