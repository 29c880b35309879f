// Every host call of the library: the host method it reaches, the arguments
// the host receives, and what the library sees from a host that lacks it.
#include "bridge/NativeInterface.h"
#include "bridge/DataProcess.h"
#include "bridge/GetHost.h"
#include "bridge/PingData.h"
#include "core/TargetNotifier.h"
#include "data/LobbyInfo.h"
#include "engine/base/RefCounted.h"
#include "host/InProcessHost.h"

#include "HostEntriesTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

using host::HostArg;
using host::HostMethod;
using host::HostMethods;
using host::HostResult;
using host::HostText;
using host_entry_test::addressOf;

// The host's classes, written out here so that a misspelt one in the library shows.
constexpr const char* kDataProcess = "com/morvanta/blackjack/Communication/DataProcess";
constexpr const char* kGetHost = "com/morvanta/blackjack/Communication/GetHost";
constexpr const char* kPingData = "com/morvanta/blackjack/Data/PingData";
constexpr const char* kLobbyInfo = "com/morvanta/blackjack/Data/LobbyInfo";
constexpr const char* kGameInstance = "com/morvanta/blackjack/GameInstance";
constexpr const char* kToolBox = "com/quintel/ToolBox/CodeUtility";
constexpr const char* kPlatformHelper = "com/morvanta/blackjack/PlatformHelper";

// Shared by all the user-interface requests: the first int is the request code, two more ints and
// one object carry its details, and nothing comes back.
const HostMethod kPostMessage{kGameInstance, "postMessage", "(IIILjava/lang/Object;)V"};

/// An in-process host installed for as long as it lives; the empty default
/// host comes back afterwards.
class InstalledHost {
public:
    // host_ is initialised before this body runs, so the backend handed over is never null.
    // Ownership is shared, and the tests can go on reading the recorded calls through host_.
    InstalledHost() { HostMethods::setBackend(host_); }
    ~InstalledHost() { HostMethods::setBackend(nullptr); }
    // A copy would uninstall the backend in its destructor while the original was still in use.
    InstalledHost(const InstalledHost&) = delete;
    InstalledHost& operator=(const InstalledHost&) = delete;

    host::InProcessHost& operator*() const { return *host_; }
    host::InProcessHost* operator->() const { return host_.get(); }

private:
    std::shared_ptr<host::InProcessHost> host_ = std::make_shared<host::InProcessHost>();
};

// ---- Readable, type-exact descriptions of what crossed to the host ----

template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Lets the lambdas in braces fix the template arguments. The using-declaration in the struct
// merges their call operators into one overload set, from which std::visit picks by the held type.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// Quotes keep a null text, printed as null, apart from an empty one, printed as \"\", and from a
// text that reads "null".
std::string describe(const HostText& text)
{
    return text ? "\"" + *text + "\"" : "null";
}

// Each value is printed with its Java type, because the tests compare these strings and not the
// values. An int 0 and a long 0 therefore differ, as do a null String ("String null") and a null
// object ("null object"), so an argument sent with the wrong type fails even when its value is
// right.
std::string describe(const HostArg& arg)
{
    std::ostringstream out;
    std::visit(Overloaded{
                   [&](std::int32_t value) { out << "int " << value; },
                   [&](std::int64_t value) { out << "long " << value; },
                   [&](bool value) { out << "boolean " << (value ? "true" : "false"); },
                   [&](double value) { out << "double " << value; },
                   [&](const HostText& text) { out << "String " << describe(text); },
                   [&](const std::vector<HostText>& texts) {
                       out << "String[]{";
                       for (std::size_t i = 0; i < texts.size(); ++i)
                           out << (i ? ", " : "") << describe(texts[i]);
                       out << "}";
                   },
                   [&](const std::vector<float>& values) {
                       out << "float[]{";
                       for (std::size_t i = 0; i < values.size(); ++i)
                           out << (i ? ", " : "") << values[i];
                       out << "}";
                   },
                   [&](std::nullptr_t) { out << "null object"; },
               },
               arg);
    return out.str();
}

// Joins the arguments in order. The removal request with a null id, for example, reads "int 56,
// int 0, int 0, String null"; an empty list gives an empty string.
std::string describe(const std::vector<HostArg>& args)
{
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i)
        out += (i ? ", " : "") + describe(args[i]);
    return out;
}

// Class path, name and signature are all included, so a difference in any one of them fails the
// comparison.
std::string describe(const HostMethod& method)
{
    return method.classPath + " " + method.name + " " + method.signature;
}

/// What an operation gave back: nothing, a boolean, an int, or a text
/// (returned, or left in its output parameter).
using Outcome = std::variant<std::monostate, bool, std::int32_t, std::string>;

