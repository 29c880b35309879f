// The profile data's answers to logins, registration, verification and the guest account's conversion.
#include "data/ProfileData.h"

#include "bridge/NativeInterface.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "data/ProfileWire.h"

namespace profile_wire {

/// A guest login whose account may no longer play as a guest.
constexpr int kGuestRetired = -1;

/// Asked after a re-login at the table.
constexpr const char* kGetCompeteTimes = "get_compete_times";

// The result code plus one text, the session key or the refusal's text; a login answer with the
// code alone is dropped before any state changes.
constexpr Json::ArrayIndex kLoginAnswerElements = 2;
// A bare `[code]` is a full answer here, so the handlers that use this size check for element 1
// themselves before they read it.
constexpr Json::ArrayIndex kResultElements = 1;

/// An answer: a JSON array of at least `needed` elements, the result code
/// first, then the session key or the error text, then what the key adds.
bool parseAnswer(const std::string& text, Json::ArrayIndex needed, Json::Value& answer)
{
    // The size is looked at only once the text has parsed as an array. On false every handler
    // returns at once, so no state changes and the login target hears nothing.
    return parseAs(Json::arrayValue, text, answer) && answer.size() >= needed;
}

int codeOf(const Json::Value& answer)
{
    return intOf(element(answer, 0));
}

/// Element `index` as text; "" when it is missing.
std::string textAt(const Json::Value& answer, Json::ArrayIndex index)
{
    return textOf(element(answer, index));
}

/// A guest account id worth remembering: a text longer than one character.
bool isGuestAccount(const std::string& account)
{
    // Both "" (element missing) and a one-character text such as "0" are refused, so neither can
    // overwrite an account id stored earlier.
    return account.size() > 1;
}

} // namespace profile_wire

void ProfileData::accountLoginAnswer(const std::string& text)
{
    namespace wire = profile_wire;
    Json::Value answer;
    if (!wire::parseAnswer(text, wire::kLoginAnswerElements, answer)) return;
    facebookAnswered_ = false;
    if (wire::codeOf(answer) == wire::kSuccess) {
        // What to announce is recorded before the request below goes out, so the profile message
        // that answers it finds `PendingCompletion::Login` already set.
        acceptLogin(wire::textAt(answer, 1), PendingCompletion::Login);
        progress(wire::kProgressLoginAnswered);
        wire::send(wire::kSessionStatusWithProfile);
        return;
    }
    // The refusal's texts go to the host's dialog, so the target gets null: the login has ended
    // and there is no text for it to show.
    notifyTarget(nullptr);
    // The copies are named so that their C texts live through the dialog call. A two-element
    // refusal leaves `b` and `c` empty.
    const std::string a = wire::textAt(answer, 1);
    const std::string b = wire::textAt(answer, 2);
    const std::string c = wire::textAt(answer, 3);
    showLoginFailDialog(a.c_str(), b.c_str(), c.c_str());
}

// Unlike an account login, this leaves `facebookAnswered_` as it was and hands a refusal's text
// straight to the target, without the host's dialog.
void ProfileData::registrationAnswer(const std::string& text)
{
    namespace wire = profile_wire;
    Json::Value answer;
    if (!wire::parseAnswer(text, wire::kLoginAnswerElements, answer)) return;
    if (wire::codeOf(answer) == wire::kSuccess) {
        acceptLogin(wire::textAt(answer, 1), PendingCompletion::Registration);
        progress(wire::kProgressLoginAnswered);
        wire::send(wire::kSessionStatus);
        return;
    }
    // The C text belongs to a temporary that dies when this statement ends, so a target that wants
    // to keep it must copy it.
    notifyTarget(wire::textAt(answer, 1).c_str());
}

void ProfileData::verificationStep1Answer(const std::string& text)
{
    namespace wire = profile_wire;
    Json::Value answer;
    if (!wire::parseAnswer(text, wire::kResultElements, answer)) return;
    if (wire::codeOf(answer) == wire::kSuccess || !wire::hasElement(answer, 1)) {
        wire::post(notification_names::NotifyVerify1Done);
    } else {
        wire::postText(notification_names::NotifyVerify1Done, wire::textAt(answer, 1));
    }
}

// Only a refusal is announced from here, at once and with its text when it brings one; the session
// key stays the same either way.
void ProfileData::verificationStep2Answer(const std::string& text)
{
    namespace wire = profile_wire;
    Json::Value answer;
    if (!wire::parseAnswer(text, wire::kResultElements, answer)) return;
    if (wire::codeOf(answer) == wire::kSuccess) {
        // The notification waits for the profile the line asks for.
        pendingCompletion_ = PendingCompletion::VerificationStep2;
        wire::send(wire::kSessionStatusWithProfile);
    } else if (wire::hasElement(answer, 1)) {
        wire::postText(notification_names::NotifyVerify2Done, wire::textAt(answer, 1));
    } else {
        wire::post(notification_names::NotifyVerify2Done);
    }
}

// Takes no text and brings no new key, so the completion is set directly: `acceptLogin` would
// replace the current session key.
void ProfileData::sessionRefreshed()
{
    namespace wire = profile_wire;
    pendingCompletion_ = PendingCompletion::Login;
    progress(wire::kProgressLoginAnswered);
    wire::send(wire::kSessionStatus);
}

