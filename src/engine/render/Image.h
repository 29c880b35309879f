// A decoded image: PNG or JPEG bytes turned into 8-bit RGBA pixels.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// The largest width or height an image may have; anything larger is taken
/// for a corrupt or hostile file rather than decoded.
inline constexpr int kMaxImageDimension = 16384;

/// An image decoded in full. The format comes from the content (the PNG
/// signature, or the JPEG start-of-image marker FF D8), never from a file
/// name, so a JPEG saved under a ".png" name still decodes.
///
/// Pixels are RGBA, 8 bits per channel, rows from the top, not premultiplied.
/// A file that is truncated, corrupt, of another format, empty or larger than
/// kMaxImageDimension on a side fails to decode with exactly one diagnostic
/// line, and the image stays empty.
class Image : public RefCounted {
public:
    enum class Format { Unknown, Png, Jpeg };

    Image() = default;

    /// A new autoreleased image decoded from the bytes, or null.
    static Image* createWithImageData(std::span<const std::uint8_t> bytes);
    /// A new autoreleased image decoded from a file found through FileUtils, or null.
    static Image* createWithImageFile(const std::string& path);

    bool initWithImageData(std::span<const std::uint8_t> bytes);
    bool initWithImageFile(const std::string& path);

    /// The format the bytes' first bytes announce.
    static Format detectFormat(std::span<const std::uint8_t> bytes);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Format getFormat() const { return format_; }
    /// width x height x 4 bytes.
    const std::vector<std::uint8_t>& getData() const { return pixels_; }
    /// The pixel at column x, row y from the top; transparent black outside.
    Color4B pixelAt(int x, int y) const;

private:
    bool decode(std::span<const std::uint8_t> bytes, const std::string& source);
    void clear();

    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::Unknown;
    std::vector<std::uint8_t> pixels_;
};

} // namespace engine
