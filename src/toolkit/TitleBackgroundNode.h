// The title bar of full-screen lobby screens: a banner across the top and an optional title.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

/// A node with cascading opacity holding the frame "banner_01.png", scaled
/// horizontally to (visible width + 40) / its width and centred at
/// (visible width / 2, visible height - 15), and, when a title is given, a
/// label of it ("Sans:Bold" 16, anchored at its left middle) at
/// (64, visible height - 14). The visible size is the director's.
///
/// Results for awkward input: a null or empty title gives no label; a missing
/// banner frame gives null (the frame cache writes its one line).
class TitleBackgroundNode : public engine::Node {
public:
    static constexpr const char* kBannerFrame = "banner_01.png";
    static constexpr const char* kFontName = "Sans:Bold";
    static constexpr double kFontSize = 16;
    /// The banner is this much wider than the visible width.
    static constexpr double kBannerOverhang = 40;
    static constexpr double kBannerDrop = 15;
    static constexpr double kTitleX = 64;
    static constexpr double kTitleDrop = 14;

    static TitleBackgroundNode* create(const char* title = nullptr);
    bool initWithTitle(const char* title);

    engine::Sprite* getBanner() const { return banner_.get(); }
    /// Null without a title.
    engine::Label* getTitleLabel() const { return title_.get(); }

private:
    engine::RefPtr<engine::Sprite> banner_;
    engine::RefPtr<engine::Label> title_;
};
