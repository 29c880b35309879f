// The head photo: placeholder, shop picture or downloaded photo, accessory and spinner.
#include "toolkit/MvHeadPhoto.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "toolkit/MvDownloader.h"
#include "toolkit/MvLoadingSprite.h"
#include "toolkit/SafeName.h"
#include "toolkit/ShopPicDownloadManage.h"
#include "toolkit/ShopPicDownloadParam.h"

#include <span>

namespace {

// Builds a node that layers a photo, an accessory and a spinner, and swaps the layers as pictures
// become available. A refresh puts up the placeholder first, then looks for the photo in the shop
// files or in the texture cache and downloader, and starts the spinner when it has to wait.
// Answers arrive later through the downloader's notifier call or the shop-picture notification,
// and both rerun the same lookup against the ids and sizes stored by the last refresh. The
// downloader is retained, but it points back at this node without retaining it, so the node must
// detach itself.
constexpr engine::Color3B kWhite{255, 255, 255};

/// The shop picture "<id>.png" through the search paths; null when it is not
/// there (yet) or the id is not a safe file name (nothing is looked up then).
engine::Sprite* loadShopSprite(const std::string& id)
{
    if (!isSafeFileName(id)) return nullptr;
    const std::string file = id + ".png";
    if (!engine::FileUtils::getInstance()->isFileExistAndNotEmpty(file)) return nullptr;
    return engine::Sprite::create(file);
}

// Stretches each axis on its own, so proportions may change: 100x50 content in a 50x50 size gets
// scales 0.5 and 1. An axis without content keeps its scale, which avoids dividing by zero.
void scaleToSize(engine::Node& node, engine::Size size)
{
    const engine::Size content = node.getContentSize();
    if (content.width > 0) node.setScaleX(size.width / content.width);
    if (content.height > 0) node.setScaleY(size.height / content.height);
}

// Any missing link in the chain counts as not flagged, so the accessory is not hidden on that
// account.
bool ownProfileIsBlackAccount()
{
    const DataModal* registry = GameGlobal::dataModal;
    const ProfileData* profileData = registry ? registry->profileData() : nullptr;
    const ProfileParam* profile = profileData ? profileData->getProfileParam() : nullptr;
    return profile && profile->getIsBlackAccount();
}

} // namespace

MvHeadPhoto* MvHeadPhoto::create()
{
    auto* photo = new MvHeadPhoto();
    if (!photo->init()) {
        photo->release();
        return nullptr;
    }
    photo->autorelease();
    return photo;
}

bool MvHeadPhoto::init()
{
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    if (MvLoadingSprite* spinner = MvLoadingSprite::create()) {
        spinner->setScale(kSpinnerScale);
        spinner->setColor(kWhite);
        // A new spinner is visible, so it has to be stopped here to stay hidden until a wait
        // begins.
        spinner->stop();
        addChild(spinner, kSpinnerZOrder);
        spinner_ = spinner;
    }
    shopPicDone_ =
        engine::ObserverRegistration(this, notification_names::NotifyShopPicDownloadDone,
                                     [this](engine::RefCounted* object) { onShopPicDone(object); });
    return true;
}

MvHeadPhoto::~MvHeadPhoto()
{
    // The downloader may outlive this node and holds a plain pointer to it, which would dangle
    // after destruction.
    detachFromDownloader();
}

void MvHeadPhoto::setDownloader(MvDownloader* downloader)
{
    downloader_ = downloader;
}

void MvHeadPhoto::detachFromDownloader()
{
    // Only this node's own attachment: another photo may listen to it now.
    if (downloader_ && downloader_->getNotifier() == this) downloader_->setNotifier(nullptr);
}

void MvHeadPhoto::refreshPhotos(MvDownloader* downloader, const std::string& key, const std::string& photoUrl,
                                const std::string& shopPhotoId, const std::string& itemId,
                                engine::Size photoSize, engine::Size itemSize)
{
    key_ = key;
    photoUrl_ = photoUrl;
    shopPhotoId_ = shopPhotoId;
    itemId_ = itemId;
    photoSize_ = photoSize;
    itemSize_ = itemSize;
    // Worked out once per refresh from the item id just stored; later shop notifications reuse
    // this result instead of checking the profile again.
    itemHidden_ = checkIsHideItem();

    // Must run while downloader_ still names the old downloader, because setDownloader does not
    // clear the old one's notifier.
    detachFromDownloader();
    // The node shows the downloader it is given: keeping the last player's
    // one would show that player's photo under this player's key.
    setDownloader(downloader);
    if (downloader) downloader->setNotifier(this);

    // Goes up before the lookups, so it stays visible when they find nothing. It does not take the
    // photo opacity.
    replacePhoto(engine::Sprite::createWithSpriteFrameName(kPlaceholderFrame), false);
    if (!shopPhotoId_.empty()) {
        refreshPhotoFromShop();
    } else {
        refreshImageFromUpload();
    }
    refreshItemFromShop();
}