// Texts are quoted so that the text "true" cannot pass for the boolean. The explicit return types
// on the first two lambdas are needed because std::visit requires one common result type, and bare
// literals would give const char*.
std::string describe(const Outcome& outcome)
{
    return std::visit(Overloaded{
                          [](std::monostate) -> std::string { return "nothing"; },
                          [](bool value) -> std::string { return value ? "true" : "false"; },
                          [](std::int32_t value) { return std::to_string(value); },
                          [](const std::string& text) { return "\"" + text + "\""; },
                      },
                      outcome);
}

// ---- The table of operations ----

struct HostCall {
    // Also becomes the suffix of the GoogleTest name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    // Deferred, so that the operation runs inside a test, after the fixture has installed its
    // host, and not while the table is being built.
    std::function<Outcome()> run;
    HostMethod method;
    // What the host must receive, with the exact types: a std::int32_t and a std::int64_t of equal
    // value do not match.
    std::vector<HostArg> args;
    Outcome fallback; ///< the result on a host that lacks the method
};

// GoogleTest calls this to print the parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const HostCall& call, std::ostream* out)
{
    *out << call.name;
}

/// Runs an operation and keeps what it returns.
template <class Operation> std::function<Outcome()> act(Operation operation)
{
    // The operation is captured by value because the returned function lives on in the table after
    // act has returned. Void operations yield the monostate, which is what an empty {} fallback in
    // the table means; others must return a type that fits one alternative of Outcome.
    return [operation]() -> Outcome {
        if constexpr (std::is_void_v<std::invoke_result_t<Operation>>) {
            operation();
            return std::monostate{};
        } else {
            return Outcome{operation()};
        }
    };
}

/// Runs an operation with an output that already holds a stale text.
std::function<Outcome()> filled(void (*operation)(std::string&))
{
    return [operation]() -> Outcome {
        // The old content proves that the getter overwrites its output. If it left the output
        // untouched when the host gives nothing, the result would read "stale" and not the
        // expected empty text.
        std::string out = "stale";
        operation(out);
        return out;
    };
}

// Takes a real string only, since a std::string is built from the pointer. Rows that expect a null
// use kNull.
HostText text(const char* value)
{
    return HostText{value};
}

// Holds no value at all, unlike an empty text; describe prints the two differently.
const HostText kNull;
/// The result of a text getter that got nothing: an empty text.
const Outcome kNoText = std::string();

/// The arguments of a "postMessage" request.
std::vector<HostArg> posted(std::int32_t code, std::int32_t first, std::int32_t second, HostArg object)
{
    // The order follows the signature of kPostMessage. The object is a variant, so nullptr, a
    // single text, a list of texts or a list of floats can be passed in the last place.
    return {code, first, second, std::move(object)};
}

/// A host method that returns a String and takes nothing.
HostMethod textGetter(const char* classPath, const char* name)
{
    // For getters that return their text directly on the Java side, even where the library hands
    // it on through an output parameter.
    return {classPath, name, "()Ljava/lang/String;"};
}

/// The transfers' notifier in the table; owners are tested on their own.
TargetNotifier tableNotifier;
// The host methods take addresses as Java longs (J in the signature), hence the 64-bit integer.
// The notifier sits at namespace scope, so the address stays the same while the table is built and
// while each test runs.
const std::int64_t kNotifierAddress =
    static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&tableNotifier));

// An opaque identifier; the test only needs it to arrive unchanged.
constexpr const char* kRewardAction = "5f3a9c2e-1b7d-4e8a-9c6f-2d4b8e1a7c3f";

