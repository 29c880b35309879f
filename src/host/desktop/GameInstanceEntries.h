// The host entries of the host's game instance that a transcript line can call, by export name.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace desktop {

/// What the entry takes from the transcript line.
enum class EntryArgument { None, Integer };

/// One entry of `Java_com_morvanta_blackjack_GameInstance_<name>`.
struct GameInstanceEntry {
    const char* name;
    EntryArgument argument;
    /// Calls the entry; `value` is the integer argument (0 for an entry without one).
    void (*call)(int value);
};

/// Every entry a transcript can call, in export-name order.
std::span<const GameInstanceEntry> playableGameInstanceEntries();

/// The entries that answer an HTTP transfer: they carry the addresses of a
/// request the library made, which a transcript cannot know (the desktop host
/// answers transfers itself from its HTTP folder).
std::span<const char* const> transferGameInstanceEntries();

/// The playable entry named `name`; null for any other name.
const GameInstanceEntry* gameInstanceEntryNamed(std::string_view name);

/// Why `argument` does not suit `entry` ("takes no argument", ...), or nothing when it does.
std::optional<std::string> checkEntryArgument(const GameInstanceEntry& entry, std::string_view argument);

/// Calls `entry` with its argument; false (and no call) when the argument does not suit it.
bool callEntry(const GameInstanceEntry& entry, std::string_view argument);

} // namespace desktop
