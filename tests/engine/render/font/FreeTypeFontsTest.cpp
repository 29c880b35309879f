// Installing the FreeType backend from the pack, and what a missing or broken font leaves in place.
#include "engine/render/font/FreeTypeFonts.h"

#include "PackedFont.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using engine::Label;

// Checks switching the label backend to FreeType and back, and that a failed install leaves the
// fixed-advance backend working. The fixture collects log lines in log_ through its own sink, and
// helloWidth tells which backend is active, because the fixed advances make "Hello" 50 wide. The
// installed fonts and the log sink are process-wide, so TearDown has to put both back for the
// tests that follow.
class FreeTypeInstall : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The sink captures this fixture, so the previous one is kept to be restored before the
        // object goes away.
        previousSink_ = engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override
    {
        // This runs after each test, including those that never installed anything or have already
        // uninstalled.
        engine::uninstallFreeTypeFonts();
        engine::setLogSink(previousSink_);
        EngineFixture::TearDown();
    }

    /// The fixed-advance backend measures "Hello" at 20 points as 50 wide.
    static double helloWidth() { return Label::create("Hello", "Sans", 20)->getContentSize().width; }

    std::vector<std::string> log_;
    engine::LogSink previousSink_;
};

TEST_F(FreeTypeInstall, LoadsThePackedFontThroughTheResourceLocator)
{
    engine::FileUtils::getInstance()->setResourceRoot(BLACKJACK_ASSET_DIR);
    ASSERT_TRUE(engine::installFreeTypeFonts());
    EXPECT_TRUE(log_.empty());
    ASSERT_NE(engine::installedFreeTypeFonts(), nullptr);
    EXPECT_NE(helloWidth(), 50);
    // The label asks for "Sans" and the direct measurement for an empty name; both map to the one
    // face, so the widths must agree exactly.
    EXPECT_DOUBLE_EQ(helloWidth(),
                     engine::installedFreeTypeFonts()->metrics.measure("Hello", "", 20, 0).size.width);

    Label* label = Label::create("Hello", "Sans", 20);
    // One quad for each of the five letters; laying them out is also what fills the atlas checked
    // next.
    EXPECT_EQ(engine::layoutLabelGlyphs(*label).size(), 5u);
    EXPECT_GT(engine::installedFreeTypeFonts()->atlas.rasterizedCount(), 0u);

    engine::uninstallFreeTypeFonts();
    EXPECT_EQ(engine::installedFreeTypeFonts(), nullptr);
    EXPECT_DOUBLE_EQ(helloWidth(), 50);
    // The same label outlives the backend and must simply yield no glyphs once the fonts are gone.
    EXPECT_TRUE(engine::layoutLabelGlyphs(*label).empty());
}

TEST_F(FreeTypeInstall, AMissingOrBrokenFontSaysSoOnceAndKeepsTheFixedAdvances)
{
    struct Case {
        const char* name;
        std::string content; // empty: no file at all
        std::string diagnostic;
    };
    const Case cases[] = {
        {"missing from the pack", "", "is not in the resource pack"},
        {"not a font", "not a font at all", "is not a font"},
    };
    for (const Case& c : cases) {
        // Clearing for each case makes the count of one apply to that case's install alone.
        log_.clear();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(writablePath());
        files->createDirectory(writablePath() + "fonts");
        // A font left in the directory would let the missing-file case find something to load.
        files->removeFile(writablePath() + engine::kLabelFontFile);
        if (!c.content.empty())
            files->writeFileAtomically(writablePath() + engine::kLabelFontFile, c.content);

        EXPECT_FALSE(engine::installFreeTypeFonts()) << c.name;
        ASSERT_EQ(log_.size(), 1u) << c.name;
        EXPECT_NE(log_[0].find(engine::kLabelFontFile), std::string::npos) << log_[0];
        EXPECT_NE(log_[0].find(c.diagnostic), std::string::npos) << log_[0];
        EXPECT_EQ(engine::installedFreeTypeFonts(), nullptr);
        EXPECT_DOUBLE_EQ(helloWidth(), 50) << c.name;
    }
}

} // namespace
