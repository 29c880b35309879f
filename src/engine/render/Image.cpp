// Image decoding with libpng's simplified API and libjpeg behind a non-exiting error manager.
#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <png.h>

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <utility>

namespace engine {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

/// The RGBA buffer size for the dimensions, or 0 when they are out of range
/// or the size would not fit in a size_t.
std::size_t rgbaBufferSize(std::uint64_t width, std::uint64_t height)
{
    if (width == 0 || height == 0 || width > kMaxImageDimension || height > kMaxImageDimension) return 0;
    const std::uint64_t bytes = width * height * 4;
    if (bytes > static_cast<std::uint64_t>(SIZE_MAX)) return 0;
    return static_cast<std::size_t>(bytes);
}

std::string dimensionsText(std::uint64_t width, std::uint64_t height)
{
    return "unsupported dimensions " + std::to_string(width) + "x" + std::to_string(height);
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::string error;
};

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

/// True when the chunks run whole up to the end chunk. The simplified reader
/// stops after the last image data and would accept a file cut after it.
bool pngRunsToItsEnd(std::span<const std::uint8_t> bytes)
{
    constexpr std::uint8_t kEndChunk[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    std::size_t at = sizeof kPngSignature;
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = bigEndian32(&bytes[at]);
        if (length > 0x7fffffffu) return false;
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return std::memcmp(&bytes[at], kEndChunk, 12) == 0;
        if (bytes.size() - at - 12 < length) return false;
        at += 12 + std::size_t{length};
    }
    return false;
}

bool decodePng(std::span<const std::uint8_t> bytes, Decoded& out)
{
    if (!pngRunsToItsEnd(bytes)) {
        out.error = "truncated";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        out.error = image.message;
        png_image_free(&image);
        return false;
    }
    const std::size_t size = rgbaBufferSize(image.width, image.height);
    if (size == 0) {
        out.error = dimensionsText(image.width, image.height);
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    try {
        out.pixels.resize(size);
    } catch (const std::bad_alloc&) {
        out.error = "out of memory";
        png_image_free(&image);
        return false;
    }
    // Warnings (an odd colour profile, say) still leave a complete image;
    // only an error means the pixels cannot be trusted.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        out.error = image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return true;
}

/// libjpeg's default error handling prints and calls exit(); this one keeps
/// the first message and jumps back to the decoder instead.
struct JpegErrors {
    jpeg_error_mgr manager; // first, so libjpeg's pointer to it is a pointer to this
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool warned;
};

JpegErrors& errorsOf(j_common_ptr info)
{
    return *reinterpret_cast<JpegErrors*>(info->err);
}

[[noreturn]] void jpegErrorExit(j_common_ptr info)
{
    JpegErrors& errors = errorsOf(info);
    (*info->err->format_message)(info, errors.message);
    std::longjmp(errors.jump, 1);
}

/// Level -1 is a warning: libjpeg says the data is corrupt or ends early and
/// carries on with made-up pixels. The image counts as corrupt then.
void jpegEmitMessage(j_common_ptr info, int level)
{
    JpegErrors& errors = errorsOf(info);
    if (level < 0 && !errors.warned) {
        (*info->err->format_message)(info, errors.message);
        errors.warned = true;
    }
}

void jpegOutputMessage(j_common_ptr) {}

/// Everything libjpeg touches across the jump lives here, outside the frame
/// that calls setjmp, so nothing the jump skips has a destructor.
struct JpegState {
    jpeg_decompress_struct info;
    JpegErrors errors;
};

/// Runs libjpeg calls; false when libjpeg reported an error. The jump lands in
/// this frame, which holds nothing but those calls (a function that calls
/// setjmp is never inlined), so no local of the decoder lives across a jump,
/// and none can be clobbered by one, at any optimisation level.
template <class Calls> bool jpegGuarded(JpegErrors& errors, const Calls& calls)
{
    if (setjmp(errors.jump)) return false;
    calls();
    return true;
}

bool decodeJpegWithState(std::span<const std::uint8_t> bytes, JpegState& state, Decoded& out)
{
    jpeg_decompress_struct& info = state.info;
    JpegErrors& errors = state.errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegErrorExit;
    errors.manager.emit_message = jpegEmitMessage;
    errors.manager.output_message = jpegOutputMessage;
    errors.message[0] = '\0';
    errors.warned = false;

    const auto fail = [&](const char* error) {
        jpeg_destroy_decompress(&info);
        out.error = error;
        return false;
    };
    // An empty buffer is an error of jpeg_mem_src already.
    if (!jpegGuarded(errors, [&] {
            jpeg_create_decompress(&info);
            jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
            jpeg_read_header(&info, TRUE);
        })) {
        return fail(errors.message);
    }
    const std::size_t size = rgbaBufferSize(info.image_width, info.image_height);
    if (size == 0) {
        jpeg_destroy_decompress(&info);
        out.error = dimensionsText(info.image_width, info.image_height);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    if (!jpegGuarded(errors, [&] { jpeg_start_decompress(&info); })) return fail(errors.message);
    if (info.output_components != 4 || rgbaBufferSize(info.output_width, info.output_height) != size) {
        return fail("unexpected output layout");
    }
    try {
        out.pixels.resize(size);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.pixels.data() + static_cast<std::size_t>(info.output_scanline) * stride;
        JDIMENSION read = 0;
        if (!jpegGuarded(errors, [&] { read = jpeg_read_scanlines(&info, &row, 1); })) {
            return fail(errors.message);
        }
        if (read != 1) break;
    }
    const bool complete = info.output_scanline == info.output_height;
    if (complete && !jpegGuarded(errors, [&] { jpeg_finish_decompress(&info); })) return fail(errors.message);
    jpeg_destroy_decompress(&info);
    if (!complete || errors.warned) {
        out.error = errors.warned ? errors.message : "incomplete image";
        return false;
    }
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    return true;
}

bool decodeJpeg(std::span<const std::uint8_t> bytes, Decoded& out)
{
    JpegState state;
    std::memset(&state, 0, sizeof state);
    return decodeJpegWithState(bytes, state, out);
}

} // namespace

Image* Image::createWithImageData(std::span<const std::uint8_t> bytes)
{
    auto* image = new Image();
    if (!image->initWithImageData(bytes)) {
        image->release();
        return nullptr;
    }
    image->autorelease();
    return image;
}

Image* Image::createWithImageFile(const std::string& path)
{
    auto* image = new Image();
    if (!image->initWithImageFile(path)) {
        image->release();
        return nullptr;
    }
    image->autorelease();
    return image;
}

Image::Format Image::detectFormat(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() >= sizeof kPngSignature &&
        std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0) {
        return Format::Png;
    }
    if (bytes.size() >= 2 && bytes[0] == 0xff && bytes[1] == 0xd8) return Format::Jpeg;
    return Format::Unknown;
}

bool Image::initWithImageData(std::span<const std::uint8_t> bytes)
{
    return decode(bytes, "image data");
}

bool Image::initWithImageFile(const std::string& path)
{
    // A file that cannot be read has had its diagnostic line from FileUtils.
    const auto bytes = FileUtils::getInstance()->getFileData(path);
    if (!bytes) {
        clear();
        return false;
    }
    return decode(*bytes, "'" + printableName(path) + "'");
}

bool Image::decode(std::span<const std::uint8_t> bytes, const std::string& source)
{
    clear();
    Decoded decoded;
    const Format format = detectFormat(bytes);
    bool ok = false;
    switch (format) {
    case Format::Png:
        ok = decodePng(bytes, decoded);
        break;
    case Format::Jpeg:
        ok = decodeJpeg(bytes, decoded);
        break;
    case Format::Unknown:
        decoded.error = bytes.empty() ? "empty" : "not a PNG or JPEG image";
        break;
    }
    if (!ok) {
        logDiagnostic("Image: cannot decode " + source + ": " +
                      (decoded.error.empty() ? "corrupt" : decoded.error));
        return false;
    }
    width_ = decoded.width;
    height_ = decoded.height;
    format_ = format;
    pixels_ = std::move(decoded.pixels);
    return true;
}

void Image::clear()
{
    width_ = height_ = 0;
    format_ = Format::Unknown;
    pixels_.clear();
}

Color4B Image::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B{0, 0, 0, 0};
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return Color4B{pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

} // namespace engine
