// Sprite sheets: frames in points, shared textures, hostile sheets, and unloading one sheet.
#include "engine/render/SpriteFrameCache.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PropertyList.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

#include "../platform/LogCapture.h"
#include "TestImages.h"
#include "support/EngineFixture.h"

#include <string>

namespace {

using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using testing_support::LogCapture;

// Drives the sprite frame cache from plist text to displayed sprites. Small helpers paste XML
// fragments into a sheet, the fixture writes it beside a generated 64 x 32 texture, and the cache
// loads it by a name found through the search paths. The tests then look at the registered frames,
// their textures and the number of log lines, as a sheet either registers whole or leaves nothing
// behind. The closing tests call the property list parser directly, without the fixture or the
// cache.
constexpr const char* kSheet = "engine/sheet.plist";

/// A plist document around `body` (the root value).
std::string plist(const std::string& body)
{
    // The body is pasted in unescaped and unchecked, so that tests can also build malformed
    // documents, such as one with two root values.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

/// A sheet with the given "frames" entries on the 64 x 32 texture "tex.png".
std::string sheetWithFrames(const std::string& frames, const std::string& metadata = "")
{
    // Metadata passed in replaces the default block entirely. A caller that gives only a format
    // therefore has a sheet that names no texture.
    return plist(
        "<dict><key>frames</key><dict>" + frames + "</dict><key>metadata</key><dict>" +
        (metadata.empty()
             ? "<key>format</key><integer>2</integer><key>textureFileName</key><string>tex.png</string>"
             : metadata) +
        "</dict></dict>");
}

// Builds one entry in the style of format 2, with the rectangle under "frame". The extra text is
// raw XML placed after it, for keys such as "rotated" or "offset".
std::string frame2(const std::string& name, const std::string& rect, const std::string& extra = "")
{
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string>" + extra + "</dict>";
}

// Gives the tests both sources of sheets: the checked-in fixtures as resource root, and the
// writable folder for sheets made on the spot.
class SpriteFrameCacheTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(BLACKJACK_TEST_FIXTURES);
        // Lets sheets and textures written by a test be loaded by bare name, such as "late.plist"
        // or "tex.png".
        engine::FileUtils::getInstance()->addSearchPath(writablePath());
        // The size of this image is the bound that the rectangle cases below are measured against.
        testing_support::writeBytes(writablePath() + "tex.png", testing_support::makePng(64, 32));
    }
    SpriteFrameCache& cache() { return *SpriteFrameCache::getInstance(); }
    /// Writes a sheet into the writable folder; returns its name.
    std::string writeSheet(const std::string& name, const std::string& text) const
    {
        testing_support::writeText(writablePath() + name, text);
        return name;
    }
};

TEST_F(SpriteFrameCacheTest, FramesAreInPointsAtTheContentScaleFactor)
{
    // Set before the sheet is loaded, so that the frames are built with it. Pixel rectangles are
    // halved: card_b.png at {16,0,16,24} pixels becomes {8,0,8,12} points.
    engine::Director::getInstance()->setContentScaleFactor(2);
    ASSERT_TRUE(cache().addSpriteFramesWithFile(kSheet));
    struct Expected {
        const char* name;
        Rect rect;
        bool rotated;
        Point offset;
        Size original;
        Rect pixels;
    };
    // A rotated frame keeps its upright size: chip.png is listed as 24 x 16 pixels but fills 16 x
    // 24 in the sheet, from x = 32 up to 48, where glow.png starts. The latter is trimmed, so its
    // original size of 8 x 10 points is larger than its rectangle of 5 x 6, and its offset is not
    // zero.
    const Expected frames[] = {
        {"card_a.png", {0, 0, 8, 12}, false, {0, 0}, {8, 12}, {0, 0, 16, 24}},
        {"card_b.png", {8, 0, 8, 12}, false, {0, 0}, {8, 12}, {16, 0, 16, 24}},
        {"chip.png", {16, 0, 12, 8}, true, {0, 0}, {12, 8}, {32, 0, 24, 16}},
        {"glow.png", {24, 0, 5, 6}, false, {1, -2}, {8, 10}, {48, 0, 10, 12}},
    };
    EXPECT_EQ(cache().getSpriteFrameCount(), std::size(frames));
    for (const Expected& e : frames) {
        SpriteFrame* frame = cache().spriteFrameByName(e.name);
        ASSERT_NE(frame, nullptr) << e.name;
        EXPECT_EQ(frame->getName(), e.name);
        EXPECT_EQ(frame->getRect(), e.rect) << e.name;
        EXPECT_EQ(frame->getRectInPixels(), e.pixels) << e.name;
        EXPECT_EQ(frame->isRotated(), e.rotated) << e.name;
        EXPECT_EQ(frame->getOffset(), e.offset) << e.name;
        EXPECT_EQ(frame->getOriginalSize(), e.original) << e.name;
    }
}

