// The host's class paths, as the native interface looks them up.
#pragma once

namespace host_class {

inline constexpr const char* kGetHost = "com/morvanta/blackjack/Communication/GetHost";
inline constexpr const char* kDataProcess = "com/morvanta/blackjack/Communication/DataProcess";
inline constexpr const char* kPingData = "com/morvanta/blackjack/Data/PingData";
inline constexpr const char* kLobbyInfo = "com/morvanta/blackjack/Data/LobbyInfo";
inline constexpr const char* kGameInstance = "com/morvanta/blackjack/GameInstance";
inline constexpr const char* kToolBox = "com/quintel/ToolBox/CodeUtility";
/// The engine's own host support class (device version, package name).
inline constexpr const char* kPlatformHelper = "com/morvanta/blackjack/PlatformHelper";
inline constexpr const char* kUrlDecoder = "java/net/URLDecoder";

} // namespace host_class
