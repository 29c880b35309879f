// In-memory files: copies, refusals, format tags and their random names.
#include "support/GameFixture.h"

#include "toolkit/MemoryFile.h"

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::GameFixture;

class MemoryFileTest : public GameFixture {};

TEST_F(MemoryFileTest, CopiesTheBytesAndKeepsTheTag)
{
    std::vector<unsigned char> bytes{1, 2, 3, 4};
    // These bytes are no PNG signature, yet the tag stays Png below: the tag is what the caller
    // states and is not checked against the content.
    MemoryFile* file = MemoryFile::fileWithData(bytes.data(), 4, ImageFileType::Png);
    ASSERT_NE(file, nullptr);
    bytes[0] = 9; // the caller's buffer is its own
    ASSERT_EQ(file->getFileLength(), 4u);
    EXPECT_EQ(std::vector<unsigned char>(file->getData(), file->getData() + 4),
              (std::vector<unsigned char>{1, 2, 3, 4}));
    EXPECT_EQ(file->getFileType(), ImageFileType::Png);
    file->setFileType(ImageFileType::Jpeg);
    EXPECT_EQ(file->getFileType(), ImageFileType::Jpeg);
}

TEST_F(MemoryFileTest, NothingToWrapGivesNoFile)
{
    const unsigned char byte = 7;
    // Each refusal is tested on its own: a null pointer with a non-zero length, then a valid
    // pointer with length zero. Both give null rather than an empty file object.
    EXPECT_EQ(MemoryFile::fileWithData(nullptr, 4), nullptr);
    EXPECT_EQ(MemoryFile::fileWithData(&byte, 0), nullptr);
    EXPECT_EQ(MemoryFile::fileWithFile("no-such-file.png"), nullptr);
}

TEST_F(MemoryFileTest, ReadsAFileThroughTheSearchPathsAsRawBytes)
{
    const std::string folder = writablePath() + "pictures";
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(folder));
    std::ofstream(folder + "/raw.bin", std::ios::binary) << "abc";
    // Opening and closing the stream without writing leaves an existing file of zero bytes, a
    // different case from the missing file tested above.
    std::ofstream(folder + "/empty.bin", std::ios::binary);
    // With the folder as the only search path, the bare name "raw.bin" can be resolved only
    // through the search paths.
    engine::FileUtils::getInstance()->setSearchPaths({folder});

    MemoryFile* file = MemoryFile::fileWithFile("raw.bin");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->getData()), file->getFileLength()), "abc");
    // Reading from disk leaves the type open; a caller that needs it has to detect or set it.
    EXPECT_EQ(file->getFileType(), ImageFileType::Undetermined);
    EXPECT_EQ(MemoryFile::fileWithFile("empty.bin"), nullptr) << "an empty file wraps nothing";
}

TEST_F(MemoryFileTest, NamesAreDecimalNumbersOfAtMostNineDigits)
{
    const unsigned char byte = 1;
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i) {
        // The name is copied into a string, so it stays usable independently of the file object.
        const std::string name = MemoryFile::fileWithData(&byte, 1)->getFileName();
        ASSERT_FALSE(name.empty());
        // These checks are ASSERTs so that a malformed name stops the loop instead of failing up
        // to 200 times.
        ASSERT_LE(name.size(), 9u) << name;
        ASSERT_EQ(name.find_first_not_of("0123456789"), std::string::npos) << name;
        names.insert(name);
    }
    // The set drops duplicates, so at least 191 of the 200 names must differ. A few repeats are
    // tolerated because the names are random, not guaranteed unique.
    EXPECT_GT(names.size(), 190u) << "names serve as keys: they rarely repeat";
}

// The name becomes the test's suffix, so it may hold only letters, digits and underscores.
struct TypeCase {
    const char* name;
    std::vector<unsigned char> bytes;
    ImageFileType type;
};

// Needs no game fixture: detection is a static function that works on the bytes alone.
class ImageTypeDetection : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ImageTypeDetection, ComesFromTheFirstBytes)
{
    const auto& bytes = GetParam().bytes;
    // An empty vector may return any pointer from data(), so null is passed explicitly to cover
    // null together with length zero.
    EXPECT_EQ(MemoryFile::detectImageType(bytes.empty() ? nullptr : bytes.data(),
                                          static_cast<unsigned int>(bytes.size())),
              GetParam().type);
}

// PNG needs all eight signature bytes: seven, or eight with the last one wrong, stay Undetermined,
// while a ninth byte does not matter. JPEG is decided by the first two bytes, so FF D8 alone is
// enough but FF is not. Other formats, such as GIF, are reported as Undetermined too.
INSTANTIATE_TEST_SUITE_P(
    Signatures, ImageTypeDetection,
    ::testing::Values(
        TypeCase{"PngSignature", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0}, ImageFileType::Png},
        TypeCase{"PngSignatureAlone", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, ImageFileType::Png},
        TypeCase{"PngCutShort", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}, ImageFileType::Undetermined},
        TypeCase{
            "PngOneByteWrong", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0B}, ImageFileType::Undetermined},
        TypeCase{"JpegStart", {0xFF, 0xD8, 0xFF, 0xE0}, ImageFileType::Jpeg},
        TypeCase{"JpegMarkerAlone", {0xFF, 0xD8}, ImageFileType::Jpeg},
        TypeCase{"OneByte", {0xFF}, ImageFileType::Undetermined},
        TypeCase{"Gif", {'G', 'I', 'F', '8', '9', 'a'}, ImageFileType::Undetermined},
        TypeCase{"Nothing", {}, ImageFileType::Undetermined}),
    [](const ::testing::TestParamInfo<TypeCase>& test) { return std::string(test.param.name); });

} // namespace
