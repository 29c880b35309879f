// The event tip's prize picture: where it lives and how it arrives.
#include "data/LobbyEventParam.h"

#include "bridge/NativeInterface.h"
#include "core/BuildSettings.h"
#include "core/NotificationNames.h"
#include "data/LobbyWire.h"
#include "engine/platform/FileUtils.h"
#include "toolkit/DeviceUtility.h"

namespace {

constexpr const char* kLobbyEventFolder = "event";

} // namespace

LobbyEventParam* LobbyEventParam::create()
{
    return engine::makeAutoreleased<LobbyEventParam>();
}

std::string LobbyEventParam::imagePathFor(std::int32_t item)
{
    // A number: no item can name a file outside the folder.
    return engine::FileUtils::getInstance()->getWritablePath() + kLobbyEventFolder + "/" +
           std::to_string(item) + ".png";
}

std::string LobbyEventParam::imageUrlFor(std::int32_t item)
{
    return std::string(build_settings::kEventImageBaseUrl) + std::to_string(item) + ".png";
}

void LobbyEventParam::goGetImage()
{
    if (item_ == 0 || imagePath_.empty() || imageUrl_.empty()) return;
    DeviceUtility::createDirectory(engine::FileUtils::getInstance()->getWritablePath() + kLobbyEventFolder);
    NativeInterface::writeFileFromHttpURL(imageUrl_.c_str(), imagePath_.c_str(), this, this);
}

void LobbyEventParam::notifyFileWriteDone(void* result)
{
    if (result) return; // "fail": the picture is still missing
    haveImage_ = true;
    lobby_wire::post(notification_names::NotifyDownloadEventImageDone, this);
}
