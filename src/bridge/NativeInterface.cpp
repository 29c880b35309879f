/*
 * Turns library requests into calls on the Java host, and the host's answers into plain C++
 * values. A request takes one of three routes: a host method of its own through HostMethods, the
 * shared postMessage with a numeric code, two integers and one object, or startTransfer for
 * downloads that finish later. The text getters share readText, which decides what a missing
 * answer looks like. No state is kept here between calls; only the transfers leave something
 * behind, a reference on the owner that lasts until the completion.
 */
#include "bridge/NativeInterface.h"

#include "bridge/HostClasses.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"

#include <cstdio>
#include <vector>

using host::HostArg;
using host::HostMethod;
using host::HostMethods;
using host::HostText;

namespace {

/// The request codes of the host's "postMessage".
enum class HostMessage : std::int32_t {
    // The numbers themselves cross to the host, so each is written out and the gaps (4, 7, 9 and
    // others) must stay. Renumbering an entry would make the host run a different request.
    LoginByFacebook = 0,
    LogoutByFacebook = 1,
    LoginByYahoo = 2,
    LogoutByYahoo = 3,
    LoginByTwitter = 5,
    LogoutByTwitter = 6,
    ShowLoginFailDialog = 8,
    ShowIsExitGameDialog = 10,
    ShowIsRatingDialog = 11,
    ShowDatePicker = 13,
    OpenNativeCenter = 18,
    OpenWebBrowserWithURL = 19,
    WebViewLoad = 20,
    WebViewSetVisibility = 21,
    WebViewSetMargins = 22,
    AddPurchaseWebView = 24,
    SetPurchaseWebViewVisibility = 25,
    GoHomePurchaseWebSide = 26,
    LoadPurchaseWebViewByURL = 27,
    ShowCountryPicker = 28,
    OpenChangePicActivity = 29,
    GoTeachPurchaseWebSide = 48,
    ShareMessageByWhatsapp = 49,
    ShareMessageByLine = 50,
    ShareMessageByFB = 51,
    AppierAddPurchase = 53,
    AddLocalPushNotify = 55,
    RemoveLocalPushNotify = 56,
};

/// The two web-view loads share one code; the first int tells them apart.
enum class WebViewLoad : std::int32_t { Url = 0, Content = 1 };

/// The two integer settings of each transfer, passed unchanged: their
/// meaning belongs to the host. The first is common to all three.
constexpr std::int32_t kTransferSetting = 5000;
constexpr std::int32_t kReadSetting = 5;
constexpr std::int32_t kWriteSetting = 3;
constexpr std::int32_t kZipSetting = 5;

/// A C string as a Java string: null stays null.
HostText javaString(const char* value)
{
    // Null and empty stay distinct: null gives a HostText without a value, while "" gives one that
    // holds an empty string.
    return value ? HostText{value} : HostText{};
}

std::int32_t codeOf(HostMessage message)
{
    return static_cast<std::int32_t>(message);
}

std::int32_t codeOf(WebViewLoad load)
{
    return static_cast<std::int32_t>(load);
}

/// 0 shows, 1 hides: the host's visibility argument.
std::int32_t hiddenFlag(bool visible)
{
    // The sense is inverted, so passing a bool straight through would hide the view when it should
    // show. Both the general and the purchase web view use this flag.
    return visible ? 0 : 1;
}

/// The web-view kind with the host's flag folded in (plus 10). Computed
/// without overflow for any kind, though the screens pass small ones.
std::int32_t kindWithFlag(std::int32_t kind, bool flag)
{
    // Kind 2 stays 2 without the flag and becomes 12 with it. The sum is done unsigned because
    // signed overflow is undefined: 2147483647 wraps to -2147483639 instead.
    if (!flag) return kind;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(kind) + 10u);
}

