// One banner of the lobby's promotions: its picture, its link and what a tap on it does.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <string>

class MemoryFile;

/// A loading-screen advertisement, a lobby strip banner, a big banner or an
/// exit advertisement. The kind flags decide where its picture goes: the
/// strip's banners are read into memory (`getImage`), every other kind is
/// downloaded into the writable folder under a name formed from the serial,
/// the server's name for the picture. Text setters copy; null counts as the
/// empty text.
class LobbyBannerParam : public engine::RefCounted, public TargetNotifier {
public:
    /// The click type: what a tap on a banner, an advertisement, a notice or
    /// an announcement does (the lobby's promotions fix the table); 0 does nothing.
    using BannerMode = std::int32_t;

    /// A new autoreleased banner: every text empty, no kind flag, click type
    /// 0, a click to report.
    static LobbyBannerParam* create();
    LobbyBannerParam();
    ~LobbyBannerParam() override;

    virtual const std::string& getSerialString() const { return serial_; }
    virtual void setSerialString(const char* serial) { serial_ = serial ? serial : ""; }
    /// The large banner that pops up over the lobby.
    virtual bool getIsBigBanner() const { return isBigBanner_; }
    virtual void setIsBigBanner(bool big) { isBigBanner_ = big; }
    /// The loading screen's advertisement.
    virtual bool getIsLoadingBigBanner() const { return isLoadingBigBanner_; }
    virtual void setIsLoadingBigBanner(bool loading) { isLoadingBigBanner_ = loading; }
    /// An advertisement of the exit dialog.
    virtual bool getIsBackAdBanner() const { return isBackAdBanner_; }
    virtual void setIsBackAdBanner(bool backAd) { isBackAdBanner_ = backAd; }
    virtual BannerMode getBannerClickType() const { return clickType_; }
    /// A tap is reported to the server (with the serial).
    virtual bool getNeedSendCmd() const { return needSendCmd_; }
    virtual void setNeedSendCmd(bool send) { needSendCmd_ = send; }
    /// The read of a strip banner's picture: keeps the bytes as an image and
    /// posts "BigBannerImageDone" for a big banner, "BannerImageDone" for any
    /// other. A failed read leaves the banner without an image and posts the same.
    void notifyFileReadDone(unsigned char* data, unsigned int length, void* context) override;
    /// The download of a picture into its file: on success a big banner posts
    /// "NotifyBigBannerDone" and a loading banner lets the loading screen show
    /// its file (false under "IsShowDefaultLodingAD"). A failed download does
    /// neither, so no screen opens a file that is not there.
    void notifyFileWriteDone(void* result) override;

    void setBannerClickType(BannerMode type) { clickType_ = type; }
    const std::string& getImageUrl() const { return imageUrl_; }
    void setImageUrl(const char* url) { imageUrl_ = url ? url : ""; }
    /// Where a tap leads (a web address or a page's parameter).
    const std::string& getLink() const { return link_; }
    void setLink(const char* link) { link_ = link ? link : ""; }
    /// The strip banner's picture once read; null before and after a failed read.
    MemoryFile* getImage() const { return image_.get(); }

    /// The file the picture of a big, exit or loading banner is kept in
    /// ("<writable>bigbanner_<serial>.png", "backadbanner_", "loadingbanner_").
    /// Empty for a strip banner, and for a serial that is not a safe file
    /// name: such a picture cannot be had.
    std::string getLocalImagePath() const;
    /// The same for a serial of a kind, without a banner.
    static std::string localImagePathFor(const char* prefix, const std::string& serial);

    /// Starts fetching the picture: nothing without an image address; a big,
    /// exit or loading banner downloads it into its file (nothing when it has
    /// no file), any other reads it into memory. The request holds the banner
    /// until the host answers.
    void goGetImage();

private:
    /// The file-name prefix of this banner's kind; null for a strip banner.
    const char* filePrefix() const;

    std::string imageUrl_;
    std::string link_;
    std::string serial_;
    bool isBigBanner_ = false;
    bool isLoadingBigBanner_ = false;
    bool isBackAdBanner_ = false;
    BannerMode clickType_ = 0;
    bool needSendCmd_ = true;
    engine::RefPtr<MemoryFile> image_;
};
