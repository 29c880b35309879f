// The lobby data's banner messages: the loading-screen advertisement, the strip, the big banner and the exit
// ads.
#include "data/LobbyInfo.h"

#include "core/NotificationNames.h"
#include "data/LobbyBannerParam.h"
#include "data/LobbyWire.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

/// True when the banner's picture is already in its file.
bool lobbyBannerFileExists(const LobbyBannerParam& banner)
{
    // The path is empty for a banner without a kind flag or with an unsafe serial, and both count
    // as having no file. The kind and the serial must therefore be set before asking.
    const std::string path = banner.getLocalImagePath();
    return !path.empty() && engine::FileUtils::getInstance()->isFileExist(path);
}

// Stores which picture the loading screen uses: true for the packaged one, false for the
// downloaded one. It is flushed at once so that the choice is on disk for a later start.
void storeShowDefaultLoadingAd(bool show)
{
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    defaults->setBoolForKey(lobby_wire::kShowDefaultLoadingAdKey, show);
    defaults->flush();
}

} // namespace

void LobbyInfo::loadingBanner(const std::string& text)
{
    namespace wire = lobby_wire;
    bannersAtLoading_->removeAllObjects();
    Json::Value root;
    // The list is already empty at this point, so a text that does not parse or has fewer than two
    // elements leaves no loading advertisement.
    if (!wire::parseArrayOfAtLeast(text, 2, root)) return;
    engine::RefPtr<LobbyBannerParam> banner(LobbyBannerParam::create());
    const std::string serial = wire::textOf(wire::element(root, 0));
    banner->setSerialString(serial.c_str());
    banner->setImageUrl(wire::textOf(wire::element(root, 1)).c_str());
    // Set before the file check and the fetch below, as both derive the path from the kind.
    banner->setIsLoadingBigBanner(true);
    bannersAtLoading_->addObject(banner.get());
    // No advertisement of its own: the loading screen shows the packaged one.
    if (wire::intOf(Json::Value(serial)) == 0 && banner->getImageUrl().empty()) {
        // Both conditions must hold: serial "0" with an empty address stores true and stops, while
        // serial "0" with an address continues to the fetch. The banner stays in the list either
        // way.
        storeShowDefaultLoadingAd(true);
        return;
    }
    const std::string known =
        engine::UserDefault::getInstance()->getStringForKey(wire::kLoadingBannerSerialKey);
    // A serial equal to the stored one ends here, leaving the display flag as it was and starting
    // no download.
    if (serial == known) return;
    // A picture already on disk can be shown straight away. The fetch that follows runs in either
    // case, and its success stores the same false again.
    if (lobbyBannerFileExists(*banner)) storeShowDefaultLoadingAd(false);
    banner->goGetImage();
}

void LobbyInfo::stripBanners(const std::string& text)
{
    namespace wire = lobby_wire;
    banners_->removeAllObjects();
    Json::Value root;
    if (!wire::parseAs(Json::arrayValue, text, root)) return;
    for (const Json::Value& entry : root) {
        // A malformed entry is skipped on its own, so the remaining banners still load.
        if (!entry.isArray() || entry.size() < 2) continue;
        engine::RefPtr<LobbyBannerParam> banner(LobbyBannerParam::create());
        banner->setImageUrl(wire::textOf(wire::element(entry, 0)).c_str());
        banner->setLink(wire::textOf(wire::element(entry, 1)).c_str());
        banners_->addObject(banner.get());
        // No kind flag is set, so the picture is read into memory, with one request and one
        // "BannerImageDone" per banner that has an address. The banner joins the list first, so a
        // listener can find it there when that is posted.
        banner->goGetImage();
    }
}

void LobbyInfo::bigBanner(const std::string& text)
{
    namespace wire = lobby_wire;
    bigBanners_->removeAllObjects();
    Json::Value root;
    // The length check covers the serial, the address and the click type; the link at index 3 lies
    // beyond it.
    if (!wire::parseArrayOfAtLeast(text, 3, root)) return;
    engine::RefPtr<LobbyBannerParam> banner(LobbyBannerParam::create());
    banner->setSerialString(wire::textOf(wire::element(root, 0)).c_str());
    banner->setImageUrl(wire::textOf(wire::element(root, 1)).c_str());
    banner->setBannerClickType(wire::intOf(wire::element(root, 2)));
    banner->setLink(wire::textOf(wire::element(root, 3)).c_str());
    // Without this flag the file check would get an empty path and the fetch would read into
    // memory.
    banner->setIsBigBanner(true);
    bigBanners_->addObject(banner.get());
    // "NotifyBigBannerDone" goes out in both cases once the file exists: immediately when it is
    // already there, otherwise from notifyFileWriteDone after a successful download.
    if (lobbyBannerFileExists(*banner)) {
        wire::post(notification_names::NotifyBigBannerDone);
    } else {
        banner->goGetImage();
    }
}

void LobbyInfo::backAds(const std::string& text)
{
    namespace wire = lobby_wire;
    backAds_->removeAllObjects();
    // Reset along with the list, so a text that is not an array leaves a count of 0 and no stale
    // number.
    backAdCount_ = 0;
    Json::Value root;
    if (!wire::parseAs(Json::arrayValue, text, root)) return;
    // Counted before entries are filtered: an array of two objects and one number gives a count of
    // 3 but only two banners.
    backAdCount_ = static_cast<std::int32_t>(root.size());
    for (const Json::Value& entry : root) {
        if (!entry.isObject()) continue;
        engine::RefPtr<LobbyBannerParam> banner(LobbyBannerParam::create());
        banner->setSerialString(wire::textOf(wire::member(entry, "id")).c_str());
        banner->setImageUrl(wire::textOf(wire::member(entry, "pic")).c_str());
        banner->setBannerClickType(wire::intOf(wire::member(entry, "type")));
        banner->setLink(wire::textOf(wire::member(entry, "link")).c_str());
        banner->setIsBackAdBanner(true);
        backAds_->addObject(banner.get());
        // Only missing pictures are downloaded, so a repeated message costs no traffic for files
        // already stored under the same serial.
        if (!lobbyBannerFileExists(*banner)) banner->goGetImage();
    }
}
