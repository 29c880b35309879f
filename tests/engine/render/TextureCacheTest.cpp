// Textures and their cache: points under a content scale, identity by resolved path, removal rules.
#include "engine/render/TextureCache.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include "../platform/LogCapture.h"
#include "TestImages.h"
#include "support/EngineFixture.h"

namespace {

using engine::RefPtr;
using engine::Texture2D;
using engine::TextureCache;
using testing_support::LogCapture;

// Checks which texture the cache hands back for a file name or a decoded image, and what stays
// alive when entries are removed. SetUp runs the engine fixture and then points the FileUtils
// singleton at the test fixtures, so relative names such as engine/sheet.png resolve there; tests
// that need other files write them under writablePath(). The tests drive the shared TextureCache
// through addImage, which may load, and textureForKey, which only looks up, and compare pointers
// to tell a cached texture from a fresh load. The exact entry counts rely on a test starting with
// an empty cache.
class TextureCacheTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(BLACKJACK_TEST_FIXTURES);
    }
    TextureCache& cache() { return *TextureCache::getInstance(); }
};

TEST_F(TextureCacheTest, ContentSizeIsInPointsAtTheContentScaleFactor)
{
    Texture2D* texture = cache().addImage("engine/sheet.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getPixelsHigh(), 32);
    EXPECT_EQ(texture->getContentSize(), (engine::Size{64, 32}));
    engine::Director::getInstance()->setContentScaleFactor(2);
    // The factor changes after the load, so the size in points must be worked out on request: 64 x
    // 32 pixels at factor 2 give 32 x 16 points, while the pixel size stays put.
    EXPECT_EQ(texture->getContentSize(), (engine::Size{32, 16}));
    EXPECT_EQ(texture->getContentSizeInPixels(), (engine::Size{64, 32}));
}

TEST_F(TextureCacheTest, EverySpellingOfOneFileGivesTheSameTexture)
{
    // The empty entry keeps names relative to the root working, and "engine/" lets the bare name
    // sheet.png reach the same file.
    engine::FileUtils::getInstance()->setSearchPaths({"", "engine/"});
    Texture2D* first = cache().addImage("engine/sheet.png");
    ASSERT_NE(first, nullptr);
    // Relative, dotted and absolute spellings all have to resolve before the key is compared, in
    // the lookup as well as in the load.
    for (const std::string& name :
         {std::string("sheet.png"), std::string("./engine/sheet.png"),
          std::string("engine/../engine/sheet.png"), testing_support::engineFixtures() + "sheet.png",
          testing_support::engineFixtures() + "./sheet.png"}) {
        EXPECT_EQ(cache().addImage(name), first) << name;
        EXPECT_EQ(cache().textureForKey(name), first) << name;
    }
    EXPECT_EQ(cache().getTextureCount(), 1u);
    EXPECT_EQ(first->getName(), "engine/sheet.png") << "the name it was first asked for";
}

TEST_F(TextureCacheTest, AFailedLoadIsNotRememberedSoALaterDownloadLoads)
{
    // The bare name is searched for in the writable directory too, where the file does not exist
    // until the second half of the test.
    engine::FileUtils::getInstance()->addSearchPath(writablePath());
    {
        // The inner block limits the capture to the failing load, so the count of one belongs to
        // that call alone.
        LogCapture log;
        EXPECT_EQ(cache().addImage("avatar_7.png"), nullptr);
        EXPECT_EQ(log.count(), 1u);
    }
    testing_support::writeBytes(writablePath() + "avatar_7.png", testing_support::makePng(3, 3));
    Texture2D* texture = cache().addImage("avatar_7.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
}

TEST_F(TextureCacheTest, ACorruptFileGivesNullWithOneDiagnosticAndNoEntry)
{
    // The file exists and starts like a PNG but ends right after, so the failure comes from
    // decoding and not from finding the file.
    testing_support::writeBytes(writablePath() + "broken.png",
                                {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0});
    LogCapture log;
    EXPECT_EQ(cache().addImage(writablePath() + "broken.png"), nullptr);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, TextureForKeyNeverLoads)
{
    // Other tests load this very file, so null here means the lookup did not touch the disk.
    EXPECT_EQ(cache().textureForKey("engine/sheet.png"), nullptr);
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RemovingATextureLeavesItWithTheSpritesThatShowIt)
{
    engine::Sprite* sprite = engine::Sprite::create("engine/sheet.png");
    ASSERT_NE(sprite, nullptr);
    // This holds the sprite for the whole test; the sprite's own reference then has to keep the
    // texture alive once the cache has let go.
    RefPtr<engine::Sprite> keep(sprite);
    Texture2D* texture = sprite->getTexture();

    cache().removeTextureForKey("engine/sheet.png");
    EXPECT_EQ(cache().textureForKey("engine/sheet.png"), nullptr);
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_GE(texture->refCount(), 1u);
    EXPECT_EQ(texture->getPixelsWide(), 64) << "still a live texture";

    Texture2D* reloaded = cache().addImage("engine/sheet.png");
    ASSERT_NE(reloaded, nullptr);
    // Comparing addresses is meaningful because the sprite still holds the old texture, so its
    // memory cannot have been reused for the new one.
    EXPECT_NE(reloaded, texture) << "a new load after the removal";
}

TEST_F(TextureCacheTest, RemoveUnusedTexturesDropsOnlyTexturesNobodyElseHolds)
{
    testing_support::writeBytes(writablePath() + "used.png", testing_support::makePng(2, 2));
    testing_support::writeBytes(writablePath() + "unused.png", testing_support::makePng(2, 2));
    // A second reference beside the cache's own is what marks this texture as used.
    RefPtr<Texture2D> held(cache().addImage(writablePath() + "used.png"));
    ASSERT_TRUE(held);
    // The returned pointer is checked and dropped, so the test adds no reference of its own to
    // this one.
    ASSERT_NE(cache().addImage(writablePath() + "unused.png"), nullptr);

    cache().removeUnusedTextures();
    EXPECT_EQ(cache().textureForKey(writablePath() + "used.png"), held.get());
    EXPECT_EQ(cache().textureForKey(writablePath() + "unused.png"), nullptr);

    cache().removeAllTextures();
    EXPECT_EQ(cache().getTextureCount(), 0u);
    // With the cache emptied, the one reference left is the RefPtr's.
    EXPECT_EQ(held->refCount(), 1u);
}

TEST_F(TextureCacheTest, ADecodedImageIsKeptUnderItsKey)
{
    engine::Image* image = engine::Image::createWithImageData(testing_support::makePng(6, 2));
    ASSERT_NE(image, nullptr);
    Texture2D* texture = cache().addImage(image, "avatar:42");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 6);
    EXPECT_EQ(cache().textureForKey("avatar:42"), texture);
    // The key is already taken, so the existing texture comes back instead of a second one built
    // from the same image.
    EXPECT_EQ(cache().addImage(image, "avatar:42"), texture);
    EXPECT_EQ(cache().addImage(nullptr, "other"), nullptr);
}

TEST_F(TextureCacheTest, HeadlessAFileTextureKeepsNoPixelsAndBytesWithNoFileKeepTheirs)
{
    // Nothing is drawn headless, so nothing would ever upload what a file
    // texture kept; bytes with no file behind them must stay for a later surface.
    Texture2D* fromFile = cache().addImage("engine/sheet.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_FALSE(fromFile->hasPixels());
    // This key names no file, so the pixels could not be read again if they were dropped.
    Texture2D* fromBytes =
        cache().addImage(engine::Image::createWithImageData(testing_support::makePng(6, 2)), "avatar:7");
    ASSERT_NE(fromBytes, nullptr);
    EXPECT_TRUE(fromBytes->hasPixels());
}

} // namespace