// Each row gives a name, the operation to run, the host method it must reach, the arguments
// expected there and the result on a host that lacks the method. Rows ending in _wrapper go
// through another class and must arrive at the same method with the same arguments. The rows are
// used by three parameterised tests, so a new row adds three test cases. Operations that make two
// calls or none do not fit this shape and are tested separately further down.
std::vector<HostCall> hostCalls()
{
    using NI = NativeInterface;
    // Methods that several rows share are named once here; those used by a single row are written
    // out in it.
    const HostMethod sendString{kDataProcess, "sendString", "(Ljava/lang/String;)V"};
    // The switch travels as an int and not as a boolean, so the rows expect int 1 for on and int 0
    // for off.
    const HostMethod errorLog{kDataProcess, "errorLogEnable_", "(I)V"};
    const HostMethod accountLogin{kGetHost, "loginByAccountAndPassword_",
                                  "(Ljava/lang/String;Ljava/lang/String;)V"};
    // The name must match the host's to the letter, so this spelling has to stay as it is, even
    // though the wrapper in GetHost is spelled differently.
    const HostMethod registration{kGetHost, "regisiterByString_", "(Ljava/lang/String;)V"};
    const HostMethod facebookLogin{kGetHost, "loginByFacebook_", "()V"};
    const HostMethod yahooLogin{kGetHost, "loginByYahoo_", "()V"};
    const HostMethod twitterLogin{kGetHost, "loginByTwitter_", "()V"};
    // A host without this method makes the library report 1000, through the direct call and
    // through the wrapper alike.
    const HostMethod ping{kPingData, "getNewestPingMS_", "()I"};
    const HostMethod startOnline{kLobbyInfo, "startGetOnlineNumber_", "()V"};
    const HostMethod stopOnline{kLobbyInfo, "stopGetOnlineNumber_", "()V"};
    // A null account is passed on as a null and does not suppress the call; the password still
    // arrives in second place.
    const HostMethod rememberPassword{kGameInstance, "updateRememberedAccountPassword_",
                                      "(Ljava/lang/String;Ljava/lang/String;)V"};
    // After the URL come two ints and then two addresses, first the notifier's and then the
    // owner's. The two write methods below take the target path as an extra text after the URL.
    // The second int is 5 for reading and for zip files but 3 for a plain write.
    const HostMethod readFile{kGameInstance, "readFileFromHttpURL_", "(Ljava/lang/String;IIJJ)V"};
    const HostMethod writeFile{kGameInstance, "writeFileFromHttpURL_",
                               "(Ljava/lang/String;Ljava/lang/String;IIJJ)V"};
    const HostMethod writeZip{kGameInstance, "writeZipFileFromHttpURL_",
                              "(Ljava/lang/String;Ljava/lang/String;IIJJ)V"};
    // Four different values, so that a swapped pair would show, and all exactly representable as
    // floats, so that they print the same on both sides.
    const std::vector<float> margins{1.5f, 2.5f, 3.5f, 4.5f};
    // Some rows below encode more than they show. The page loaders share code 20: the first int is
    // 0 for a URL and 1 for content, and the second is the given number, plus 10 when the flag is
    // set, so 2 becomes 12 and 3 becomes 13. The visibility requests send 0 for visible and 1 for
    // hidden, and removing the web view sends the same request as hiding it. The date picker's
    // seconds travel as a text rounded to a whole number: 631152000.7 becomes "631152001".
    const std::int32_t i5000 = 5000;

    // clang-format off
    return {
        // The game socket
        {"DataProcess_sendString", act([] { NI::DataProcess_sendString("sit 1 500"); }),
            sendString, {text("sit 1 500")}, {}},
        {"DataProcess_sendString_null", act([] { NI::DataProcess_sendString(nullptr); }),
            sendString, {kNull}, {}},
        {"DataProcess_sendString_wrapper", act([] { DataProcess::sendString("ST_HD hit"); }),
            sendString, {text("ST_HD hit")}, {}},
        {"DataProcess_disconnect", act(&NI::DataProcess_disconnect),
            {kDataProcess, "disconnect_", "()V"}, {}, {}},
        {"DataProcess_ErrorLogEnable_on", act([] { NI::DataProcess_ErrorLogEnable(true); }),
            errorLog, {std::int32_t{1}}, {}},
        {"DataProcess_ErrorLogEnable_off", act([] { NI::DataProcess_ErrorLogEnable(false); }),
            errorLog, {std::int32_t{0}}, {}},
        {"startReconnect", act(&NI::startReconnect),
            {kDataProcess, "startReconnect_", "()Z"}, {}, false},
        {"checkInternetConnection", act(&NI::checkInternetConnection),
            {kGameInstance, "getNetworkStatus_", "()Z"}, {}, true},

        // The login service
        {"GetHost_loginByAccountAndPassword",
            act([] { NI::GetHost_loginByAccountAndPassword("player", "secret"); }),
            accountLogin, {text("player"), text("secret")}, {}},
        {"GetHost_loginByAccountAndPassword_wrapper",
            act([] { GetHost::loginByAccountAndPassword("player", nullptr); }),
            accountLogin, {text("player"), kNull}, {}},
        {"GetHost_regisiterByString", act([] { NI::GetHost_regisiterByString("reg request"); }),
            registration, {text("reg request")}, {}},
        {"GetHost_registerByString_wrapper", act([] { GetHost::registerByString("reg request"); }),
            registration, {text("reg request")}, {}},
        {"GetHost_loginByFacebook", act(&NI::GetHost_loginByFacebook), facebookLogin, {}, {}},
        {"GetHost_loginByFacebook_wrapper", act(&GetHost::loginByFacebook), facebookLogin, {}, {}},
        {"GetHost_loginByYahoo", act(&NI::GetHost_loginByYahoo), yahooLogin, {}, {}},
        {"GetHost_loginByYahoo_wrapper", act(&GetHost::loginByYahoo), yahooLogin, {}, {}},
        {"GetHost_loginByTwitter", act(&NI::GetHost_loginByTwitter), twitterLogin, {}, {}},
        {"GetHost_loginByTwitter_wrapper", act(&GetHost::loginByTwitter), twitterLogin, {}, {}},
        {"loginByTrial", act(&NI::loginByTrial), {kGetHost, "loginByTrial_", "()V"}, {}, {}},

        // Connection quality and the online-player counter
        {"PingData_getNetMS", act(&NI::PingData_getNetMS), ping, {}, std::int32_t{1000}},
        {"PingData_getNetMS_wrapper", act(&PingData::getNetMS), ping, {}, std::int32_t{1000}},
        {"LobbyInfo_startGetOnlineNumber", act(&NI::LobbyInfo_startGetOnlineNumber), startOnline, {}, {}},
        {"LobbyInfo_startGetOnlineNumber_wrapper", act(&LobbyInfo::startGetOnlineNumber),
            startOnline, {}, {}},
        {"LobbyInfo_stopGetOnlineNumber", act(&NI::LobbyInfo_stopGetOnlineNumber), stopOnline, {}, {}},
        {"LobbyInfo_stopGetOnlineNumber_wrapper", act(&LobbyInfo::stopGetOnlineNumber), stopOnline, {}, {}},

        // Stored credentials and device facts
        {"getAccount", filled(&NI::getAccount),
            textGetter(kGameInstance, "getRememberedAccount_"), {}, kNoText},
        {"getPassword", filled(&NI::getPassword),
            textGetter(kGameInstance, "getRememberedPassword_"), {}, kNoText},
        {"getFBToken", filled(&NI::getFBToken),
            textGetter(kGameInstance, "getFacebookToken_"), {}, kNoText},
        {"updateIDPW", act([] { NI::updateIDPW("player", "secret"); }),
            rememberPassword, {text("player"), text("secret")}, {}},
        {"updateIDPW_nullAccount", act([] { NI::updateIDPW(nullptr, "secret"); }),
            rememberPassword, {kNull, text("secret")}, {}},
        {"updateFacebook", act(&NI::updateFacebook),
            {kGameInstance, "updateFacebook_", "()V"}, {}, {}},
        {"getGameVersion", filled(&NI::getGameVersion),
            textGetter(kGameInstance, "getGameVersion_"), {}, kNoText},
        {"getUUID", filled(&NI::getUUID),
            textGetter(kGameInstance, "getUUID_"), {}, kNoText},
        {"getWebUrlParam", filled(&NI::getWebUrlParam),
            textGetter(kGameInstance, "getWebUrlParam_"), {}, kNoText},
        {"getWebViewIsShowing", act(&NI::getWebViewIsShowing),
            {kGameInstance, "getWebViewIsShowing_", "()Z"}, {}, true},
        {"getBundleID", filled(&NI::getBundleID),
            textGetter(kPlatformHelper, "getPackageName"), {}, kNoText},
        {"getDeviceVersion", filled(&NI::getDeviceVersion),
            textGetter(kPlatformHelper, "getDeviceVersion"), {}, kNoText},
        {"checkIsPad", act(&NI::checkIsPad),
            {kToolBox, "checkIsPad_", "()Z"}, {}, false},
        {"vibration", act([] { NI::vibration(400); }),
            {kToolBox, "vibration_", "(I)V"}, {std::int32_t{400}}, {}},
        {"tapjoyActionComplete", act([] { NI::tapjoyActionComplete(kRewardAction); }),
            {kToolBox, "tapjoyActionComplete_", "(Ljava/lang/String;)V"}, {text(kRewardAction)}, {}},
        {"urlDecode", act([] { return NI::urlDecode("a%20b+c"); }),
            {"java/net/URLDecoder", "decode", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"},
            {text("a%20b+c"), text("UTF-8")}, kNoText},

        // HTTP file transfers (owners have tests of their own)
        {"readFileFromHttpURL",
            act([] { NI::readFileFromHttpURL("http://cdn/p.png", &tableNotifier, nullptr); }),
            readFile, {text("http://cdn/p.png"), i5000, std::int32_t{5}, kNotifierAddress, std::int64_t{0}},
            {}},
        {"writeFileFromHttpURL",
            act([] { NI::writeFileFromHttpURL("http://cdn/i.png", "/w/i.png", &tableNotifier, nullptr); }),
            writeFile,
            {text("http://cdn/i.png"), text("/w/i.png"), i5000, std::int32_t{3}, kNotifierAddress,
             std::int64_t{0}},
            {}},
        {"writeZipFileFromHttpURL",
            act([] { NI::writeZipFileFromHttpURL("http://cdn/e.zip", "/w/e/", &tableNotifier, nullptr); }),
            writeZip,
            {text("http://cdn/e.zip"), text("/w/e/"), i5000, std::int32_t{5}, kNotifierAddress,
             std::int64_t{0}},
            {}},

        // User-interface requests: (code, first int, second int, object)
        {"loginByFacebook", act(&NI::loginByFacebook), kPostMessage, posted(0, 0, 0, nullptr), {}},
        {"logoutByFacebook", act(&NI::logoutByFacebook), kPostMessage, posted(1, 0, 0, nullptr), {}},
        {"loginByYahoo", act(&NI::loginByYahoo), kPostMessage, posted(2, 0, 0, nullptr), {}},
        {"logoutByYahoo", act(&NI::logoutByYahoo), kPostMessage, posted(3, 0, 0, nullptr), {}},
        {"loginByTwitter", act(&NI::loginByTwitter), kPostMessage, posted(5, 0, 0, nullptr), {}},
        {"logoutByTwitter", act(&NI::logoutByTwitter), kPostMessage, posted(6, 0, 0, nullptr), {}},
        {"ProfileData_showLoginFailDialog",
            act([] { NI::ProfileData_showLoginFailDialog("title", nullptr, "ok"); }),
            kPostMessage, posted(8, 0, 0, std::vector<HostText>{text("title"), kNull, text("ok")}), {}},
        {"showIsExitGameDialog", act(&NI::showIsExitGameDialog), kPostMessage, posted(10, 0, 0, nullptr), {}},
        {"showIsRatingDialog", act(&NI::showIsRatingDialog), kPostMessage, posted(11, 0, 0, nullptr), {}},
        {"showDatePicker", act([] { NI::showDatePicker(631152000.7); }),
            kPostMessage, posted(13, 0, 0, text("631152001")), {}},
        {"showDatePicker_beforeFirstPick", act([] { NI::showDatePicker(0); }),
            kPostMessage, posted(13, 0, 0, text("0")), {}},
        {"openNativeCenter", act(&NI::openNativeCenter), kPostMessage, posted(18, 0, 0, nullptr), {}},
        {"openWebBrowserWithURL", act([] { NI::openWebBrowserWithURL("https://site/forgot"); }),
            kPostMessage, posted(19, 0, 0, text("https://site/forgot")), {}},
        {"webViewLoadUrl", act([] { NI::webViewLoadUrl(2, "https://site/event", false); }),
            kPostMessage, posted(20, 0, 2, text("https://site/event")), {}},
        {"webViewLoadUrl_flag", act([] { NI::webViewLoadUrl(2, "https://site/event", true); }),
            kPostMessage, posted(20, 0, 12, text("https://site/event")), {}},
        {"webViewLoadUrl_nullUrl", act([] { NI::webViewLoadUrl(0, nullptr, false); }),
            kPostMessage, posted(20, 0, 0, kNull), {}},
        {"webViewLoadContent", act([] { NI::webViewLoadContent(1, "<p>notice</p>", false); }),
            kPostMessage, posted(20, 1, 1, text("<p>notice</p>")), {}},
        {"webViewLoadContent_flag", act([] { NI::webViewLoadContent(3, "report", true); }),
            kPostMessage, posted(20, 1, 13, text("report")), {}},
        {"webViewSetVisibility_visible", act([] { NI::webViewSetVisibility(true); }),
            kPostMessage, posted(21, 0, 0, nullptr), {}},
        {"webViewSetVisibility_hidden", act([] { NI::webViewSetVisibility(false); }),
            kPostMessage, posted(21, 1, 0, nullptr), {}},
        {"webViewRemove", act(&NI::webViewRemove), kPostMessage, posted(21, 1, 0, nullptr), {}},
        {"webViewSetMargins", act([] { NI::webViewSetMargins(1.5f, 2.5f, 3.5f, 4.5f); }),
            kPostMessage, posted(22, 0, 0, margins), {}},
        {"addPurchaseWebView", act([] { NI::addPurchaseWebView(1.5f, 2.5f, 3.5f, 4.5f); }),
            kPostMessage, posted(24, 0, 0, margins), {}},
        {"setPurchaseWebViewVisibility_visible", act([] { NI::setPurchaseWebViewVisibility(true); }),
            kPostMessage, posted(25, 0, 0, nullptr), {}},
        {"setPurchaseWebViewVisibility_hidden", act([] { NI::setPurchaseWebViewVisibility(false); }),
            kPostMessage, posted(25, 1, 0, nullptr), {}},
        {"goHomePurchaseWebSide", act(&NI::goHomePurchaseWebSide),
            kPostMessage, posted(26, 0, 0, nullptr), {}},
        {"loadPurchaseWebViewByURL", act([] { NI::loadPurchaseWebViewByURL("https://pay/item"); }),
            kPostMessage, posted(27, 0, 0, text("https://pay/item")), {}},
        {"showCountryPicker", act(&NI::showCountryPicker), kPostMessage, posted(28, 0, 0, nullptr), {}},
        {"openChangePicActivity", act(&NI::openChangePicActivity),
            kPostMessage, posted(29, 0, 0, nullptr), {}},
        {"goTeachPurchaseWebSide", act(&NI::goTeachPurchaseWebSide),
            kPostMessage, posted(48, 0, 0, nullptr), {}},
        {"shareMessageByWhatsapp", act([] { NI::shareMessageByWhatsapp("join me"); }),
            kPostMessage, posted(49, 0, 0, text("join me")), {}},
        {"shareMessageByLine", act([] { NI::shareMessageByLine("join me"); }),
            kPostMessage, posted(50, 0, 0, text("join me")), {}},
        {"shareMessageByFB", act([] { NI::shareMessageByFB("join me"); }),
            kPostMessage, posted(51, 0, 0, text("join me")), {}},
        {"appierAddPurchase", act([] { NI::appierAddPurchase("{\"price\":30}"); }),
            kPostMessage, posted(53, 0, 0, text("{\"price\":30}")), {}},
        {"removeLocalPushNotify", act([] { NI::removeLocalPushNotify("serial-7"); }),
            kPostMessage, posted(56, 0, 0, text("serial-7")), {}},
        {"removeLocalPushNotify_nullId", act([] { NI::removeLocalPushNotify(nullptr); }),
            kPostMessage, posted(56, 0, 0, kNull), {}},
    };
    // clang-format on
}

/// What a host that has the method answers, chosen unlike the default so
/// that a passed-through answer and a default cannot be confused.
HostResult answerFor(const Outcome& fallback)
{
    // The type of the fallback decides the type of the answer. A boolean is inverted, so
    // startReconnect, which falls back to false, is answered with true; ping gets 42 against its
    // 1000, and texts get "from host" against an empty one. Void operations get an empty result.
    return std::visit(Overloaded{
                          [](std::monostate) { return HostResult{}; },
                          [](bool value) { return HostResult{!value}; },
                          [](std::int32_t) { return HostResult{std::int32_t{42}}; },
                          [](const std::string&) { return HostResult{HostText{"from host"}}; },
                      },
                      fallback);
}

// Translates a host answer into what the operation should hand back. A null text turns into an
// empty one, since the library's text results have no null.
Outcome outcomeOf(const HostResult& answer)
{
    return std::visit(Overloaded{
                          [](std::monostate) { return Outcome{}; },
                          [](bool value) { return Outcome{value}; },
                          [](std::int32_t value) { return Outcome{value}; },
                          [](const HostText& value) { return Outcome{value.value_or("")}; },
                      },
                      answer);
}

// GoogleTest builds a new fixture for each test, so every case starts with its own host, no
// registered methods and an empty call record.
class NativeInterfaceCall : public ::testing::TestWithParam<HostCall> {
protected:
    InstalledHost host;
};

TEST_P(NativeInterfaceCall, HostWithoutTheMethodSeesOneCallAndTheLibraryGetsTheDefault)
{
    const HostCall& call = GetParam();
    // The operation runs here, inside the comparison; the call record below is empty until then.
    EXPECT_EQ(describe(call.run()), describe(call.fallback));
    // A fatal check, because the next lines index the first entry. The host records a call even
    // when it has no method for it, which is how the arguments can be examined here.
    ASSERT_EQ(host->calls().size(), 1u);
    EXPECT_EQ(describe(host->calls()[0].method), describe(call.method));
    EXPECT_EQ(describe(host->calls()[0].args), describe(call.args));
    // Confirms that the result above came from the library's own default and not from an answer.
    EXPECT_FALSE(host->calls()[0].answered);
}

TEST_P(NativeInterfaceCall, HostWithTheMethodAnswersAndTheLibraryGetsTheAnswer)
{
    const HostCall& call = GetParam();
    const HostResult answer = answerFor(call.fallback);
    // Registered under the row's full class path, name and signature. The answer is captured by
    // copy, and the arguments are ignored because the test above has already checked them.
    host->registerMethod(call.method, [answer](const std::vector<HostArg>&) { return answer; });
    // Both sides are compared as printed text. For checkInternetConnection the fallback is true,
    // so the answer and the expected outcome are both "false".
    EXPECT_EQ(describe(call.run()), describe(outcomeOf(answer)));
    ASSERT_EQ(host->calls().size(), 1u);
    EXPECT_TRUE(host->calls()[0].answered);
}

TEST_P(NativeInterfaceCall, NullOrMistypedAnswerGivesTheDefault)
{
    const HostCall& call = GetParam();
    // A null string: the wrong type for boolean and int methods, "nothing"
    // for text ones; void methods ignore it.
    host->registerMethod(call.method, [](const std::vector<HostArg>&) { return HostResult{HostText{}}; });
    // checkInternetConnection must still give true and the ping 1000, although an answer did
    // arrive. For text getters the null must become an empty text, replacing the stale one that
    // filled puts in.
    EXPECT_EQ(describe(call.run()), describe(call.fallback));
}

// Runs every row through all three tests above.
INSTANTIATE_TEST_SUITE_P(EveryOperation, NativeInterfaceCall, ::testing::ValuesIn(hostCalls()),
                         [](const ::testing::TestParamInfo<HostCall>& test) {
                             // Uses the row's name as the suffix, so that a failure names the
                             // operation and not just its index.
                             return std::string(test.param.name);
                         });

// ---- Operations with more than one call, or none ----

class NativeInterfaceEdges : public ::testing::Test {
protected:
    InstalledHost host;
};

TEST_F(NativeInterfaceEdges, PushNotifyWithoutMessageMakesNoCallNotEvenTheRemoval)
{
    // All the other arguments are valid here, so only the null message can be what stops the call.
    // The removal that normally goes first must be skipped too, or a pending notification with
    // this id would be lost with nothing to replace it.
    NativeInterface::addLocalPushNotify(3600, nullptr, "serial-1", "bg.png", "big.png", "coin.mp3");
    EXPECT_TRUE(host->calls().empty());
}

TEST_F(NativeInterfaceEdges, PushNotifyRemovesThePendingOneWithItsIdThenPostsTheFiveTexts)
{
    NativeInterface::addLocalPushNotify(3600, "Your chips are waiting", "serial-1", nullptr, "big.png",
                                        nullptr);
    // Exactly two requests, in this order. Removing comes before adding; the other way round, the
    // removal by id would hit the notification just posted.
    ASSERT_EQ(host->calls().size(), 2u);
    for (const auto& call : host->calls())
        EXPECT_EQ(describe(call.method), describe(kPostMessage));
    EXPECT_EQ(describe(host->calls()[0].args), describe(posted(56, 0, 0, text("serial-1"))));
    // The first int carries the 3600 that was passed in. The five texts keep the order of the
    // parameters after it, and a missing one is sent as a null in its place, so that the later
    // ones do not shift.
    EXPECT_EQ(describe(host->calls()[1].args),
              describe(posted(55, 3600, 0,
                              std::vector<HostText>{text("Your chips are waiting"), text("serial-1"), kNull,
                                                    text("big.png"), kNull})));
}

TEST_F(NativeInterfaceEdges, RewardActionWithoutAnIdMakesNoCall)
{
    // Null and empty are both treated as no id, and neither reaches the host.
    NativeInterface::tapjoyActionComplete(nullptr);
    NativeInterface::tapjoyActionComplete("");
    EXPECT_TRUE(host->calls().empty());
}

TEST_F(NativeInterfaceEdges, LocalAnswersNeverReachTheHost)
{
    // Preset so that the check also shows the output being overwritten, not appended to.
    std::string device = "stale";
    NativeInterface::getDevice(device);
    EXPECT_EQ(device, "Android");
    // Both may be called with no picker open; the point here is only that no request is posted.
    NativeInterface::closeCountryPicker();
    NativeInterface::removeCountryPicker();
    EXPECT_TRUE(host->calls().empty());
}

// ---- The owner of an HTTP transfer ----

/// Like the records that download their pictures: the notifier and the owner
/// are one object, reached through two bases at different addresses.
class Download : public engine::RefCounted, public TargetNotifier {};

struct Transfer {
    const char* name;
    // Takes the two roles as separate pointers, so a test can pass one object for both or leave
    // out the owner.
    std::function<void(TargetNotifier*, engine::RefCounted*)> start;
    // Needed to register the method, which is what makes the host accept the transfer.
    HostMethod method;
};

void PrintTo(const Transfer& transfer, std::ostream* out)
{
    *out << transfer.name;
}

// The three transfers differ in their texts and host method but follow the same ownership rules,
// so each test below runs once for each of them. The URL and path are placeholders that nothing
// downloads.
std::vector<Transfer> transfers()
{
    return {
        {"read",
         [](TargetNotifier* notifier, engine::RefCounted* owner) {
             NativeInterface::readFileFromHttpURL("http://cdn/p.png", notifier, owner);
         },
         {kGameInstance, "readFileFromHttpURL_", "(Ljava/lang/String;IIJJ)V"}},
        {"write",
         [](TargetNotifier* notifier, engine::RefCounted* owner) {
             NativeInterface::writeFileFromHttpURL("http://cdn/i.png", "/w/i.png", notifier, owner);
         },
         {kGameInstance, "writeFileFromHttpURL_", "(Ljava/lang/String;Ljava/lang/String;IIJJ)V"}},
        {"writeZip",
         [](TargetNotifier* notifier, engine::RefCounted* owner) {
             NativeInterface::writeZipFileFromHttpURL("http://cdn/e.zip", "/w/e/", notifier, owner);
         },
         {kGameInstance, "writeZipFileFromHttpURL_", "(Ljava/lang/String;Ljava/lang/String;IIJJ)V"}},
    };
}

// The host starts without the transfer method. A test that wants the request accepted must call
// acceptTransfers before it starts the transfer.
class NativeInterfaceTransfer : public ::testing::TestWithParam<Transfer> {
protected:
    void acceptTransfers()
    {
        // An empty result is enough for a void method: the registration alone makes the host take
        // the call.
        host->registerMethod(GetParam().method, [](const auto&) { return HostResult{}; });
    }

    /// The two addresses the host received last.
    std::vector<HostArg> handedBack() const
    {
        // Every transfer signature ends in JJ, so the last two arguments are the notifier's
        // address and the owner's, whatever comes before them. At least one call must have been
        // recorded, as back() on an empty list is undefined.
        const std::vector<HostArg>& args = host->calls().back().args;
        return {args.end() - 2, args.end()};
    }

    InstalledHost host;
};

TEST_P(NativeInterfaceTransfer, AcceptedRequestRetainsTheOwnerOnceAndPassesEachAddressAsItsOwnType)
{
    acceptTransfers();
    auto* download = new Download;
    // The same pointer is passed twice, but each parameter converts it to its own base class, so
    // two different addresses leave here.
    GetParam().start(download, download);
    // One reference from the creator and one held for the transfer under way. That second one
    // keeps the owner alive until the completion arrives.
    EXPECT_EQ(download->refCount(), 2u);
    // Once an address has become an integer, the compiler can no longer adjust it between bases.
    // Each one must therefore already be that of the type it will be cast back to; sending the
    // address of the whole object for both would be wrong for at least one of them.
    EXPECT_EQ(describe(handedBack()), describe(std::vector<HostArg>{
                                          addressOf(static_cast<TargetNotifier*>(download)),
                                          addressOf(static_cast<engine::RefCounted*>(download)),
                                      }));
    // No completion ever runs in this test, so both references are given back by hand: 2, then 1,
    // then 0, which ends the object's life.
    download->release(); // the completion's release
    download->release(); // the creator's
}

TEST_P(NativeInterfaceTransfer, NullOwnerTravelsAsZeroAndNothingIsRetained)
{
    acceptTransfers();
    // A plain notifier that is not reference counted may live on the stack, because with no owner
    // nothing tries to retain or release it.
    TargetNotifier notifier;
    GetParam().start(&notifier, nullptr);
    // The zero must be 64 bits wide: describe prints it as "long 0", and an int zero would not
    // match.
    EXPECT_EQ(describe(handedBack()), describe(std::vector<HostArg>{addressOf(&notifier), std::int64_t{0}}));
}

TEST_P(NativeInterfaceTransfer, RequestTheHostCannotTakeLeavesTheOwnerAsItWas)
{
    // No completion will come for it, so nothing may stay retained.
    auto* download = new Download;
    // acceptTransfers was left out on purpose, so the host has no method for this request.
    GetParam().start(download, download);
    // The attempt is still recorded, which shows that the count below is unchanged after a real
    // request and not because none was made.
    ASSERT_EQ(host->calls().size(), 1u);
    // Only the creator's reference is left. A second one would never be released, and the object
    // would leak.
    EXPECT_EQ(download->refCount(), 1u);
    download->release();
}

// Three transfers by three tests; the suffixes are read, write and writeZip.
INSTANTIATE_TEST_SUITE_P(EveryTransfer, NativeInterfaceTransfer, ::testing::ValuesIn(transfers()),
                         [](const ::testing::TestParamInfo<Transfer>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
