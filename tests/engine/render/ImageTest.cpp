// Image decoding: formats told by content, exact PNG pixels, and one diagnostic for every bad file.
#include "engine/render/Image.h"

#include "../platform/LogCapture.h"
#include "TestImages.h"
#include "support/EngineFixture.h"

#include <string>

namespace {

using engine::Image;
using testing_support::Bytes;
using testing_support::LogCapture;

// Feeds generated PNG and JPEG bytes to the image decoder and checks sizes, pixels and
// diagnostics. Good input, from memory or through a file, must decode to four bytes per pixel; bad
// input must give null or false, an empty image and one log line. The damaged cases start from
// valid images that cut() or flipped() alter at chosen places, so each one fails at a different
// stage of decoding.
class ImageTest : public testing_support::EngineFixture {};

TEST_F(ImageTest, TheFormatComesFromTheContentNotTheName)
{
    const Bytes png = testing_support::makePng(5, 3);
    const Bytes jpeg = testing_support::makeJpeg(9, 4, 200, 40, 10);
    struct Case {
        const char* name;
        const Bytes* bytes;
        Image::Format format;
        int width;
        int height;
    };
    const Case cases[] = {
        {"plain.png", &png, Image::Format::Png, 5, 3},
        {"named-as-jpeg.jpg", &png, Image::Format::Png, 5, 3},
        {"photo.jpg", &jpeg, Image::Format::Jpeg, 9, 4},
        {"photo-named-as.png", &jpeg, Image::Format::Jpeg, 9, 4},
        {"no-extension", &jpeg, Image::Format::Jpeg, 9, 4},
    };
    for (const Case& c : cases) {
        testing_support::writeBytes(writablePath() + c.name, *c.bytes);
        LogCapture log;
        Image* image = Image::createWithImageFile(writablePath() + c.name);
        // Stops the test here, since the checks below use the pointer.
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->getFormat(), c.format) << c.name;
        EXPECT_EQ(image->getWidth(), c.width) << c.name;
        EXPECT_EQ(image->getHeight(), c.height) << c.name;
        // Four bytes per pixel with no row padding: the 5 by 3 image gives 60 bytes.
        EXPECT_EQ(image->getData().size(), static_cast<std::size_t>(c.width * c.height * 4)) << c.name;
        EXPECT_EQ(log.count(), 0u) << c.name;
    }
}

TEST_F(ImageTest, PngPixelsAreRgbaRowsFromTheTop)
{
    // Width and height differ, so swapped axes or a wrong row length would show up.
    const Bytes png = testing_support::makePng(4, 3);
    Image* image = Image::createWithImageData(png);
    ASSERT_NE(image, nullptr);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The last column has alpha 128 while blue stays 77. Premultiplied colour would give
            // about 39 there, so this also pins down that colours are stored as they are in the
            // file.
            const engine::Color4B expected{testing_support::testRed(x, y), testing_support::testGreen(x, y),
                                           77, static_cast<std::uint8_t>(x == 3 ? 128 : 255)};
            EXPECT_EQ(image->pixelAt(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(image->pixelAt(4, 0), (engine::Color4B{0, 0, 0, 0})) << "outside reads nothing";
    // A negative column must be refused too, and not read from before the start of the row.
    EXPECT_EQ(image->pixelAt(-1, 0), (engine::Color4B{0, 0, 0, 0}));
}

TEST_F(ImageTest, JpegPixelsAreOpaqueRgba)
{
    Image* image = Image::createWithImageData(testing_support::makeJpeg(16, 8, 200, 40, 10));
    ASSERT_NE(image, nullptr);
    const engine::Color4B pixel = image->pixelAt(7, 5);
    // JPEG is lossy, so the colours are compared within a tolerance; alpha is not stored in the
    // file and must be exactly 255.
    EXPECT_NEAR(pixel.r, 200, 4);
    EXPECT_NEAR(pixel.g, 40, 4);
    EXPECT_NEAR(pixel.b, 10, 4);
    EXPECT_EQ(pixel.a, 255);
}

Bytes cut(const Bytes& bytes, std::size_t size)
{
    // The size is limited to the length of the input, so asking for too much returns the whole of
    // it.
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(size, bytes.size())));
}