/// A native address as the 64-bit integer the host hands back in the completion.
std::int64_t addressOf(const void* pointer)
{
    // Going through intptr_t keeps the address bits on 32-bit and 64-bit builds alike. On a 32-bit
    // build a high address is sign-extended, and narrowing it back to pointer size gives the same
    // pointer.
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(pointer));
}

void readText(const HostMethod& method, std::string& out)
{
    // Cleared before the host is asked, so a caller that reuses a string never sees its old text
    // when no answer comes.
    out.clear();
    // The test is for an answer at all, not for a non-empty one. An empty answer and a missing one
    // therefore look the same to the caller.
    if (HostText answer = HostMethods::callText(method)) out = std::move(*answer);
}

/// Hands one transfer request to the host with the owner retained for it.
void startTransfer(const HostMethod& method, std::vector<HostArg> args, engine::RefCounted* owner)
{
    // The reference is taken before the call because the completion releases it and may run before
    // the call returns. Retaining afterwards could touch an owner that is already gone.
    if (owner) owner->retain();
    // The call's outcome tells whether the host took the request: without
    // the method, or when the call failed, no completion will ever come to
    // release the owner, so the request's reference is given back here.
    const bool accepted = HostMethods::backend().call(method, args).has_value();
    // An owner with count 1 goes to 2 above and returns to 1 here when the request is refused.
    // When it is accepted the count stays at 2 until the completion releases it, so exactly one of
    // the two paths must give the reference back.
    if (!accepted && owner) owner->release();
}

} // namespace

// ---- The game socket ----

void NativeInterface::DataProcess_sendString(const char* line)
{
    HostMethods::callVoid(host_method::kSendString, {javaString(line)});
}

void NativeInterface::DataProcess_disconnect()
{
    HostMethods::callVoid(host_method::kDisconnect);
}

void NativeInterface::DataProcess_ErrorLogEnable(bool on)
{
    HostMethods::callVoid(host_method::kErrorLogEnable, {std::int32_t{on ? 1 : 0}});
}

bool NativeInterface::startReconnect()
{
    // The second argument is the result when the host gives none, so false means either that the
    // host declined or that it could not be asked.
    return HostMethods::callBool(host_method::kStartReconnect, false);
}

bool NativeInterface::checkInternetConnection()
{
    // True is also the fallback, so it does not prove that a network exists; only false is a
    // definite answer from the host.
    return HostMethods::callBool(host_method::kNetworkStatus, true);
}

// ---- The login service ----

void NativeInterface::GetHost_loginByAccountAndPassword(const char* account, const char* password)
{
    HostMethods::callVoid(host_method::kLoginByAccountAndPassword,
                          {javaString(account), javaString(password)});
}

void NativeInterface::GetHost_regisiterByString(const char* request)
{
    HostMethods::callVoid(host_method::kRegisterByString, {javaString(request)});
}

void NativeInterface::GetHost_loginByFacebook()
{
    HostMethods::callVoid(host_method::kLoginByFacebook);
}

void NativeInterface::GetHost_loginByYahoo()
{
    HostMethods::callVoid(host_method::kLoginByYahoo);
}

void NativeInterface::GetHost_loginByTwitter()
{
    HostMethods::callVoid(host_method::kLoginByTwitter);
}

void NativeInterface::loginByTrial()
{
    HostMethods::callVoid(host_method::kLoginByTrial);
}

// ---- Connection quality and the online-player counter ----

std::int32_t NativeInterface::PingData_getNetMS()
{
    // A host without an answer looks the same as a measured time of 1000, so callers cannot tell
    // the two apart.
    return HostMethods::callInt(host_method::kNewestPingMS, 1000);
}

void NativeInterface::LobbyInfo_startGetOnlineNumber()
{
    HostMethods::callVoid(host_method::kStartGetOnlineNumber);
}

void NativeInterface::LobbyInfo_stopGetOnlineNumber()
{
    HostMethods::callVoid(host_method::kStopGetOnlineNumber);
}

// ---- Stored credentials and device facts ----

