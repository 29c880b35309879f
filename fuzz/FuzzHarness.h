// What every fuzz target shares: a headless library with the usual host, reset per input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {
class InProcessHost;
}

namespace fuzz {

/// Sets up the engine once per process: a headless view, a temporary writable
/// folder, the usual host.
void initialiseOnce();

/// The host every input's calls reach (set up on first use); a target may
/// register more methods on it.
host::InProcessHost& usualHost();

/// Runs `body` on a fresh registry, then one frame to drain the pools, then
/// tears the registry down, so growth across inputs is not mistaken for a leak.
template <class Body> void onFreshRegistry(Body&& body);

void beginInput();
void endInput();

/// The fuzzer's bytes as a 32-bit key (the first four bytes, little-endian,
/// zero-filled when short) and a text (the rest, as a C string: a NUL inside
/// ends the text as it would at the boundary).
struct KeyAndText {
    std::int32_t key = 0;
    std::string text;
};
KeyAndText splitKeyAndText(const std::uint8_t* data, std::size_t size);

template <class Body> void onFreshRegistry(Body&& body)
{
    beginInput();
    body();
    endInput();
}

} // namespace fuzz
