// The number that names a server message; one numbering for every data object.
#pragma once

#include <cstdint>

using SocketKey = std::int32_t;

/// A data object's message entry: handles its own keys and ignores every other.
class SocketMessageHandler {
public:
    virtual ~SocketMessageHandler() = default;
    /// `text` may be null, which counts as the empty text.
    virtual void processKeyValue(SocketKey key, const char* text) = 0;
};
