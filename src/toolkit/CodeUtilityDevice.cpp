/*
 * Passes folder creation, vibration and the tablet query straight to the engine or the host,
 * keeping no state of its own. Only vibration is conditional: the replay mute is tested first,
 * then the user's stored switch.
 */
#include "toolkit/CodeUtility.h"

#include "bridge/NativeInterface.h"
#include "core/MusicUtility.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Directory.h"

namespace {

/// The user's vibration switch in the settings store; on until switched off.
constexpr const char* kVibrateKey = "UserDefaultVibrate";

} // namespace

bool CodeUtility::createDirectory(const std::string& path)
{
    return engine::makeDirectory(path, 0777);
}

void CodeUtility::vibration(int duration)
{
    if (MusicUtility::bReconnectNotPlayAnything) return;
    if (!engine::UserDefault::getInstance()->getBoolForKey(kVibrateKey, true)) return;
    NativeInterface::vibration(duration);
}

bool CodeUtility::deviceIsApplePad()
{
    return NativeInterface::checkIsPad();
}
