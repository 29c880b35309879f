// File bytes copied into memory, named by a random key.
#include "toolkit/MemoryFile.h"

#include "engine/platform/FileUtils.h"
#include "engine/services/Random48.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Turns raw bytes or a resolved file into an owned, tagged and named copy in memory. Each factory
// makes the object, runs the matching init and hands it to the autorelease pool only when that
// init succeeded. The path form ends in the byte form, so tag and key are set in one place. Format
// detection stands apart: loading stores the caller's tag without consulting it.
constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::array<unsigned char, 2> kJpegStart{0xFF, 0xD8};

/// A random 32-bit value modulo 10^9, as decimal digits: at most nine.
std::string randomFileName()
{
    // Unsigned, so a negative draw prints no minus sign: -1 becomes 4294967295 and gives
    // "294967295".
    const auto value = static_cast<std::uint32_t>(engine::getDefaultRandom48().next32Signed());
    char digits[16];
    std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(value % 1000000000u));
    return digits;
}

template <std::size_t N>
bool startsWith(const unsigned char* bytes, unsigned int length, const std::array<unsigned char, N>& prefix)
{
    // The length test comes before memcmp, so a buffer shorter than the prefix is not read past
    // its end.
    return bytes && length >= N && std::memcmp(bytes, prefix.data(), N) == 0;
}

} // namespace

MemoryFile* MemoryFile::fileWithData(const unsigned char* bytes, unsigned int length, ImageFileType type)
{
    auto* file = new MemoryFile();
    if (!file->initWithData(bytes, length, type)) {
        file->release();
        return nullptr;
    }
    file->autorelease();
    return file;
}

MemoryFile* MemoryFile::fileWithFile(const std::string& path, ImageFileType type)
{
    auto* file = new MemoryFile();
    if (!file->initWithFile(path, type)) {
        file->release();
        return nullptr;
    }
    file->autorelease();
    return file;
}

bool MemoryFile::initWithData(const unsigned char* bytes, unsigned int length, ImageFileType type)
{
    if (!bytes || length == 0) return false;
    bytes_.assign(bytes, bytes + length);
    type_ = type;
    fileName_ = randomFileName();
    return true;
}

bool MemoryFile::initWithFile(const std::string& path, ImageFileType type)
{
    const auto bytes = engine::FileUtils::getInstance()->getFileData(path);
    // The size limit keeps the cast below from cutting off a length.
    if (!bytes || bytes->empty() || bytes->size() > 0xFFFFFFFFu) return false;
    return initWithData(bytes->data(), static_cast<unsigned int>(bytes->size()), type);
}

ImageFileType MemoryFile::detectImageType(const unsigned char* bytes, unsigned int length)
{
    if (startsWith(bytes, length, kPngSignature)) return ImageFileType::Png;
    if (startsWith(bytes, length, kJpegStart)) return ImageFileType::Jpeg;
    return ImageFileType::Undetermined;
}
