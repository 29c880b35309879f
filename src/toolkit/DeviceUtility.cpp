// Folders, vibration and the tablet query, each through the engine or the host.
#include "toolkit/DeviceUtility.h"

#include "bridge/NativeInterface.h"
#include "core/MusicUtility.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Directory.h"

namespace {

/// The user's vibration switch in the settings store; on until switched off.
constexpr const char* kVibrateKey = "UserDefaultVibrate";

} // namespace

bool DeviceUtility::createDirectory(const std::string& path)
{
    return engine::makeDirectory(path, 0777);
}

void DeviceUtility::vibration(int duration)
{
    if (MusicUtility::bReconnectNotPlayAnything) return;
    if (!engine::UserDefault::getInstance()->getBoolForKey(kVibrateKey, true)) return;
    NativeInterface::vibration(duration);
}

bool DeviceUtility::deviceIsApplePad()
{
    return NativeInterface::checkIsPad();
}
