#include "data/LobbyInfo.h"

#include "bridge/NativeInterface.h"
#include "core/StandInRecorder.h"

#include <string>

void LobbyInfo::processKeyValue(SocketKey /*key*/, const char* /*text*/)
{
    // This topic handles no key yet: every message is ignored.
}

void LobbyInfo::startGetOnlineNumber()
{
    NativeInterface::LobbyInfo_startGetOnlineNumber();
}

void LobbyInfo::stopGetOnlineNumber()
{
    NativeInterface::LobbyInfo_stopGetOnlineNumber();
}

void LobbyInfo::setToLobbyOpenPage(int page)
{
    recordStandInCall(this, "setToLobbyOpenPage", std::to_string(page));
}
