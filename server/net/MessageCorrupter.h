// Spoils a share of the server's messages on their way out, as a faulty
// network or a server bug would: the soak's way of checking that bad server
// input never crashes or stalls a client. Off (0 %) unless asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace server::net {

class MessageCorrupter {
public:
    enum class Kind {
        /// The text cut short at some byte.
        Truncate,
        /// One byte of the text changed.
        FlipByte,
        /// One field (a run between blanks or commas) taken out with its separator.
        DropField,
    };

    struct Counts {
        std::uint64_t messages = 0;
        std::uint64_t truncated = 0;
        std::uint64_t flipped = 0;
        std::uint64_t dropped = 0;
        std::uint64_t corrupted() const { return truncated + flipped + dropped; }
    };

    /// Spoils about `percent` (0 to 100) of the messages; which ones and how
    /// follow from `seed` alone, so a run can be repeated.
    MessageCorrupter(double percent, std::uint64_t seed);

    /// The text to send instead of `text`, or nothing to send it as it is.
    /// The key is left alone: the message still reaches the object that owns
    /// it, with a text it must survive. An empty text is never chosen.
    std::optional<std::string> corrupt(std::string_view text);
    /// As `corrupt`, with the kind used.
    std::optional<std::string> corrupt(std::string_view text, Kind& kind);

    const Counts& counts() const { return counts_; }
    bool enabled() const { return threshold_ > 0; }

private:
    std::uint64_t below(std::uint64_t bound);

    /// A message is chosen when a draw falls below this (of 2^64).
    std::uint64_t threshold_;
    std::mt19937_64 random_;
    Counts counts_;
};

const char* kindName(MessageCorrupter::Kind kind);

} // namespace server::net
