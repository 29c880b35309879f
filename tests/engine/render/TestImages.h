// PNG and JPEG bytes made in the test with libpng and libjpeg, and file helpers.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

/// The colour of pixel (x, y) in the generated images: distinct per pixel.
inline std::uint8_t testRed(int x, int y)
{
    // The cast keeps the low eight bits, so red alone repeats: (1, 0) and (0, 16) both give 16.
    // Green tells them apart, with 254 and 127.
    return static_cast<std::uint8_t>(x * 16 + y);
}
inline std::uint8_t testGreen(int x, int y)
{
    // May go below zero before the cast, which wraps it modulo 256: (63, 31) gives -56, stored as
    // 200.
    return static_cast<std::uint8_t>(255 - y * 8 - x);
}

/// A width x height RGBA PNG; alpha 255 except the last column, which is 128.
inline Bytes makePng(int width, int height)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are stored top to bottom without padding, four bytes to a pixel.
            std::uint8_t* p =
                &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4];
            p[0] = testRed(x, y);
            p[1] = testGreen(x, y);
            p[2] = 77;
            p[3] = x == width - 1 ? 128 : 255;
        }
    }
    png_image image{};
    // libpng rejects the image structure if the version is not filled in.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no output buffer, this call only works out the number of bytes needed. The row stride
    // of 0 stands for tightly packed rows. A failure in either call yields an empty vector.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return {};
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

/// A width x height JPEG of one solid colour.
inline Bytes makeJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before the compressor is created, because creation can
    // already report errors.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one itself and leaves it to the caller to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Reads the input colour space, so that must be set first. It also resets the quality, so the
    // quality has to follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row serves for the whole image, as every line is the same.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[static_cast<std::size_t>(x) * 3] = r;
        row[static_cast<std::size_t>(x) * 3 + 1] = g;
        row[static_cast<std::size_t>(x) * 3 + 2] = b;
    }
    // The library advances next_scanline with each row written, which ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Copied only after finishing, when the last bytes are flushed and both buffer and size are
    // final.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    // Destroying the compressor does not release the memory output buffer.
    std::free(buffer);
    return out;
}

inline void writeBytes(const std::string& path, const Bytes& bytes)
{
    // The stream is a temporary, so the file is closed before the function returns and can be
    // loaded at once.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const std::string& path, const std::string& text)
{
    // Replaces any earlier content, which lets a test rewrite a sheet under the same name.
    std::ofstream(path, std::ios::binary) << text;
}

/// The checked-in fixtures of the engine tests, ending with "/".
inline std::string engineFixtures()
{
    return std::string(BLACKJACK_TEST_FIXTURES) + "/engine/";
}

} // namespace testing_support