// Compares texture pointers, so equal contents would not be enough. A leading "./", an absolute
// path and a detour through ".." must all lead to the one cached texture.
TEST_F(SpriteFrameCacheTest, TheSheetsTextureIsTheTextureOfTheSameFileLoadedAnyOtherWay)
{
    ASSERT_TRUE(cache().addSpriteFramesWithFile(kSheet));
    engine::Texture2D* sheetTexture = cache().spriteFrameByName("card_a.png")->getTexture();
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage("./engine/sheet.png"), sheetTexture);
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage(testing_support::engineFixtures() + "sheet.png"),
              sheetTexture);
    engine::Sprite* batchSprite = engine::Sprite::create("engine/../engine/sheet.png");
    ASSERT_NE(batchSprite, nullptr);
    EXPECT_EQ(batchSprite->getTexture(), sheetTexture);
}

TEST_F(SpriteFrameCacheTest, LoadingASheetTwiceChangesNothing)
{
    ASSERT_TRUE(cache().addSpriteFramesWithFile(kSheet));
    SpriteFrame* before = cache().spriteFrameByName("chip.png");
    // Another spelling of the same path still counts as the loaded sheet. The call succeeds, and
    // the frame objects handed out earlier stay the registered ones.
    EXPECT_TRUE(cache().addSpriteFramesWithFile("./engine/sheet.plist"));
    EXPECT_EQ(cache().spriteFrameByName("chip.png"), before);
    EXPECT_EQ(cache().getSpriteFrameCount(), 4u);
    EXPECT_TRUE(cache().isSheetLoaded(kSheet));
}

TEST_F(SpriteFrameCacheTest, AMissingFrameIsNullWithOneDiagnostic)
{
    ASSERT_TRUE(cache().addSpriteFramesWithFile(kSheet));
    LogCapture log;
    EXPECT_EQ(cache().spriteFrameByName("card_z.png"), nullptr);
    // The explicit length of 12 keeps the zero byte and the "x" in the string. A lookup that
    // stopped at the zero would find card_a.png instead of failing.
    EXPECT_EQ(cache().spriteFrameByName(std::string("card_a.png\0x", 12)), nullptr);
    EXPECT_FALSE(cache().hasSpriteFrame("card_z.png"));
    // One line for each of the two failed lookups; hasSpriteFrame asks without logging.
    EXPECT_EQ(log.count(), 2u);
}

