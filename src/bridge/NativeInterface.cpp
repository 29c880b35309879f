#include "bridge/NativeInterface.h"

#include "bridge/HostClasses.h"
#include "host/HostMethods.h"

using host::HostMethod;
using host::HostMethods;
using host::HostText;

void NativeInterface::DataProcess_disconnect()
{
    HostMethods::callVoid({host_class::kDataProcess, "disconnect_", "()V"});
}

void NativeInterface::getDeviceVersion(std::string& out)
{
    out = HostMethods::callString({host_class::kPlatformHelper, "getDeviceVersion", "()Ljava/lang/String;"});
}

void NativeInterface::getBundleID(std::string& out)
{
    out = HostMethods::callString({host_class::kPlatformHelper, "getPackageName", "()Ljava/lang/String;"});
}

bool NativeInterface::checkIsPad()
{
    return HostMethods::callBool({host_class::kToolBox, "checkIsPad_", "()Z"}, false);
}

void NativeInterface::vibration(std::int32_t duration)
{
    HostMethods::callVoid({host_class::kToolBox, "vibration_", "(I)V"}, {duration});
}

std::string NativeInterface::urlDecode(const std::string& text)
{
    return HostMethods::callString(
        {host_class::kUrlDecoder, "decode", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"}, {},
        {HostText{text}, HostText{"UTF-8"}});
}