void ProfileData::facebookLoginAnswer(const std::string& text)
{
    namespace wire = profile_wire;
    Json::Value answer;
    if (!wire::parseAnswer(text, wire::kLoginAnswerElements, answer)) return;
    facebookAnswered_ = true;
    // Element 1 is read before the code is checked because it serves both outcomes: the new
    // session key on success, the text for the target on refusal.
    const std::string key = wire::textAt(answer, 1);
    wire::storeText(kFacebookOldSessionKey, key);
    if (wire::codeOf(answer) == wire::kSuccess) {
        acceptLogin(key, PendingCompletion::Login);
        progress(wire::kProgressLoginAnswered);
        NativeInterface::updateFacebook();
        wire::send(wire::kSessionStatusWithProfile);
        return;
    }
    // Must come after the store above: on a refusal the stored value is the refusal's text, and
    // this call makes the user defaults forget it again. The local `key` is untouched, so the
    // target still gets the text.
    logoutFacebook();
    notifyTarget(key.c_str());
}

void ProfileData::twitterLoginAnswer(const std::string& text)
{
    namespace wire = profile_wire;
    Json::Value answer;
    if (!wire::parseAnswer(text, wire::kLoginAnswerElements, answer)) return;
    facebookAnswered_ = false;
    if (wire::codeOf(answer) == wire::kSuccess) {
        acceptLogin(wire::textAt(answer, 1), PendingCompletion::Login);
        progress(wire::kProgressLoginAnswered);
        wire::send(wire::kSessionStatusWithProfile);
        return;
    }
    // The host's Twitter login is ended before the target hears the refusal, so a new attempt from
    // the target starts logged out.
    NativeInterface::logoutByTwitter();
    notifyTarget(wire::textAt(answer, 1).c_str());
}

void ProfileData::guestLoginAnswer(const std::string& text)
{
    namespace wire = profile_wire;
    Json::Value answer;
    if (!wire::parseAnswer(text, wire::kLoginAnswerElements, answer)) return;
    facebookAnswered_ = false;
    const int code = wire::codeOf(answer);
    // The account is an optional third element that may come with success or refusal; a
    // two-element answer gives "", which `isGuestAccount` turns down.
    const std::string account = wire::textAt(answer, 2);
    if (code == wire::kSuccess) {
        acceptLogin(wire::textAt(answer, 1), PendingCompletion::Relogin);
        if (wire::isGuestAccount(account)) wire::storeText(kTrialLoginAccountKey, account);
        progress(wire::kProgressLoginAnswered);
        wire::send(wire::kSessionStatusWithProfile);
        return;
    }
    // Retiring and remembering the account are independent steps. `[-1, "text", "ab12"]` sets the
    // retired mark, stores and posts "ab12", then gives "text" to the target; `[-1, "text"]` sets
    // the mark and gives the text only.
    if (code == wire::kGuestRetired) wire::storeOne(kTrialRetiredKey);
    if (wire::isGuestAccount(account)) {
        wire::storeText(kTrialLoginAccountKey, account);
        wire::postText(notification_names::NotifyLoginAutoAccount, account);
    }
    notifyTarget(wire::textAt(answer, 1).c_str());
}

void ProfileData::guestConversionAnswer(const std::string& text)
{
    namespace wire = profile_wire;
    Json::Value answer;
    if (!wire::parseAnswer(text, wire::kResultElements, answer)) return;
    if (wire::codeOf(answer) == wire::kSuccess) {
        // Conversion keeps the session key, so only the completion changes; the success
        // notification waits for the profile message requested next.
        pendingCompletion_ = PendingCompletion::GuestConversion;
        wire::send(wire::kSessionStatusWithProfile);
    } else if (wire::hasElement(answer, 1)) {
        wire::postText(notification_names::NotifyTrialToRegularDone, wire::textAt(answer, 1));
    } else {
        // A refusal that brings only its code still gives observers a text to show.
        wire::postText(notification_names::NotifyTrialToRegularDone, wire::localized("轉換失敗，請稍候再試"));
    }
}

void ProfileData::reloginAnswer(const std::string& text)
{
    namespace wire = profile_wire;
    Json::Value answer;
    if (!wire::parseAnswer(text, wire::kLoginAnswerElements, answer)) return;
    facebookAnswered_ = false;
    if (wire::codeOf(answer) != wire::kSuccess) {
        notifyTarget(wire::textAt(answer, 1).c_str());
        return;
    }
    acceptLogin(wire::textAt(answer, 1), PendingCompletion::Relogin);
    progress(wire::kProgressLoginAnswered);
    // Either link may be null, and then the player counts as not being at a table.
    const GameData* table = GameGlobal::dataModal ? GameGlobal::dataModal->gameData() : nullptr;
    if (table && table->getIsInGameScene()) {
        // At the table the profile is asked for along with the session status, and the compete
        // times after it; elsewhere the plain status request is enough.
        wire::send(wire::kSessionStatusWithProfile);
        wire::send(wire::kGetCompeteTimes);
    } else {
        wire::send(wire::kSessionStatus);
    }
}