TEST_F(SpriteFrameCacheTest, AHostileSheetFailsWholeWithOneDiagnostic)
{
    // A valid frame that precedes the bad one both in the text and by name. If frames were
    // registered as they were read, this one would be left behind when the load fails.
    const std::string good = frame2("a_good", "{{0,0},{4,4}}");
    // Each case breaks one thing, from the XML itself through the frame entries to the metadata
    // and the texture. Rectangles are checked against the 64 x 32 texture: {60,0} with width 16
    // ends at 76. The rotated {50,0},{10,20} would fit upright, ending at 60, but turned it is 20
    // wide and ends at 70. In the last case the texture named is the sheet itself, which is text
    // and not an image.
    const std::pair<const char*, std::string> cases[] = {
        {"not XML", "hello, sheet"},
        {"not a plist", "<html><body/></html>"},
        {"a plist of an array", plist("<array/>")},
        {"two root values", plist("<dict/><dict/>")},
        {"no frames", plist("<dict><key>metadata</key><dict/></dict>")},
        {"frames not a dict", plist("<dict><key>frames</key><array/></dict>")},
        {"a frame not a dict", sheetWithFrames(good + "<key>b_bad</key><string>{{0,0},{1,1}}</string>")},
        {"no rectangle", sheetWithFrames(good + "<key>b_bad</key><dict/>")},
        {"rectangle not a string",
         sheetWithFrames(good + "<key>b_bad</key><dict><key>frame</key><integer>3</integer></dict>")},
        {"rectangle missing a number", sheetWithFrames(good + frame2("b_bad", "{{0,0},{16}}"))},
        {"rectangle missing a brace", sheetWithFrames(good + frame2("b_bad", "{{0,0},{16,24}"))},
        {"rectangle flat", sheetWithFrames(good + frame2("b_bad", "{0,0,16,24}"))},
        {"rectangle with a word", sheetWithFrames(good + frame2("b_bad", "{{a,0},{16,24}}"))},
        {"rectangle with a tail", sheetWithFrames(good + frame2("b_bad", "{{0,0},{16,24}}x"))},
        {"rectangle empty", sheetWithFrames(good + frame2("b_bad", ""))},
        {"rectangle not finite", sheetWithFrames(good + frame2("b_bad", "{{nan,0},{1,1}}"))},
        {"rectangle overflowing", sheetWithFrames(good + frame2("b_bad", "{{0,0},{1e400,1}}"))},
        {"rectangle outside the texture", sheetWithFrames(good + frame2("b_bad", "{{60,0},{16,24}}"))},
        {"rotated rectangle outside the texture",
         sheetWithFrames(good + frame2("b_bad", "{{50,0},{10,20}}", "<key>rotated</key><true/>"))},
        {"negative size", sheetWithFrames(good + frame2("b_bad", "{{0,0},{-1,4}}"))},
        {"negative origin", sheetWithFrames(good + frame2("b_bad", "{{-1,0},{4,4}}"))},
        {"huge original size",
         sheetWithFrames(
             good + frame2("b_bad", "{{0,0},{4,4}}", "<key>sourceSize</key><string>{100000,4}</string>"))},
        {"bad offset",
         sheetWithFrames(good + frame2("b_bad", "{{0,0},{4,4}}", "<key>offset</key><string>{1}</string>"))},
        {"rotated not a boolean",
         sheetWithFrames(good + frame2("b_bad", "{{0,0},{4,4}}", "<key>rotated</key><string>yes</string>"))},
        {"aliases not an array",
         sheetWithFrames(good + "<key>b_bad</key><dict><key>textureRect</key><string>{{0,0},{4,4}}</string>"
                                "<key>aliases</key><string>x</string></dict>")},
        {"unknown element", sheetWithFrames(good + "<key>b_bad</key><foo/>")},
        {"key without a value", sheetWithFrames(good + "<key>b_bad</key>")},
        {"bad integer", sheetWithFrames(good, "<key>format</key><integer>two</integer>")},
        {"unsupported format", sheetWithFrames(good, "<key>format</key><integer>0</integer>")},
        {"texture name not a string", sheetWithFrames(good, "<key>textureFileName</key><true/>")},
        {"missing texture", sheetWithFrames(good, "<key>textureFileName</key><string>nope.png</string>")},
        {"texture not an image",
         sheetWithFrames(good, "<key>textureFileName</key><string>hostile.plist</string>")},
    };
    for (const auto& [name, text] : cases) {
        // Every case overwrites the same file, so each load must read it anew and not repeat an
        // earlier result.
        const std::string file = writeSheet("hostile.plist", text);
        // Created inside the loop so that each case is counted alone. Exactly one line is expected
        // even where the texture is at fault, so the layers must not each report the same failure.
        LogCapture log;
        EXPECT_FALSE(cache().addSpriteFramesWithFile(file)) << name;
        EXPECT_EQ(log.count(), 1u) << name;
        EXPECT_EQ(cache().getSpriteFrameCount(), 0u) << name << ": nothing of a failed sheet is registered";
        EXPECT_FALSE(cache().isSheetLoaded(file)) << name;
    }
}

