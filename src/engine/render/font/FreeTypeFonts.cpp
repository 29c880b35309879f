// The installed FreeType backend: loading the packed face and handing it to the metrics slot.
#include "engine/render/font/FreeTypeFonts.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <utility>

namespace engine {
namespace {

// Reads a font through the file utilities, builds a face from its bytes and gives that face to two
// metrics objects: one goes to the global metrics slot to measure labels, the other stays here
// beside a glyph atlas for layoutLabelGlyphs to draw from. Both share the face, so measuring and
// drawing work from the same font. The state is one function-local static, and an install touches
// it only after the file has been read and parsed.
struct Installed {
    std::unique_ptr<FreeTypeFonts> fonts;
    /// The metrics object handed to the metrics slot, to tell whether it is still ours.
    const FontMetrics* metrics = nullptr;
};

Installed& installed()
{
    static Installed state;
    return state;
}

void refuse(const std::string& fontFile, const std::string& why)
{
    logDiagnostic("fonts: " + printableName(fontFile) + " " + why +
                  "; labels keep the fixed-advance metrics");
}

} // namespace

bool installFreeTypeFonts(const std::string& fontFile)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(fontFile)) {
        refuse(fontFile, "is not in the resource pack");
        return false;
    }
    std::optional<std::vector<std::uint8_t>> bytes = files->getFileData(fontFile);
    if (!bytes) {
        refuse(fontFile, "cannot be read");
        return false;
    }
    std::string error;
    std::shared_ptr<const FontFace> face = FontFace::fromBytes(std::move(*bytes), error);
    if (!face) {
        refuse(fontFile, "is " + error);
        return false;
    }
    Installed& state = installed();
    // A second install destroys the earlier pair, so pointers from installedFreeTypeFonts do not
    // outlive it.
    state.fonts = std::make_unique<FreeTypeFonts>(FreeTypeFonts{FreeTypeFontMetrics(face), GlyphAtlas()});
    auto metrics = std::make_unique<FreeTypeFontMetrics>(face);
    // Taken before the move below gives the object away; it is only compared later, never
    // dereferenced.
    state.metrics = metrics.get();
    setFontMetrics(std::move(metrics));
    return true;
}

void uninstallFreeTypeFonts()
{
    Installed& state = installed();
    // Metrics that someone else has put in the slot since are left in place.
    if (state.metrics && &fontMetrics() == state.metrics) setFontMetrics(nullptr);
    state.metrics = nullptr;
    state.fonts.reset();
}

FreeTypeFonts* installedFreeTypeFonts()
{
    return installed().fonts.get();
}

std::vector<GlyphQuad> layoutLabelGlyphs(const Label& label)
{
    FreeTypeFonts* fonts = installedFreeTypeFonts();
    if (!fonts) return {};
    return layoutLabelGlyphs(label, fonts->metrics, fonts->atlas, contentScaleFactor());
}

} // namespace engine
