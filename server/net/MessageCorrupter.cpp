#include "server/net/MessageCorrupter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace server::net {
namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == ',';
}

/// Where each field of `text` starts and ends (a field may be empty, as between two commas).
std::vector<std::pair<std::size_t, std::size_t>> fieldsOf(std::string_view text)
{
    std::vector<std::pair<std::size_t, std::size_t>> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isSeparator(text[i])) {
            fields.emplace_back(start, i);
            start = i + 1;
        }
    }
    return fields;
}

} // namespace

const char* kindName(MessageCorrupter::Kind kind)
{
    switch (kind) {
    case MessageCorrupter::Kind::Truncate:
        return "truncated";
    case MessageCorrupter::Kind::FlipByte:
        return "byte flipped";
    case MessageCorrupter::Kind::DropField:
        return "field dropped";
    }
    return "?";
}

MessageCorrupter::MessageCorrupter(double percent, std::uint64_t seed)
    : threshold_(0), random_(seed ^ 0x636f7272757074ULL)
{
    const double share = std::clamp(std::isfinite(percent) ? percent : 0.0, 0.0, 100.0) / 100.0;
    // 2^64 * share, without overflowing at 100 %.
    threshold_ = share >= 1.0 ? UINT64_MAX : static_cast<std::uint64_t>(std::ldexp(share, 64));
}

std::uint64_t MessageCorrupter::below(std::uint64_t bound)
{
    // Plain modulo: the bias is nothing next to 2^64, and it stays the same on every library.
    return random_() % bound;
}

std::optional<std::string> MessageCorrupter::corrupt(std::string_view text)
{
    Kind ignored{};
    return corrupt(text, ignored);
}

std::optional<std::string> MessageCorrupter::corrupt(std::string_view text, Kind& kind)
{
    ++counts_.messages;
    if (threshold_ == 0 || text.empty()) return std::nullopt;
    if (random_() >= threshold_ && threshold_ != UINT64_MAX) return std::nullopt;
    std::string spoiled(text);
    const auto fields = fieldsOf(text);
    kind = static_cast<Kind>(below(fields.size() > 1 ? 3 : 2));
    switch (kind) {
    case Kind::Truncate:
        spoiled.resize(below(text.size()));
        ++counts_.truncated;
        break;
    case Kind::FlipByte:
        // A mask of 1 to 255: the byte always changes.
        spoiled[below(text.size())] ^= static_cast<char>(1 + below(255));
        ++counts_.flipped;
        break;
    case Kind::DropField: {
        const std::size_t index = below(fields.size());
        const auto [start, end] = fields[index];
        // The separator after the field goes with it; the last field takes the one before it.
        if (index + 1 < fields.size()) {
            spoiled.erase(start, end + 1 - start);
        } else {
            spoiled.erase(start - 1, end - start + 1);
        }
        ++counts_.dropped;
        break;
    }
    }
    return spoiled;
}

} // namespace server::net