// The failed file lookup already logs its own line, so the cache must add none.
TEST_F(SpriteFrameCacheTest, AMissingSheetGivesOnlyTheLocatorsDiagnostic)
{
    LogCapture log;
    EXPECT_FALSE(cache().addSpriteFramesWithFile("engine/no-such-sheet.plist"));
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(SpriteFrameCacheTest, AFixedSheetLoadsAfterAFailedLoad)
{
    // The rectangle ends at 60 + 16 = 76, past the texture's 64, so the first load fails. The
    // rewritten sheet has the same name and starts at 0, which shows that a failure is not
    // remembered.
    writeSheet("late.plist", sheetWithFrames(frame2("late", "{{60,0},{16,24}}")));
    LogCapture log;
    EXPECT_FALSE(cache().addSpriteFramesWithFile("late.plist"));
    writeSheet("late.plist", sheetWithFrames(frame2("late", "{{0,0},{16,24}}")));
    EXPECT_TRUE(cache().addSpriteFramesWithFile("late.plist"));
    EXPECT_NE(cache().spriteFrameByName("late"), nullptr);
}

TEST_F(SpriteFrameCacheTest, Format3KeysAndAliasesAreRead)
{
    // The same facts under the other set of keys: textureRect, textureRotated, spriteOffset and
    // spriteSourceSize. The blanks after the commas in the rectangle must be accepted too.
    const std::string entry = "<key>seat.png</key><dict>"
                              "<key>aliases</key><array><string>seat_alias.png</string></array>"
                              "<key>spriteOffset</key><string>{1,2}</string>"
                              "<key>spriteSourceSize</key><string>{12,14}</string>"
                              "<key>textureRect</key><string>{{4, 6}, {8, 10}}</string>"
                              "<key>textureRotated</key><true/>"
                              "</dict>";
    const std::string file = writeSheet(
        "seats.plist", sheetWithFrames(entry, "<key>format</key><integer>3</integer>"
                                              "<key>textureFileName</key><string>tex.png</string>"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile(file));
    SpriteFrame* frame = cache().spriteFrameByName("seat.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), (Rect{4, 6, 8, 10}));
    EXPECT_TRUE(frame->isRotated());
    EXPECT_EQ(frame->getOffset(), (Point{1, 2}));
    EXPECT_EQ(frame->getOriginalSize(), (Size{12, 14}));
    // An alias leads to the same frame object, not to a copy.
    EXPECT_EQ(cache().spriteFrameByName("seat_alias.png"), frame);
}

TEST_F(SpriteFrameCacheTest, TheTextureComesFromTheArgumentOrElseFromThePlistsName)
{
    // No metadata at all, so the texture has to come from the argument or from the sheet's own
    // file name.
    const std::string bare =
        plist("<dict><key>frames</key><dict>" + frame2("f", "{{0,0},{2,2}}") + "</dict></dict>");
    ASSERT_TRUE(cache().addSpriteFramesWithFile(writeSheet("given.plist", bare), "engine/sheet.png"));
    EXPECT_EQ(cache().spriteFrameByName("f")->getTexture(),
              engine::TextureCache::getInstance()->addImage("engine/sheet.png"));

    testing_support::writeBytes(writablePath() + "named.png", testing_support::makePng(2, 2));
    // With no argument, "named.plist" looks for "named.png". Both sheets define "f", and the one
    // loaded later takes the name, so a texture 2 pixels wide proves that the new image was used.
    ASSERT_TRUE(cache().addSpriteFramesWithFile(writeSheet("named.plist", bare)));
    EXPECT_EQ(cache().spriteFrameByName("f")->getTexture()->getPixelsWide(), 2);
}

TEST_F(SpriteFrameCacheTest, UnloadingASheetRemovesOnlyItsFramesAndSpritesKeepWorking)
{
    ASSERT_TRUE(cache().addSpriteFramesWithFile(kSheet));
    // Defines card_a.png again, so that both sheets lay claim to one name.
    const std::string other =
        writeSheet("other.plist", sheetWithFrames(frame2("card_a.png", "{{0,0},{4,4}}") +
                                                  frame2("other.png", "{{4,0},{4,4}}")));
    // Created before the second sheet is loaded and held by a reference of its own, so it outlives
    // the removal of its frame from the cache.
    RefPtr<engine::Sprite> sprite(engine::Sprite::createWithSpriteFrameName("card_b.png"));
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(cache().addSpriteFramesWithFile(other));
    SpriteFrame* replaced = cache().spriteFrameByName("card_a.png");

    // Removes the names that still belong to this sheet. The name card_a.png now belongs to the
    // other sheet and must survive, with the same frame object behind it.
    cache().removeSpriteFramesFromFile(kSheet);
    EXPECT_FALSE(cache().isSheetLoaded(kSheet));
    EXPECT_FALSE(cache().hasSpriteFrame("card_b.png"));
    EXPECT_FALSE(cache().hasSpriteFrame("glow.png"));
    EXPECT_EQ(cache().spriteFrameByName("card_a.png"), replaced)
        << "the later sheet's frame of that name stays";
    EXPECT_TRUE(cache().hasSpriteFrame("other.png"));

    // The sprite holds on to its frame and texture, so dropping the names from the cache does not
    // change what it shows.
    ASSERT_NE(sprite->getDisplayFrame(), nullptr);
    EXPECT_EQ(sprite->displayFrameName(), "card_b.png");
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(sprite->getTextureRect(), (Rect{16, 0, 16, 24}));

    ASSERT_TRUE(cache().addSpriteFramesWithFile(kSheet)) << "an unloaded sheet loads again";
    // The match is by texture and rectangle, so a sprite created before the unload still
    // recognises the frame from the reloaded sheet.
    EXPECT_TRUE(sprite->isFrameDisplayed(cache().spriteFrameByName("card_b.png")));

    // Clears the frames of every sheet at once; the sprite still knows the name of its frame.
    cache().removeSpriteFrames();
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
    EXPECT_EQ(sprite->displayFrameName(), "card_b.png");
}

// Blanks around string text are kept, entities are decoded and an empty string element yields "".
// The checks with isBool matter because a number could also be read as a boolean.
TEST(PropertyList, ValuesMapToTheirJsonTypes)
{
    Json::Value out;
    std::string error;
    ASSERT_TRUE(engine::parsePropertyList(
        plist("<dict><key>s</key><string> a &amp; b </string><key>i</key><integer>-42</integer>"
              "<key>r</key><real>2.5</real><key>t</key><true/><key>f</key><false/>"
              "<key>a</key><array><integer>1</integer><string/></array><key>e</key><dict/></dict>"),
        out, &error))
        << error;
    EXPECT_EQ(out["s"].asString(), " a & b ");
    EXPECT_EQ(out["i"].asInt64(), -42);
    EXPECT_EQ(out["r"].asDouble(), 2.5);
    EXPECT_TRUE(out["t"].isBool() && out["t"].asBool());
    EXPECT_TRUE(out["f"].isBool() && !out["f"].asBool());
    ASSERT_EQ(out["a"].size(), 2u);
    EXPECT_EQ(out["a"][1].asString(), "");
    EXPECT_TRUE(out["e"].isObject());
}

// Ninety nested arrays are well formed, so the failure comes from the depth alone. The output
// stays null, and the error argument may be left out.
TEST(PropertyList, DeepNestingFailsInsteadOfRecursingWithoutEnd)
{
    std::string body;
    for (int i = 0; i < 90; ++i)
        body += "<array>";
    for (int i = 0; i < 90; ++i)
        body += "</array>";
    Json::Value out;
    EXPECT_FALSE(engine::parsePropertyList(plist(body), out));
    EXPECT_TRUE(out.isNull());
}

} // namespace
