// Every call the library makes into the host, with the host's class, method and signature.
#pragma once

#include "host/HostMethods.h"

#include <cstdint>
#include <string>

class TargetNotifier;
namespace engine {
class RefCounted;
}

/// The single class through which the library reaches the host. Each call
/// looks its method up by class path, name and signature; a host that lacks
/// the method leaves the call a no-op with the stated default result. Text
/// arguments are UTF-8; a null `const char*` reaches the host as a null
/// string. Operations that fill an `out` text empty it first, and it stays
/// empty when the host gives nothing.
class NativeInterface {
public:
    // ---- The game socket ----

    /// Sends one protocol line to the game server ("sendString").
    static void DataProcess_sendString(const char* text);
    /// Drops the game socket ("disconnect_").
    static void DataProcess_disconnect();
    /// Switches the host's socket error log on or off ("errorLogEnable_", 1 or 0).
    static void DataProcess_ErrorLogEnable(bool on);
    /// Asks the host to reconnect the socket; true when it starts, false by default.
    static bool startReconnect();
    /// Whether the device has a network ("getNetworkStatus_"); true by default,
    /// so a host that cannot tell never makes the library give up.
    static bool checkInternetConnection();

    // ---- The login service ----

    static void GetHost_loginByAccountAndPassword(const char* account, const char* password);
    /// Logs in with a registration request text ("regisiterByString_").
    static void GetHost_regisiterByString(const char* text);
    static void GetHost_loginByFacebook();
    static void GetHost_loginByYahoo();
    static void GetHost_loginByTwitter();
    /// Guest login.
    static void loginByTrial();

    // ---- Connection quality and the online-player counter ----

    /// The latest round-trip time in milliseconds; 1000 (a bad connection) by default.
    static std::int32_t PingData_getNetMS();
    static void LobbyInfo_startGetOnlineNumber();
    static void LobbyInfo_stopGetOnlineNumber();

    // ---- Stored credentials and device facts ----

    static void getAccount(std::string& out);
    static void getPassword(std::string& out);
    /// The social-login token.
    static void getFBToken(std::string& out);
    /// Stores the account and password the host remembers for the next start.
    static void updateIDPW(const char* account, const char* password);
    static void updateFacebook();
    static void getGameVersion(std::string& out);
    /// The device identifier.
    static void getUUID(std::string& out);
    /// The query parameters the host adds to web pages.
    static void getWebUrlParam(std::string& out);
    /// Whether a host web view is visible; true by default.
    static bool getWebViewIsShowing();
    /// The application's package name from the engine's host support class.
    static void getBundleID(std::string& out);
    /// The operating-system version from the engine's host support class.
    static void getDeviceVersion(std::string& out);
    /// Always "Android"; asks the host nothing.
    static void getDevice(std::string& out);
    /// True when the host reports a tablet ("checkIsPad_"); false by default.
    static bool checkIsPad();
    /// Asks the host to vibrate for `duration` milliseconds ("vibration_").
    static void vibration(std::int32_t duration);
    /// Reports a completed reward action; nothing for a null or empty id.
    static void tapjoyActionComplete(const char* actionId);
    /// Decodes URL form encoding as UTF-8 with the platform's decoder. Gives
    /// the empty text when the host cannot decode (no decoder, or a malformed
    /// escape that makes the decoder fail).
    static std::string urlDecode(const std::string& text);

    // ---- HTTP file transfers ----
    //
    // Asynchronous: the host answers each accepted request with exactly one
    // completion entry, which hands back `notifier` and `owner` unchanged and
    // releases the owner. `notifier` travels as the address of the
    // TargetNotifier and `owner` as the address of the RefCounted, so the
    // completion casts each back to exactly that type. The owner (when not
    // null) is retained once for the request; a request the host does not
    // accept (no such method, or the call failed) gets no completion, so that
    // retain is given back at once.

    /// Reads `url` into memory; completion `notifyFileReadDone`.
    static void readFileFromHttpURL(const char* url, TargetNotifier* notifier, engine::RefCounted* owner);
    /// Downloads `url` into the file `path`; completion `notifyFileWriteDone`.
    static void writeFileFromHttpURL(const char* url, const char* path, TargetNotifier* notifier,
                                     engine::RefCounted* owner);
    /// Downloads the archive at `url` and unpacks it at `path`; completion `notifyFileWriteDone`.
    static void writeZipFileFromHttpURL(const char* url, const char* path, TargetNotifier* notifier,
                                        engine::RefCounted* owner);

    // ---- User-interface requests ("postMessage") ----

    static void loginByFacebook();
    static void logoutByFacebook();
    static void loginByYahoo();
    static void logoutByYahoo();
    static void loginByTwitter();
    static void logoutByTwitter();
    /// The host's login-failure dialog with the three texts of the server's reply.
    static void ProfileData_showLoginFailDialog(const char* a, const char* b, const char* c);
    static void showIsExitGameDialog();
    static void showIsRatingDialog();
    /// Opens the host's date picker at `value` (passed as a whole number text).
    static void showDatePicker(double value);
    static void openNativeCenter();
    static void openWebBrowserWithURL(const char* url);
    /// Loads `url` into the host web view. `kind`: 0 rules and licence pages,
    /// 1 announcements and notices, 2 event and lobby pages, 3 report pages;
    /// `flag` is a mark for the host, which receives it as the kind plus 10.
    static void webViewLoadUrl(std::int32_t kind, const char* url, bool flag);
    /// Shows `content` as text in the host web view; kinds as for `webViewLoadUrl`.
    static void webViewLoadContent(std::int32_t kind, const char* content, bool flag);
    static void webViewSetVisibility(bool visible);
    /// Hides the host web view.
    static void webViewRemove();
    /// The web view's margins in pixels.
    static void webViewSetMargins(float left, float top, float right, float bottom);
    static void addPurchaseWebView(float left, float top, float right, float bottom);
    static void setPurchaseWebViewVisibility(bool visible);
    static void goHomePurchaseWebSide();
    static void loadPurchaseWebViewByURL(const char* url);
    static void showCountryPicker();
    /// Nothing on this host: the picker closes itself.
    static void closeCountryPicker();
    /// Nothing on this host: the picker closes itself.
    static void removeCountryPicker();
    static void openChangePicActivity();
    static void goTeachPurchaseWebSide();
    static void shareMessageByWhatsapp(const char* text);
    static void shareMessageByLine(const char* text);
    static void shareMessageByFB(const char* text);
    /// Reports a completed purchase to the host's advertising partner.
    static void appierAddPurchase(const char* text);
    /// Schedules a local push notification for `time` (as the server gives
    /// it) under `id`, replacing any pending one with that id. Nothing at all when `message`
    /// is null. The other texts may be null.
    static void addLocalPushNotify(std::int32_t time, const char* message, const char* id,
                                   const char* backgroundImage, const char* bigImage, const char* sound);
    /// Cancels the pending local push notification with `id`.
    static void removeLocalPushNotify(const char* id);

private:
    /// The generic user-interface request of the host.
    static void postMessage(std::int32_t code, std::int32_t first, std::int32_t second, host::HostArg object);
};
