// A player's head photo with its accessory: from the shop, the texture cache or a download.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/notify/ObserverRegistration.h"

#include <cstdint>
#include <string>

namespace engine {
class Sprite;
class Texture2D;
} // namespace engine
class MvDownloader;
class MvLoadingSprite;

/// Shows a photo (z-order 100), an accessory over it (z-order 200) and a
/// spinner while the photo is on its way (z-order 300). The photo comes from
/// the shop picture named by the shop photo id when one is given, otherwise
/// from the texture cache ("ProfileIcon_" + key) or the downloader. Both shop
/// pictures are asked of `ShopPicDownloadManage` when missing, and re-read
/// when "NotifyShopPicDownloadDone" arrives. Colour and opacity cascade.
class MvHeadPhoto : public engine::Node, public TargetNotifier {
public:
    static constexpr const char* kPlaceholderFrame = "photo_male.png";
    /// The item id of "no accessory".
    static constexpr const char* kNoAccessoryItemId = "C-910160";
    static constexpr const char* kTextureKeyPrefix = "ProfileIcon_";
    static constexpr int kPhotoZOrder = 100;
    static constexpr int kItemZOrder = 200;
    static constexpr int kSpinnerZOrder = 300;
    static constexpr double kSpinnerScale = 0.56;

    static MvHeadPhoto* create();
    bool init() override;
    ~MvHeadPhoto() override;

    MvDownloader* getDownloader() const { return downloader_.get(); }
    /// Retains the downloader (null drops it).
    void setDownloader(MvDownloader* downloader);

    /// Shows another player: stores the texts and sizes, takes the downloader
    /// (null: none, the photo then comes only from the texture cache or the
    /// shop) and becomes its notifier, shows the placeholder and refreshes the
    /// photo and the accessory.
    void refreshPhotos(MvDownloader* downloader, const std::string& key, const std::string& photoUrl,
                       const std::string& shopPhotoId, const std::string& itemId, engine::Size photoSize,
                       engine::Size itemSize);
    /// The photo from the texture cache or the downloader: a finished
    /// download is decoded (format from the bytes) and cached under
    /// "ProfileIcon_" + key; an idle downloader is started (the spinner runs
    /// until its answer).
    void refreshImageFromUpload();
    /// The photo from the shop picture "<shop photo id>.png"; a missing one is
    /// asked of the shop picture manager (the spinner runs until it arrives).
    void refreshPhotoFromShop();
    /// The accessory "<item id>.png", hidden when `checkIsHideItem()`; a
    /// missing one is asked of the shop picture manager.
    void refreshItemFromShop();
    /// True for no accessory: an empty item id, "C-910160", or the user's own
    /// profile flagged as a black account.
    bool checkIsHideItem() const;
    /// Shows the texture as the photo when it has pixels; stops the spinner.
    void createPhotoByCCTexture2D(engine::Texture2D* texture);

    /// The downloader's answer.
    void notifyFileReadDone(unsigned char* data, unsigned int length, void* context) override;

    /// The opacity the photo sprite is given (255 at first).
    void setPhotoOpacity(std::uint8_t opacity) { photoOpacity_ = opacity; }
    std::uint8_t getPhotoOpacity() const { return photoOpacity_; }

    const std::string& getKey() const { return key_; }
    const std::string& getPhotoUrl() const { return photoUrl_; }
    const std::string& getShopPhotoId() const { return shopPhotoId_; }
    const std::string& getItemId() const { return itemId_; }
    engine::Size getPhotoSize() const { return photoSize_; }
    engine::Size getItemSize() const { return itemSize_; }
    bool getIsHideItem() const { return itemHidden_; }

    engine::Sprite* getPhotoSprite() const { return photoSprite_; }
    engine::Sprite* getItemSprite() const { return itemSprite_; }
    MvLoadingSprite* getLoadingSprite() const { return spinner_; }

private:
    /// What a look at a shop picture does when it is missing: ask for it
    /// (a refresh), give up the wait (its own done notification came), or
    /// keep waiting (another picture's notification came).
    enum class WhenMissing { Request, GiveUp, Wait };

    void showShopPhoto(WhenMissing whenMissing);
    void showShopItem(WhenMissing whenMissing);
    void onShopPicDone(engine::RefCounted* object);
    void replacePhoto(engine::Sprite* sprite, bool withOpacity);
    void detachFromDownloader();
    void startSpinner();
    void stopSpinner();

    engine::RefPtr<MvDownloader> downloader_;
    std::string key_;
    std::string photoUrl_;
    std::string shopPhotoId_;
    std::string itemId_;
    engine::Size photoSize_;
    engine::Size itemSize_;
    bool itemHidden_ = true;
    std::uint8_t photoOpacity_ = 255;
    // Children of this node (the node holds them).
    engine::Sprite* photoSprite_ = nullptr;
    engine::Sprite* itemSprite_ = nullptr;
    MvLoadingSprite* spinner_ = nullptr;
    engine::ObserverRegistration shopPicDone_;
};
