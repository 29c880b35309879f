// Device helpers: creating folders, vibrating, asking whether the device is a tablet.
#pragma once

#include <string>

/// Static operations on the device and its file system.
class DeviceUtility {
public:
    /// Creates one folder level with permissions 0777 whatever the umask.
    /// True when it was created or is already a folder.
    static bool createDirectory(const std::string& path);
    /// Asks the host to vibrate for `duration` ms, unless sound is muted for
    /// the background replay or the user switched vibration off.
    static void vibration(int duration);
    /// True when the host reports a tablet.
    static bool deviceIsApplePad();
};