void NativeInterface::getAccount(std::string& out)
{
    readText(host_method::kRememberedAccount, out);
}

void NativeInterface::getPassword(std::string& out)
{
    readText(host_method::kRememberedPassword, out);
}

void NativeInterface::getFBToken(std::string& out)
{
    readText(host_method::kFacebookToken, out);
}

void NativeInterface::updateIDPW(const char* account, const char* password)
{
    HostMethods::callVoid(host_method::kUpdateRememberedAccountPassword,
                          {javaString(account), javaString(password)});
}

void NativeInterface::updateFacebook()
{
    HostMethods::callVoid(host_method::kUpdateFacebook);
}

void NativeInterface::getGameVersion(std::string& out)
{
    readText(host_method::kGameVersion, out);
}

void NativeInterface::getUUID(std::string& out)
{
    readText(host_method::kUUID, out);
}

void NativeInterface::getWebUrlParam(std::string& out)
{
    readText(host_method::kWebUrlParam, out);
}

bool NativeInterface::getWebViewIsShowing()
{
    // Unlike checkIsPad, this counts a missing answer as yes, so code that waits for the web view
    // to close must not rely on the host always answering.
    return HostMethods::callBool(host_method::kWebViewIsShowing, true);
}

void NativeInterface::getBundleID(std::string& out)
{
    readText(host_method::kPackageName, out);
}

void NativeInterface::getDeviceVersion(std::string& out)
{
    readText(host_method::kDeviceVersion, out);
}

void NativeInterface::getDevice(std::string& out)
{
    out = "Android";
}

bool NativeInterface::checkIsPad()
{
    return HostMethods::callBool(host_method::kCheckIsPad, false);
}

void NativeInterface::vibration(std::int32_t duration)
{
    HostMethods::callVoid(host_method::kVibration, {duration});
}

void NativeInterface::tapjoyActionComplete(const char* actionId)
{
    // The null test has to come first, since the second test reads the first character.
    if (!actionId || !*actionId) return;
    HostMethods::callVoid(host_method::kTapjoyActionComplete, {javaString(actionId)});
}

std::string NativeInterface::urlDecode(const std::string& encoded)
{
    // The empty braces are the fallback result, and the last list holds the decoder's arguments:
    // the text and its character set. For example "a%20b+c" comes back as "a b c", because form
    // encoding also writes a space as a plus sign.
    return HostMethods::callString(host_method::kUrlDecode, {}, {HostText{encoded}, HostText{"UTF-8"}});
}

// ---- HTTP file transfers ----

void NativeInterface::readFileFromHttpURL(const char* url, TargetNotifier* notifier,
                                          engine::RefCounted* owner)
{
    // The owner is passed twice: as an integer for the host to hand back, and as a pointer for
    // startTransfer to count. The notifier gets no reference here, so whoever starts the transfer
    // must keep it alive until the completion.
    startTransfer(host_method::kReadFileFromHttpURL,
                  {javaString(url), kTransferSetting, kReadSetting, addressOf(notifier), addressOf(owner)},
                  owner);
}

void NativeInterface::writeFileFromHttpURL(const char* url, const char* path, TargetNotifier* notifier,
                                           engine::RefCounted* owner)
{
    // The file path sits between the URL and the two settings. The order has to match the host
    // method's signature, as arguments are matched by position.
    startTransfer(host_method::kWriteFileFromHttpURL,
                  {javaString(url), javaString(path), kTransferSetting, kWriteSetting, addressOf(notifier),
                   addressOf(owner)},
                  owner);
}

void NativeInterface::writeZipFileFromHttpURL(const char* url, const char* path, TargetNotifier* notifier,
                                              engine::RefCounted* owner)
{
    // Same argument layout as the plain file download; only the host method and the second setting
    // differ.
    startTransfer(host_method::kWriteZipFileFromHttpURL,
                  {javaString(url), javaString(path), kTransferSetting, kZipSetting, addressOf(notifier),
                   addressOf(owner)},
                  owner);
}

