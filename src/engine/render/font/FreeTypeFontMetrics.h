// Text measurement with a real face's advances, kerning and line height.
#pragma once

#include "engine/render/FontMetrics.h"
#include "engine/render/TextLines.h"
#include "engine/render/font/FontFace.h"

#include <memory>

namespace engine {

/// Measures as the face draws: each character advances as its glyph does
/// (emboldened for a bold font name), neighbours kern when the face has
/// kerning, and a line is the face's line height. Lines break and wrap by the
/// same rules as the fixed-advance backend (breakTextLines).
class FreeTypeFontMetrics final : public FontMetrics {
public:
    explicit FreeTypeFontMetrics(std::shared_ptr<const FontFace> face);

    TextMeasure measure(std::string_view text, const std::string& fontName, double fontSize,
                        double maxWidth) const override;

    /// The characters and lines of `text`; advances and line widths in font
    /// units, unitWidth(fontSize) points each.
    TextLines layout(std::string_view text, const std::string& fontName, double fontSize,
                     double maxWidth) const;
    /// Points per font unit.
    double unitWidth(double fontSize) const;
    /// In points, from one baseline to the next.
    double lineHeight(double fontSize) const;
    /// In points, from a line's top to its baseline.
    double ascender(double fontSize) const;

    const FontFace& face() const { return *face_; }

private:
    std::shared_ptr<const FontFace> face_;
};

} // namespace engine
