// Particle systems: loading the emitter keys from a property list, and every way a file can fail.
#include "engine/render/ParticleSystem.h"

#include "../render/TestImages.h"
#include "WidgetFixture.h"

#include <string>

namespace {

/// Table rows print as their names.
using widget_test::PrintTo;

using engine::ParticleEmitterType;
using engine::ParticleSystem;
using engine::Point;

// Adds nothing to the shared fixture. It groups the plain tests and is the base of BadParticles,
// so both kinds use the same scene and diagnostic log.
class Particles : public widget_test::WidgetFixture {};

TEST_F(Particles, KeepsTheFileNameAndTheEmitterKeys)
{
    ParticleSystem* stars = ParticleSystem::create("engine/particles/stars.plist");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getFileName(), "engine/particles/stars.plist");
    EXPECT_EQ(stars->getMaxParticles(), 40);
    EXPECT_DOUBLE_EQ(stars->getDuration(), -1);
    EXPECT_EQ(stars->getEmitterType(), ParticleEmitterType::Gravity);
    EXPECT_DOUBLE_EQ(stars->getLife(), 1.5);
    EXPECT_DOUBLE_EQ(stars->getAngle(), 90);
    EXPECT_DOUBLE_EQ(stars->getSpeed(), 60);
    EXPECT_EQ(stars->getTextureFileName(), "star.png");
    // The dump names just the file. The emitter keys checked above are not repeated in it.
    EXPECT_EQ(stars->dumpAttributes(), "file=\"engine/particles/stars.plist\"");
    // A good file must load silently. The failure cases below expect exactly one entry in the same
    // log.
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(Particles, PlacedLikeAnyNode)
{
    ParticleSystem* stars = ParticleSystem::create("engine/particles/stars.plist");
    ASSERT_NE(stars, nullptr);
    stars->setPosition(Point{728, 532});
    scene->addChild(stars, -1);
    // The test never sets an anchor, so this is the value the system gets on creation.
    EXPECT_EQ(stars->getAnchorPoint(), (Point{0.5, 0.5}));
    EXPECT_EQ(scene->getChildren().front(), stars);
}

// Rows hold raw pointers, so the strings behind them must outlive the table. The text may be empty
// but not null, because the test reads its first character.
struct BadCase {
    const char* name;
    /// A file written into the writable folder, or empty to use `file` as it is.
    const char* text;
    const char* file;
};

class BadParticles : public Particles, public ::testing::WithParamInterface<BadCase> {};

// Wraps the entries in a minimal property list with a dictionary as its root. They are inserted as
// they are, so they must already be well-formed XML.
std::string definition(const std::string& entries)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

// These strings are named constants above the table because badCases keeps their c_str() pointers.
// A temporary would be gone before the tests run, and objects in one source file are initialised
// from top to bottom.
const std::string withText = definition("<key>maxParticles</key><string>many</string>");
const std::string negative = definition("<key>maxParticles</key><integer>-3</integer>");
// The count is valid here and in badTexture, so the second key is the one reason for the load to
// fail.
const std::string badEmitter = definition("<key>maxParticles</key><integer>3</integer>"
                                          "<key>emitterType</key><real>2</real>");
const std::string badTexture = definition("<key>maxParticles</key><integer>3</integer>"
                                          "<key>textureFileName</key><integer>1</integer>");
// Written out in full because definition() puts a dictionary at the root.
const std::string arrayRoot = "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>";

const BadCase badCases[] = {
    {"MissingFile", "", "engine/particles/none.plist"},
    {"TruncatedFile", "", "engine/particles/truncated.plist"},
    {"NotAnEmitter", "", "engine/sheet.plist"},
    {"NotAPropertyList", "", "engine/sheet.png"},
    {"CountIsText", withText.c_str(), "bad.plist"},
    {"CountIsNegative", negative.c_str(), "bad.plist"},
    {"UnknownEmitterType", badEmitter.c_str(), "bad.plist"},
    {"TextureNameIsANumber", badTexture.c_str(), "bad.plist"},
    {"RootIsAnArray", arrayRoot.c_str(), "bad.plist"},
};

TEST_P(BadParticles, GiveNullAndOneDiagnostic)
{
    const BadCase& c = GetParam();
    // Must come before create(), which is given the bare name and so has to find the file in the
    // writable folder. Rows with empty text write nothing.
    if (*c.text) testing_support::writeText(writablePath() + c.file, c.text);
    EXPECT_EQ(ParticleSystem::create(c.file), nullptr);
    EXPECT_EQ(log.count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadParticles, ::testing::ValuesIn(badCases),
                         [](const ::testing::TestParamInfo<BadCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
