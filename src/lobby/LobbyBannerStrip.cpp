/*
 * Shows the lobby data's banners one after another on a single button. bannerImageDone() arms a
 * timer; checkBanners() waits on it until the director runs, copies the list afresh and begins
 * again at its first banner, and showNextBanner() moves on by a second timer. showBanner() changes
 * the picture, the shown banner and the button together, and only after its checks on the picture
 * have passed, so a tap reports the banner on view. index_ moves on even when a banner is skipped.
 */
#include "lobby/LobbyBannerStrip.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/LobbyBannerParam.h"
#include "data/LobbyInfo.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "toolkit/MemoryFile.h"
#include "toolkit/TextUtility.h"

#include <cstdint>
#include <span>

namespace {

constexpr char kBannerCheckKey[] = "LobbyBannerStrip::check";
constexpr char kBannerRotationKey[] = "LobbyBannerStrip::rotate";
constexpr int kBannerPictureZ = 1;

} // namespace

LobbyBannerStrip* LobbyBannerStrip::create(std::function<void(LobbyBannerParam*)> tapped)
{
    auto* strip = engine::makeAutoreleased<LobbyBannerStrip>();
    return strip->initStrip(std::move(tapped)) ? strip : nullptr;
}

LobbyBannerStrip::~LobbyBannerStrip() = default;

bool LobbyBannerStrip::initStrip(std::function<void(LobbyBannerParam*)> tapped)
{
    if (!init()) return false;
    banners_ = engine::RefPtr<engine::RefArray>::adopt(new engine::RefArray());
    setContentSize(engine::Size{kWidth, kHeight});
    setAnchorPoint(engine::Point{0.5, 0.5});
    button_ = engine::MenuItem::create([this, tapped = std::move(tapped)](engine::MenuItem*) {
        // Reads shown_ at the time of the tap, so one callback serves all the banners.
        if (shown_ && tapped) tapped(shown_.get());
    });
    button_->setContentSize(engine::Size{kWidth, kHeight});
    button_->setPosition(engine::Point{kWidth / 2, kHeight / 2});
    button_->setEnabled(false);
    engine::Menu* menu = engine::Menu::createWithItem(button_.get());
    menu->setPosition(engine::Point{0, 0});
    addChild(menu);
    return true;
}

void LobbyBannerStrip::bannerImageDone()
{
    // One check, however many pictures arrive before it runs.
    schedule(
        kBannerCheckKey, [this](double) { checkBanners(); }, kCheckSeconds);
}

void LobbyBannerStrip::checkBanners()
{
    // A hand advance runs timers while the director is paused (a web view is up): wait for it.
    if (engine::Director::getInstance()->isPaused()) return;
    // Stopped only here, past the pause check: while the director is paused the timer stays and
    // tries again a second later.
    unschedule(kBannerCheckKey);
    // The banner on view survives this, since shown_ holds its own reference.
    banners_->removeAllObjects();
    if (GameGlobal::dataModal) {
        if (const engine::RefArray* banners = GameGlobal::dataModal->lobbyInfo()->getBannerArray()) {
            for (std::size_t i = 0; i < banners->count(); ++i)
                banners_->addObject(banners->objectAtIndex(i));
        }
    }
    // The old rotation ends before the index is reset; an empty list or a single banner leaves it
    // stopped.
    unschedule(kBannerRotationKey);
    index_ = -1;
    if (banners_->count() == 0) return;
    showNextBanner();
    if (banners_->count() > 1)
        schedule(
            kBannerRotationKey, [this](double) { showNextBanner(); }, kRotationSeconds);
}

std::size_t LobbyBannerStrip::getBannerCount() const
{
    return banners_->count();
}

LobbyBannerParam* LobbyBannerStrip::getShownBanner() const
{
    return shown_.get();
}

void LobbyBannerStrip::showNextBanner()
{
    const int count = static_cast<int>(banners_->count());
    // Also keeps the remainder below from dividing by zero.
    if (count == 0) return;
    // From -1 the first step gives 0; with three banners it runs 0, 1, 2, 0.
    index_ = (index_ + 1) % count;
    showBanner(index_);
}

void LobbyBannerStrip::showBanner(int index)
{
    auto* banner = dynamic_cast<LobbyBannerParam*>(banners_->objectAtIndex(static_cast<std::size_t>(index)));
    const MemoryFile* file = banner ? banner->getImage() : nullptr;
    // Returning before any member changes is what keeps the old picture and its link.
    if (!file || !file->getData()) return;
    // Decoded by content: the bytes may be of any supported format.
    const engine::Image* image = engine::Image::createWithImageData(
        std::span<const std::uint8_t>(file->getData(), file->getFileLength()));
    // Both sides must be too small: 9 x 40 is shown, 9 x 9 is not.
    if (!image || (image->getWidth() < kSmallestPicture && image->getHeight() < kSmallestPicture)) return;

    engine::TextureCache* textures = engine::TextureCache::getInstance();
    const std::string key = TextUtility::stringWithFormat("Banner_%02d", index);
    // The list may have changed since this index was last shown: the texture is made afresh.
    textures->removeTextureForKey(key);
    engine::Texture2D* texture = textures->addImage(image, key);
    engine::Sprite* picture = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!picture) return;
    const engine::Size size = picture->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    // Each axis is scaled alone, so the shape may change: a 204 x 46 picture gets 0.5 across and 1
    // down.
    picture->setScaleX(kWidth / size.width);
    picture->setScaleY(kHeight / size.height);
    picture->setPosition(engine::Point{kWidth / 2, kHeight / 2});
    picture->setOpacity(0);
    addChild(picture, kBannerPictureZ);
    picture->runAction(engine::FadeIn::create(kFadeSeconds));
    // The old picture's own fade-in may still be running and would work against the fade-out, so
    // its actions are stopped first. It removes itself when the fade ends.
    if (picture_) {
        picture_->stopAllActions();
        picture_->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                                                     engine::RemoveSelf::create(true)));
    }
    // Taken before shown_ is set below; the callback runs last, when the picture and the button
    // are already in place.
    const bool first = !shown_;
    picture_ = picture;
    shown_ = banner;
    button_->setEnabled(true);
    if (first && firstPictureShown_) firstPictureShown_();
}