void MvHeadPhoto::refreshImageFromUpload()
{
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    const std::string textureKey = kTextureKeyPrefix + key_;
    engine::Texture2D* texture = textures->textureForKey(textureKey);
    // A cached texture skips the downloader entirely. An empty URL must not reach the Idle case,
    // since goGetImage ignores it and no answer would ever stop the spinner.
    if (!texture && downloader_ && !photoUrl_.empty()) {
        switch (downloader_->getState()) {
        case MvDownloader::State::Answered:
            if (const MemoryFile* photo = downloader_->getPhotoMemoryFile()) {
                // Decoded by content: the tag of the bytes does not matter.
                const engine::Image* image = engine::Image::createWithImageData(
                    std::span<const std::uint8_t>(photo->getData(), photo->getFileLength()));
                // If the answer held no photo or the bytes do not decode, texture stays null, so
                // the placeholder remains and the spinner stops below.
                if (image) texture = textures->addImage(image, textureKey);
            }
            break;
        case MvDownloader::State::Idle:
            // Started before the request because the host may answer inside goGetImage. That
            // answer re-enters this method in the Answered state and stops the spinner; starting
            // it afterwards would leave it running.
            startSpinner();
            // The answer comes back through notifyFileReadDone, which runs this again.
            downloader_->goGetImage(key_, photoUrl_);
            return;
        case MvDownloader::State::Starting:
        case MvDownloader::State::Requested:
            // Still on its way: the spinner runs until the answer.
            startSpinner();
            return;
        }
    }
    createPhotoByCCTexture2D(texture);
}

void MvHeadPhoto::refreshPhotoFromShop()
{
    showShopPhoto(WhenMissing::Request);
}

void MvHeadPhoto::refreshItemFromShop()
{
    showShopItem(WhenMissing::Request);
}

void MvHeadPhoto::showShopPhoto(WhenMissing whenMissing)
{
    if (shopPhotoId_.empty()) return;
    engine::Sprite* sprite = loadShopSprite(shopPhotoId_);
    if (sprite) {
        replacePhoto(sprite, true);
        stopSpinner();
        return;
    }
    // The file is missing, so the current photo sprite stays and only the spinner and the request
    // depend on the caller.
    switch (whenMissing) {
    case WhenMissing::Request:
        startSpinner();
        ShopPicDownloadManage::goGetShopPic(shopPhotoId_);
        break;
    case WhenMissing::GiveUp:
        stopSpinner();
        break;
    case WhenMissing::Wait:
        break;
    }
}

void MvHeadPhoto::showShopItem(WhenMissing whenMissing)
{
    engine::Sprite* sprite = itemHidden_ ? nullptr : loadShopSprite(itemId_);
    if (!sprite) {
        // Hidden, or not here yet: no accessory shows, not even the last player's.
        if (itemSprite_) itemSprite_->setVisible(false);
        if (!itemHidden_ && whenMissing == WhenMissing::Request) ShopPicDownloadManage::goGetShopPic(itemId_);
        return;
    }
    // The old sprite, possibly just hidden, is removed before its pointer is overwritten, so at
    // most one accessory is a child at a time.
    if (itemSprite_) removeChild(itemSprite_, true);
    scaleToSize(*sprite, itemSize_);
    addChild(sprite, kItemZOrder);
    itemSprite_ = sprite;
}

void MvHeadPhoto::onShopPicDone(engine::RefCounted* object)
{
    const auto* box = dynamic_cast<const engine::BoxedString*>(object);
    if (!box) return;
    const std::string& id = box->getText();
    // The wait for this node's own picture is over, whether it came or not.
    if (id == shopPhotoId_ || id.find("H-") != std::string::npos) {
        showShopPhoto(id == shopPhotoId_ ? WhenMissing::GiveUp : WhenMissing::Wait);
    }
    if (id == itemId_ || id.find("C-") != std::string::npos) showShopItem(WhenMissing::Wait);
}

bool MvHeadPhoto::checkIsHideItem() const
{
    if (itemId_.empty() || itemId_ == kNoAccessoryItemId) return true;
    return ownProfileIsBlackAccount();
}

void MvHeadPhoto::createPhotoByCCTexture2D(engine::Texture2D* texture)
{
    // A null or empty texture keeps the current sprite, but the spinner stops either way because
    // the lookup is finished.
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        replacePhoto(engine::Sprite::createWithTexture(texture), true);
    }
    stopSpinner();
}

void MvHeadPhoto::notifyFileReadDone(unsigned char* /*data*/, unsigned int /*length*/, void* /*context*/)
{
    refreshImageFromUpload();
}

// Removes the old sprite first and stores the new pointer even when it is null, so photoSprite_
// never refers to a removed child. The opacity is read here, so a later setPhotoOpacity affects
// the next photo, not the one showing.
void MvHeadPhoto::replacePhoto(engine::Sprite* sprite, bool withOpacity)
{
    if (photoSprite_) removeChild(photoSprite_, true);
    photoSprite_ = sprite;
    if (!sprite) return;
    scaleToSize(*sprite, photoSize_);
    if (withOpacity) sprite->setOpacity(photoOpacity_);
    addChild(sprite, kPhotoZOrder);
}

void MvHeadPhoto::startSpinner()
{
    if (spinner_) spinner_->start();
}

void MvHeadPhoto::stopSpinner()
{
    if (spinner_) spinner_->stop();
}
