// One banner: where its picture comes from and what its arrival announces.
#include "data/LobbyBannerParam.h"

#include "bridge/NativeInterface.h"
#include "core/NotificationNames.h"
#include "data/LobbyWire.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "toolkit/MemoryFile.h"
#include "toolkit/SafeName.h"

namespace {

constexpr const char* kLobbyBannerLoadingPrefix = "loadingbanner_";
constexpr const char* kLobbyBannerBigPrefix = "bigbanner_";
constexpr const char* kLobbyBannerBackAdPrefix = "backadbanner_";

} // namespace

// The constructor and destructor are defined here because the header only forward-declares
// MemoryFile, which image_ refers to.
LobbyBannerParam::LobbyBannerParam() = default;

LobbyBannerParam::~LobbyBannerParam() = default;

LobbyBannerParam* LobbyBannerParam::create()
{
    return engine::makeAutoreleased<LobbyBannerParam>();
}

// The kind flags are independent setters, so more than one can be set; the first match wins, in
// the order big, exit, loading. The null result for a banner with no flag is what sends goGetImage
// down the in-memory route.
const char* LobbyBannerParam::filePrefix() const
{
    if (isBigBanner_) return kLobbyBannerBigPrefix;
    if (isBackAdBanner_) return kLobbyBannerBackAdPrefix;
    if (isLoadingBigBanner_) return kLobbyBannerLoadingPrefix;
    return nullptr;
}

std::string LobbyBannerParam::localImagePathFor(const char* prefix, const std::string& serial)
{
    // The serial comes from the server: one that could leave the writable
    // folder or hide a file never forms a path.
    if (!prefix || !isSafeFileName(serial)) return {};
    return engine::FileUtils::getInstance()->getWritablePath() + prefix + serial + ".png";
}

std::string LobbyBannerParam::getLocalImagePath() const
{
    return localImagePathFor(filePrefix(), serial_);
}

void LobbyBannerParam::goGetImage()
{
    if (imageUrl_.empty()) return;
    // The route is chosen from the flags as they stand now, so the kind must be set before this
    // call. Both requests pass the banner itself as the notifier.
    if (!filePrefix()) {
        NativeInterface::readFileFromHttpURL(imageUrl_.c_str(), this, this);
        return;
    }
    const std::string path = getLocalImagePath();
    // A banner of a file kind whose serial is unsafe stops here; it does not fall back to the
    // in-memory read.
    if (path.empty()) return;
    NativeInterface::writeFileFromHttpURL(imageUrl_.c_str(), path.c_str(), this, this);
}

void LobbyBannerParam::notifyFileReadDone(unsigned char* data, unsigned int length, void* /*context*/)
{
    // The old picture is dropped first, so when no MemoryFile can be made from the data, getImage
    // returns null instead of a stale picture.
    image_.reset();
    if (MemoryFile* file = MemoryFile::fileWithData(data, length)) {
        // The image type is detected from the bytes themselves; the address and its extension play
        // no part.
        file->setFileType(MemoryFile::detectImageType(data, length));
        image_ = file;
    }
    lobby_wire::post(isBigBanner_ ? notification_names::BigBannerImageDone
                                  : notification_names::BannerImageDone);
}

void LobbyBannerParam::notifyFileWriteDone(void* result)
{
    if (result) return; // "fail": the file is not there
    // An exit banner matches neither branch: its file simply becomes available and nothing is
    // posted or stored.
    if (isBigBanner_) {
        lobby_wire::post(notification_names::NotifyBigBannerDone);
    } else if (isLoadingBigBanner_) {
        engine::UserDefault* defaults = engine::UserDefault::getInstance();
        defaults->setBoolForKey(lobby_wire::kShowDefaultLoadingAdKey, false);
        defaults->flush();
    }
}
