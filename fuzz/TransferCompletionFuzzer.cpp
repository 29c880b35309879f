// The two HTTP completions and the picked photo, fed bytes and lengths from the fuzzer.
// FUZZ_ENTRY selects the entry: ReadFile, WriteFile or PlayerPhoto.
#include "FuzzHarness.h"

#include "bridge/HostEntries.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifndef FUZZ_ENTRY
#error "FUZZ_ENTRY selects the completion to fuzz"
#endif

namespace {

/// An owner that is also its notifier, as the records that download are.
struct Receiver : engine::RefCounted, TargetNotifier {
    void notifyFileReadDone(unsigned char* bytes, unsigned int length, void*) override
    {
        // Touch every byte handed over, so a short buffer shows under the sanitizer.
        for (unsigned int i = 0; i < length; ++i)
            checksum += bytes[i];
    }
    void notifyFileWriteDone(void* result) override { checksum += result ? 1 : 0; }
    unsigned checksum = 0;
};

enum class Entry { ReadFile, WriteFile, PlayerPhoto };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first eight bytes are the length the host claims; the rest is the array it hands over.
    std::int64_t claimed = 0;
    std::memcpy(&claimed, data, size < 8 ? size : 8);
    const std::uint8_t* bytes = size > 8 ? data + 8 : nullptr;
    const std::int64_t available = size > 8 ? static_cast<std::int64_t>(size - 8) : 0;
    // The JNI side never passes more than the array holds.
    const std::int64_t length = claimed < 0 ? claimed : (claimed > available ? available : claimed);

    fuzz::onFreshRegistry([&] {
        constexpr Entry entry = Entry::FUZZ_ENTRY;
        if constexpr (entry == Entry::PlayerPhoto) {
            // A Java int: negative lengths stay negative, the rest fits the array.
            const int photoLength = length < 0 ? -1 : static_cast<int>(length);
            host_entry::setPlayerPhotoImageData(bytes, photoLength);
        } else {
            auto* receiver = new Receiver();
            receiver->retain(); // the pending transfer's reference, released by the completion
            const auto owner = static_cast<std::int64_t>(
                reinterpret_cast<std::intptr_t>(static_cast<engine::RefCounted*>(receiver)));
            const auto notifier = static_cast<std::int64_t>(
                reinterpret_cast<std::intptr_t>(static_cast<TargetNotifier*>(receiver)));
            if constexpr (entry == Entry::ReadFile) {
                host_entry::notifyReadFileFromHttpURL(bytes, length, (claimed & 1) ? 0 : notifier, owner);
            } else {
                host_entry::notifyWriteFileFromHttpURL((claimed & 2) != 0, (claimed & 1) ? 0 : notifier,
                                                       owner);
            }
            receiver->release();
        }
    });
    return 0;
}