// ---- User-interface requests ----

void NativeInterface::postMessage(std::int32_t code, std::int32_t first, std::int32_t second, HostArg object)
{
    // All four values are sent every time, with 0 or nullptr in the places a request does not use,
    // so one host signature serves every code. The object is moved because it may hold a whole
    // list.
    HostMethods::callVoid(host_method::kPostMessage, {code, first, second, std::move(object)});
}

void NativeInterface::loginByFacebook()
{
    // Goes through the shared message route, whereas GetHost_loginByFacebook calls a host method
    // of its own. The Yahoo and Twitter pairs are split in the same way.
    postMessage(codeOf(HostMessage::LoginByFacebook), 0, 0, nullptr);
}

void NativeInterface::logoutByFacebook()
{
    postMessage(codeOf(HostMessage::LogoutByFacebook), 0, 0, nullptr);
}

void NativeInterface::loginByYahoo()
{
    postMessage(codeOf(HostMessage::LoginByYahoo), 0, 0, nullptr);
}

void NativeInterface::logoutByYahoo()
{
    postMessage(codeOf(HostMessage::LogoutByYahoo), 0, 0, nullptr);
}

void NativeInterface::loginByTwitter()
{
    postMessage(codeOf(HostMessage::LoginByTwitter), 0, 0, nullptr);
}

void NativeInterface::logoutByTwitter()
{
    postMessage(codeOf(HostMessage::LogoutByTwitter), 0, 0, nullptr);
}

void NativeInterface::ProfileData_showLoginFailDialog(const char* a, const char* b, const char* c)
{
    // The host can tell the texts apart only by position. A null one keeps its place as a null
    // entry, so the others do not shift.
    postMessage(codeOf(HostMessage::ShowLoginFailDialog), 0, 0,
                std::vector<HostText>{javaString(a), javaString(b), javaString(c)});
}

void NativeInterface::showIsExitGameDialog()
{
    postMessage(codeOf(HostMessage::ShowIsExitGameDialog), 0, 0, nullptr);
}

void NativeInterface::showIsRatingDialog()
{
    postMessage(codeOf(HostMessage::ShowIsRatingDialog), 0, 0, nullptr);
}

void NativeInterface::showDatePicker(double value)
{
    // Sized for any double: "%.0lf" of the largest one has 309 digits.
    char digits[400];
    // Rounds to a whole number and never uses an exponent: 1234.6 gives "1235". The text form
    // carries values that would not fit the two 32-bit integers of the message.
    std::snprintf(digits, sizeof digits, "%.0lf", value);
    postMessage(codeOf(HostMessage::ShowDatePicker), 0, 0, HostText{digits});
}

void NativeInterface::openNativeCenter()
{
    postMessage(codeOf(HostMessage::OpenNativeCenter), 0, 0, nullptr);
}

void NativeInterface::openWebBrowserWithURL(const char* url)
{
    postMessage(codeOf(HostMessage::OpenWebBrowserWithURL), 0, 0, javaString(url));
}

void NativeInterface::webViewLoadUrl(std::int32_t kind, const char* url, bool flag)
{
    // The first integer says how to load and the second carries the kind, so kind 1 with the flag
    // set sends code 20 with 0 and 11.
    postMessage(codeOf(HostMessage::WebViewLoad), codeOf(WebViewLoad::Url), kindWithFlag(kind, flag),
                javaString(url));
}

void NativeInterface::webViewLoadContent(std::int32_t kind, const char* content, bool flag)
{
    // Same code as the URL load, so the 1 in the first integer is what makes the host treat the
    // object as content. Kind 3 without the flag sends 20 with 1 and 3.
    postMessage(codeOf(HostMessage::WebViewLoad), codeOf(WebViewLoad::Content), kindWithFlag(kind, flag),
                javaString(content));
}

