// The host's classes and static methods, as the native interface looks them up.
#pragma once

#include "host/HostMethods.h"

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
/// The engine's host glue: the host's drawing surface, which also shows the
/// message box and plays the sound.
inline constexpr const char* kGameSurface = "com/morvanta/blackjack/GameSurface";

/// Every class above. The JNI backend finds these once, when the library is
/// loaded, and can call no other class: a class missing here is missing on
/// a device.
inline constexpr const char* kAll[] = {kGetHost, kDataProcess,    kPingData,   kLobbyInfo,  kGameInstance,
                                       kToolBox, kPlatformHelper, kUrlDecoder, kGameSurface};

} // namespace host_class

/// Every host method the library calls, each named once. A host (the desktop
/// program, a test) registers its handlers under these keys.
namespace host_method {

using host::HostMethod;

// The game socket
inline const HostMethod kSendString{host_class::kDataProcess, "sendString", "(Ljava/lang/String;)V"};
inline const HostMethod kDisconnect{host_class::kDataProcess, "disconnect_", "()V"};
inline const HostMethod kErrorLogEnable{host_class::kDataProcess, "errorLogEnable_", "(I)V"};
inline const HostMethod kStartReconnect{host_class::kDataProcess, "startReconnect_", "()Z"};

// The login service
inline const HostMethod kLoginByAccountAndPassword{host_class::kGetHost, "loginByAccountAndPassword_",
                                                   "(Ljava/lang/String;Ljava/lang/String;)V"};
/// The host spells it this way.
inline const HostMethod kRegisterByString{host_class::kGetHost, "regisiterByString_",
                                          "(Ljava/lang/String;)V"};
inline const HostMethod kLoginByFacebook{host_class::kGetHost, "loginByFacebook_", "()V"};
inline const HostMethod kLoginByYahoo{host_class::kGetHost, "loginByYahoo_", "()V"};
inline const HostMethod kLoginByTwitter{host_class::kGetHost, "loginByTwitter_", "()V"};
inline const HostMethod kLoginByTrial{host_class::kGetHost, "loginByTrial_", "()V"};

// Connection quality and the online-player counter
inline const HostMethod kNewestPingMS{host_class::kPingData, "getNewestPingMS_", "()I"};
inline const HostMethod kStartGetOnlineNumber{host_class::kLobbyInfo, "startGetOnlineNumber_", "()V"};
inline const HostMethod kStopGetOnlineNumber{host_class::kLobbyInfo, "stopGetOnlineNumber_", "()V"};

// Application services
inline const HostMethod kNetworkStatus{host_class::kGameInstance, "getNetworkStatus_", "()Z"};
inline const HostMethod kRememberedAccount{host_class::kGameInstance, "getRememberedAccount_",
                                           "()Ljava/lang/String;"};
inline const HostMethod kRememberedPassword{host_class::kGameInstance, "getRememberedPassword_",
                                            "()Ljava/lang/String;"};
inline const HostMethod kFacebookToken{host_class::kGameInstance, "getFacebookToken_",
                                       "()Ljava/lang/String;"};
inline const HostMethod kUpdateRememberedAccountPassword{
    host_class::kGameInstance, "updateRememberedAccountPassword_", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline const HostMethod kUpdateFacebook{host_class::kGameInstance, "updateFacebook_", "()V"};
inline const HostMethod kGameVersion{host_class::kGameInstance, "getGameVersion_", "()Ljava/lang/String;"};
inline const HostMethod kUUID{host_class::kGameInstance, "getUUID_", "()Ljava/lang/String;"};
inline const HostMethod kWebUrlParam{host_class::kGameInstance, "getWebUrlParam_", "()Ljava/lang/String;"};
inline const HostMethod kWebViewIsShowing{host_class::kGameInstance, "getWebViewIsShowing_", "()Z"};
/// The generic user-interface request: (code, first int, second int, object).
inline const HostMethod kPostMessage{host_class::kGameInstance, "postMessage", "(IIILjava/lang/Object;)V"};

// HTTP file transfers: (url, [path,] two host settings, notifier address, owner address)
inline const HostMethod kReadFileFromHttpURL{host_class::kGameInstance, "readFileFromHttpURL_",
                                             "(Ljava/lang/String;IIJJ)V"};
inline const HostMethod kWriteFileFromHttpURL{host_class::kGameInstance, "writeFileFromHttpURL_",
                                              "(Ljava/lang/String;Ljava/lang/String;IIJJ)V"};
inline const HostMethod kWriteZipFileFromHttpURL{host_class::kGameInstance, "writeZipFileFromHttpURL_",
                                                 "(Ljava/lang/String;Ljava/lang/String;IIJJ)V"};

// Device services
inline const HostMethod kCheckIsPad{host_class::kToolBox, "checkIsPad_", "()Z"};
inline const HostMethod kVibration{host_class::kToolBox, "vibration_", "(I)V"};
inline const HostMethod kTapjoyActionComplete{host_class::kToolBox, "tapjoyActionComplete_",
                                              "(Ljava/lang/String;)V"};

// The engine's host support class and the platform's URL decoder
inline const HostMethod kDeviceVersion{host_class::kPlatformHelper, "getDeviceVersion",
                                       "()Ljava/lang/String;"};
inline const HostMethod kPackageName{host_class::kPlatformHelper, "getPackageName", "()Ljava/lang/String;"};
inline const HostMethod kUrlDecode{host_class::kUrlDecoder, "decode",
                                   "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"};

// The engine's host glue: the platform message box (message, title, button),
// and the music and effects the host plays. Paths are the library's own: a
// relative one names a packaged asset, an absolute one a file (a download).
// Volumes are in [0, 1].
inline const HostMethod kShowMessageBox{host_class::kGameSurface, "showMessageBox",
                                        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
inline const HostMethod kPlayBackgroundMusic{host_class::kGameSurface, "playBackgroundMusic",
                                             "(Ljava/lang/String;Z)V"};
inline const HostMethod kStopBackgroundMusic{host_class::kGameSurface, "stopBackgroundMusic", "()V"};
inline const HostMethod kPauseBackgroundMusic{host_class::kGameSurface, "pauseBackgroundMusic", "()V"};
inline const HostMethod kResumeBackgroundMusic{host_class::kGameSurface, "resumeBackgroundMusic", "()V"};
inline const HostMethod kSetBackgroundMusicVolume{host_class::kGameSurface, "setBackgroundMusicVolume",
                                                  "(D)V"};
/// The host's id of the effect started, or 0 when it started none.
inline const HostMethod kPlayEffect{host_class::kGameSurface, "playEffect", "(Ljava/lang/String;Z)I"};
inline const HostMethod kStopAllEffects{host_class::kGameSurface, "stopAllEffects", "()V"};
inline const HostMethod kPauseAllEffects{host_class::kGameSurface, "pauseAllEffects", "()V"};
inline const HostMethod kResumeAllEffects{host_class::kGameSurface, "resumeAllEffects", "()V"};
inline const HostMethod kSetEffectsVolume{host_class::kGameSurface, "setEffectsVolume", "(D)V"};
/// Called from a worker thread as well.
inline const HostMethod kPreloadEffect{host_class::kGameSurface, "preloadEffect", "(Ljava/lang/String;)V"};
/// Stops the music and the effects and frees every effect loaded.
inline const HostMethod kEndSound{host_class::kGameSurface, "endSound", "()V"};
/// Starts the library's own GET: (request id, url); the host answers through
/// the surface's native `httpDone(id, status, body)`.
inline const HostMethod kHttpGet{host_class::kGameSurface, "httpGet", "(JLjava/lang/String;)V"};

} // namespace host_method
