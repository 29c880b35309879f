// One data object's message entry, fed a key and a text from the fuzzer's bytes.
// FUZZ_RECEIVER names the receiver (a host_entry::MessageReceiver) at build time.
#include "FuzzHarness.h"

#include "bridge/HostEntries.h"

#include <cstddef>
#include <cstdint>

#ifndef FUZZ_RECEIVER
#error "FUZZ_RECEIVER names the data object to fuzz"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::KeyAndText input = fuzz::splitKeyAndText(data, size);
    fuzz::onFreshRegistry([&] {
        host_entry::processKeyValue(host_entry::MessageReceiver::FUZZ_RECEIVER, input.key,
                                    input.text.c_str());
    });
    return 0;
}