void NativeInterface::webViewSetVisibility(bool visible)
{
    // Showing sends code 21 with 0, and hiding sends it with 1.
    postMessage(codeOf(HostMessage::WebViewSetVisibility), hiddenFlag(visible), 0, nullptr);
}

void NativeInterface::webViewRemove()
{
    // Sends the very same message as hiding, so a later webViewSetVisibility(true) is the
    // counterpart.
    webViewSetVisibility(false);
}

void NativeInterface::webViewSetMargins(float left, float top, float right, float bottom)
{
    // The four floats go as one array because the message has only two integer places. Their
    // order, left, top, right, bottom, is the only thing that identifies them.
    postMessage(codeOf(HostMessage::WebViewSetMargins), 0, 0, std::vector<float>{left, top, right, bottom});
}

void NativeInterface::addPurchaseWebView(float left, float top, float right, float bottom)
{
    postMessage(codeOf(HostMessage::AddPurchaseWebView), 0, 0, std::vector<float>{left, top, right, bottom});
}

void NativeInterface::setPurchaseWebViewVisibility(bool visible)
{
    postMessage(codeOf(HostMessage::SetPurchaseWebViewVisibility), hiddenFlag(visible), 0, nullptr);
}

void NativeInterface::goHomePurchaseWebSide()
{
    postMessage(codeOf(HostMessage::GoHomePurchaseWebSide), 0, 0, nullptr);
}

void NativeInterface::loadPurchaseWebViewByURL(const char* url)
{
    postMessage(codeOf(HostMessage::LoadPurchaseWebViewByURL), 0, 0, javaString(url));
}

void NativeInterface::showCountryPicker()
{
    postMessage(codeOf(HostMessage::ShowCountryPicker), 0, 0, nullptr);
}

void NativeInterface::closeCountryPicker() {}

void NativeInterface::removeCountryPicker() {}

void NativeInterface::openChangePicActivity()
{
    postMessage(codeOf(HostMessage::OpenChangePicActivity), 0, 0, nullptr);
}

void NativeInterface::goTeachPurchaseWebSide()
{
    postMessage(codeOf(HostMessage::GoTeachPurchaseWebSide), 0, 0, nullptr);
}

void NativeInterface::shareMessageByWhatsapp(const char* message)
{
    postMessage(codeOf(HostMessage::ShareMessageByWhatsapp), 0, 0, javaString(message));
}

void NativeInterface::shareMessageByLine(const char* message)
{
    postMessage(codeOf(HostMessage::ShareMessageByLine), 0, 0, javaString(message));
}

void NativeInterface::shareMessageByFB(const char* message)
{
    postMessage(codeOf(HostMessage::ShareMessageByFB), 0, 0, javaString(message));
}

void NativeInterface::appierAddPurchase(const char* purchase)
{
    postMessage(codeOf(HostMessage::AppierAddPurchase), 0, 0, javaString(purchase));
}

void NativeInterface::addLocalPushNotify(std::int32_t time, const char* message, const char* id,
                                         const char* backgroundImage, const char* bigImage, const char* sound)
{
    // Tested before the cancel below, so a null message leaves a notification already pending
    // under this id untouched. An empty message is not stopped here.
    if (!message) return;
    // One id never has two pending notifications.
    removeLocalPushNotify(id);
    // This has to be posted after the cancel; the other way round, the cancel would remove the
    // notification just added. The time uses the first integer, and unused texts stay in the list
    // as null so that each keeps its position.
    postMessage(codeOf(HostMessage::AddLocalPushNotify), time, 0,
                std::vector<HostText>{javaString(message), javaString(id), javaString(backgroundImage),
                                      javaString(bigImage), javaString(sound)});
}

void NativeInterface::removeLocalPushNotify(const char* id)
{
    // The id travels alone as a plain text, not in a list as it does when adding.
    postMessage(codeOf(HostMessage::RemoveLocalPushNotify), 0, 0, javaString(id));
}
