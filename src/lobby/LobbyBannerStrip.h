// The lobby's banner button: the strip banners' pictures, one at a time, cross-fading every 6 s.
#pragma once

#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"

#include <functional>

class LobbyBannerParam;
namespace engine {
class MenuItem;
class Sprite;
} // namespace engine

/// A 102 x 46 node (anchor at its centre) holding an invisible button of its
/// size and the picture shown on it. `bannerImageDone()` (a strip banner's
/// picture arrived) starts a check every 1 s that waits for the director to
/// run, then copies the lobby data's strip banners and shows the first one;
/// with two or more the next one follows every 6 s, in a loop.
///
/// Each showing makes the texture "Banner_%02d" (the banner's index) from the
/// banner's bytes, scales it to exactly 102 x 46, fades it in over 0.5 s and
/// the previous picture out. A banner without a picture, or whose picture is
/// smaller than 10 pixels both ways, is skipped: the picture on the button
/// stays, and so does the link a tap opens. The button takes taps only while
/// a picture is shown.
class LobbyBannerStrip : public engine::Node {
public:
    static constexpr double kWidth = 102;
    static constexpr double kHeight = 46;
    static constexpr double kCheckSeconds = 1;
    static constexpr double kRotationSeconds = 6;
    static constexpr double kFadeSeconds = 0.5;
    /// Pictures smaller than this both ways are not shown.
    static constexpr int kSmallestPicture = 10;

    /// `tapped` runs on a tap with the banner whose picture is shown.
    static LobbyBannerStrip* create(std::function<void(LobbyBannerParam*)> tapped);
    ~LobbyBannerStrip() override;

    /// A strip banner's picture arrived: check again (once the director runs).
    void bannerImageDone();
    /// Runs once, the first time a picture is shown.
    void setFirstPictureShown(std::function<void()> shown) { firstPictureShown_ = std::move(shown); }

    /// The banners copied at the last check.
    std::size_t getBannerCount() const;
    /// The banner whose picture is on the button; null before the first.
    LobbyBannerParam* getShownBanner() const;
    /// The index, in the copied list, of the banner shown last (or skipped last).
    int getBannerIndex() const { return index_; }
    engine::MenuItem* getButton() const { return button_.get(); }
    /// The picture on the button; null before the first.
    engine::Sprite* getPicture() const { return picture_.get(); }

private:
    bool initStrip(std::function<void(LobbyBannerParam*)> tapped);
    void checkBanners();
    void showNextBanner();
    void showBanner(int index);

    engine::RefPtr<engine::RefArray> banners_;
    int index_ = -1;
    engine::RefPtr<LobbyBannerParam> shown_;
    engine::RefPtr<engine::MenuItem> button_;
    engine::RefPtr<engine::Sprite> picture_;
    std::function<void()> firstPictureShown_;
};
