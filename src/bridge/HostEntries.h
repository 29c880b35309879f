// The library's entry functions for the host: what every exported native method calls.
//
// The JNI exports convert Java strings and arrays to UTF-8 texts and bytes and
// call these; the desktop host and the tests call them directly. Texts may be
// null (a null Java string); they are UTF-8 and never need to outlive the call.
#pragma once

#include "bridge/MessageReceivers.h"
#include "core/SocketKey.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host_entry {

/// The data objects that receive server messages, by the name of their export
/// (DesktopData accepts its messages and ignores them).
enum class MessageReceiver {
#define BLACKJACK_RECEIVER_ENUMERATOR(Name, Getter) Name,
    BLACKJACK_MESSAGE_RECEIVERS(BLACKJACK_RECEIVER_ENUMERATOR)
#undef BLACKJACK_RECEIVER_ENUMERATOR
};

/// Every receiver, in the list's order.
inline constexpr std::array kMessageReceivers{
#define BLACKJACK_RECEIVER_VALUE(Name, Getter) MessageReceiver::Name,
    BLACKJACK_MESSAGE_RECEIVERS(BLACKJACK_RECEIVER_VALUE)
#undef BLACKJACK_RECEIVER_VALUE
};

/// The receiver named `name` ("GameData", ...), if there is one.
std::optional<MessageReceiver> receiverNamed(std::string_view name);
const char* receiverName(MessageReceiver receiver);

// Before start-up (no registry) every entry below does nothing and returns
// its empty default.

/// The registry's object that `receiver` names; null for DesktopData and
/// before start-up.
SocketMessageHandler* messageHandlerFor(MessageReceiver receiver);

/// `Data_<receiver>_processKeyValue`: one server message for one data object
/// (a null text is handed on as the empty text).
void processKeyValue(MessageReceiver receiver, SocketKey key, const char* text);

// Service results
void notifyTargetSocketResult(const char* result);
void notifyTargetLoginResult(const char* result);
/// `Communication_GetHost_getChangeUrl`.
std::string getChangeUrl(const char* text);
void pingUpdateNetwork();
void pingUpdateLag();
void pingUpdateTimeout();
void facebookDidLogin();
void twitterDidLogin();

/// Completion of an HTTP read: `data` holds `length` bytes (null and 0 on
/// failure). `notifier` and `owner` are the addresses handed to the host: the
/// `TargetNotifier` and the `engine::RefCounted` of the request, unchanged.
///
/// The owner's pending reference is released in every case but a zero owner.
/// The notifier hears of the result only while someone besides the request
/// still holds the owner; it gets a copy of the bytes that lives for the call
/// (null and 0 when nothing arrived).
///
/// Precondition: `data` holds at least `length` bytes (the caller passes the
/// array's own length). A negative length counts as 0.
void notifyReadFileFromHttpURL(const std::uint8_t* data, std::int64_t length, std::int64_t notifier,
                               std::int64_t owner);
/// Completion of an HTTP download to a file: the notifier gets null on
/// success and the text "fail" otherwise, under the same rule as a read.
void notifyWriteFileFromHttpURL(bool success, std::int64_t notifier, std::int64_t owner);

void setIsEnableAutoLogin(int value);
void setNeedRefreshLobby(int value);
/// Only while the login scene runs: its forced switch to the lobby.
void switchToLobbyScene();
/// Ends the engine's main loop.
void exitGame();

// The profile's accessors and the notifications the host posts
void setCMoney(std::int64_t money);
void goQuickPlay();
std::string getAccount();
std::string getSessionKey();
void setSessionKey(const char* key);
std::string getFaceBookOldSessionKey();
/// A photo the player picked: a copy of the bytes goes to the profile
/// record. `data` holds at least `length` bytes; null data or a negative
/// length does nothing.
void setPlayerPhotoImageData(const std::uint8_t* data, int length);
void postNotificationMessage(const char* name);
/// Posts `name` with the value as a text object, only for a non-empty value.
void postNotificationMessageWithValue(const char* name, const char* value);
void datePickerChange(const char* date);
void countryChange(const char* country);
void getVerifySMS(const char* code);

} // namespace host_entry
