// The two HTTP completions, the answer to the library's own GET and the picked photo, fed bytes and
// lengths from the fuzzer. FUZZ_ENTRY selects the entry: ReadFile, WriteFile, HttpAnswer or PlayerPhoto.
#include "FuzzHarness.h"

#include "bridge/HostClasses.h"
#include "bridge/HostEntries.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"
#include "engine/net/HttpClient.h"
#include "host/HostHttpClient.h"
#include "host/InProcessHost.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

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

enum class Entry { ReadFile, WriteFile, HttpAnswer, PlayerPhoto };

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
        if constexpr (entry == Entry::HttpAnswer) {
            // One GET of the device's client, answered by the host with the fuzzer's id, status and
            // body: the first eight bytes are no length here but the answer's id (bit 0 set: the
            // request's own; else bits 1-31 name one) and its status (bits 32-63).
            fuzz::usualHost().registerMethod(host_method::kHttpGet,
                                             [](const auto&) { return host::HostResult{}; });
            auto installed = std::make_unique<host::HostHttpClient>();
            host::HostHttpClient* client = installed.get();
            std::unique_ptr<engine::HttpClientBackend> previous = engine::setHttpClient(std::move(installed));
            unsigned checksum = 0;
            const engine::HttpRequestId id = client->get("https://lookup.example.invalid/?rand=1",
                                                         [&checksum](const engine::HttpResponse& response) {
                                                             // Touch every byte handed over, so a short
                                                             // buffer shows under the sanitizer.
                                                             for (char c : response.body)
                                                                 checksum += static_cast<unsigned char>(c);
                                                         });
            const std::int64_t answered = (claimed & 1)
                                              ? static_cast<std::int64_t>(id)
                                              : static_cast<std::int64_t>((claimed >> 1) & 0x7FFFFFFF);
            const auto status = static_cast<std::int32_t>(static_cast<std::uint64_t>(claimed) >> 32);
            // The JNI side hands over the whole array.
            host::httpDone(answered, status, bytes, static_cast<std::size_t>(available));
            engine::setHttpClient(std::move(previous));
        } else if constexpr (entry == Entry::PlayerPhoto) {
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