Bytes flipped(Bytes bytes, std::size_t at)
{
    // Inverting all bits is sure to change the byte, and at() throws if the position is outside
    // the data.
    bytes.at(at) ^= 0xff;
    return bytes;
}

TEST_F(ImageTest, TruncatedCorruptAndForeignBytesGiveNullWithOneDiagnostic)
{
    const Bytes png = testing_support::makePng(32, 32);
    const Bytes jpeg = testing_support::makeJpeg(32, 32, 10, 20, 30);
    // The offsets follow the formats. A PNG has an 8-byte signature, then a header chunk of 4 + 4
    // + 13 + 4 bytes, so the header's CRC starts at 8 + 21 = 29. The closing chunk takes 12 bytes,
    // and the JPEG end marker takes 2.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"one byte", {0x89}},
        {"png signature only", cut(png, 8)},
        {"png header cut", cut(png, 20)},
        {"png cut in its data", cut(png, png.size() / 2)},
        {"png without its end chunk", cut(png, png.size() - 12)},
        {"png without its last byte", cut(png, png.size() - 1)},
        {"png header crc broken", flipped(png, 29)},
        {"png data broken", flipped(png, png.size() / 2)},
        {"jpeg marker only", cut(jpeg, 2)},
        {"jpeg cut in its header", cut(jpeg, 40)},
        {"jpeg cut in its data", cut(jpeg, jpeg.size() / 2)},
        {"jpeg without its end marker", cut(jpeg, jpeg.size() - 2)},
        {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"png wider than allowed", testing_support::makePng(engine::kMaxImageDimension + 1, 1)},
    };
    for (const auto& [name, bytes] : cases) {
        LogCapture log;
        // Initialised directly because the factory returns only null on failure, while this object
        // can be inspected for leftover size or pixels. It comes from new, so the test releases it
        // itself.
        auto* image = new Image();
        EXPECT_FALSE(image->initWithImageData(bytes)) << name;
        EXPECT_EQ(image->getWidth(), 0) << name;
        EXPECT_TRUE(image->getData().empty()) << name;
        image->release();
        EXPECT_EQ(Image::createWithImageData(bytes), nullptr) << name;
        EXPECT_EQ(log.count(), 2u) << name << ": one line per attempt";
    }
}

TEST_F(ImageTest, AJpegClaimingHugeDimensionsIsRefusedBeforeDecoding)
{
    Bytes jpeg = testing_support::makeJpeg(8, 8, 1, 2, 3);
    // The baseline frame header: FF C0, length (2), precision (1), height (2), width (2).
    std::size_t at = 2;
    // The search begins behind the two-byte start marker, and the limit of at + 9 keeps the bytes
    // changed below inside the data.
    while (at + 9 < jpeg.size() && !(jpeg[at] == 0xff && jpeg[at + 1] == 0xc0))
        ++at;
    ASSERT_LT(at + 9, jpeg.size());
    // Height is stored high byte first: 0x4e20 is 20000. The data behind it still describes 8
    // rows, so the refusal has to come from the header.
    jpeg[at + 5] = 0x4e; // height 20000, within what libjpeg itself accepts
    jpeg[at + 6] = 0x20;
    LogCapture log;
    EXPECT_EQ(Image::createWithImageData(jpeg), nullptr);
    ASSERT_EQ(log.count(), 1u);
    // The wording matters here, because a decoding error would also give null and one line.
    EXPECT_NE(log.lines()[0].find("dimensions"), std::string::npos) << log.lines()[0];
}

TEST_F(ImageTest, AMissingFileGivesOnlyTheLocatorsDiagnostic)
{
    LogCapture log;
    EXPECT_EQ(Image::createWithImageFile("no/such/image.png"), nullptr);
    // The failed read has already been logged, so the image adds no second line for the same
    // cause.
    EXPECT_EQ(log.count(), 1u);
}

} // namespace
