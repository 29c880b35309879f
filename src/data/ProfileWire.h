// What the profile data's message steps share: its keys, the server's codes and texts, and the JSON readers.
#pragma once

#include "core/SocketKey.h"
#include "engine/json/JsonParse.h"
#include "toolkit/JsonValueUtility.h"

#include <cstdint>
#include <string>

namespace engine {
class RefCounted;
}

/// Only the profile data's own sources include this.
namespace profile_wire {

// The keys the profile data answers.
inline constexpr SocketKey kLoggedInElsewhere = 2;
inline constexpr SocketKey kAccountLogin = 3;
inline constexpr SocketKey kLoginAnswerCleared = 4;
inline constexpr SocketKey kProfile = 5;
inline constexpr SocketKey kRegistration = 6;
inline constexpr SocketKey kVerificationStep1 = 7;
inline constexpr SocketKey kVerificationStep2 = 8;
inline constexpr SocketKey kSessionRefreshed = 9;
inline constexpr SocketKey kFacebookLogin = 10;
inline constexpr SocketKey kTwitterLogin = 11;
inline constexpr SocketKey kGuestLogin = 12;
inline constexpr SocketKey kGuestConversion = 13;
inline constexpr SocketKey kServerDialog = 14;
inline constexpr SocketKey kRelogin = 15;
/// Keys 21 to 27 are the loading bar's steps.
inline constexpr SocketKey kFirstProgress = 21;
inline constexpr SocketKey kProgressLoginAnswered = 26;
inline constexpr SocketKey kProgressProfileArrived = 27;
inline constexpr SocketKey kSecurityNotice = 65;
inline constexpr SocketKey kMoney = 66;
inline constexpr SocketKey kGameSettings = 68;
inline constexpr SocketKey kLevelUp = 69;

/// The result code of a successful answer.
inline constexpr int kSuccess = 1;

// The lines that ask for the profile; the server tells them apart.
inline constexpr const char* kSessionStatus = "session_status";
inline constexpr const char* kSessionStatusWithProfile = "session_status [1]";

inline constexpr const char* kCommonStrings = "commonString";

// ---- Reading JSON ----------------------------------------------------------

using json_walk::element;
using json_walk::hasMembers;
using json_walk::int64Of;
using json_walk::intOf;
using json_walk::member;
using json_walk::parseAs;
using json_walk::textOf;

inline bool hasElement(const Json::Value& array, Json::ArrayIndex index)
{
    return array.isArray() && index < array.size();
}

/// A flag the server gives as a number: any value but 0 sets it.
inline bool nonZero(const Json::Value& value)
{
    return int64Of(value) != 0;
}

// ---- What the steps do besides filling records -------------------------------

/// Posts `name` with `object` (none by default).
void post(const char* name, engine::RefCounted* object = nullptr);
/// Posts `name` with a text object.
void postText(const char* name, const std::string& text);
/// One line to the server.
void send(const char* line);
/// Stores a user default and flushes the store.
void storeText(const char* key, const std::string& value);
void storeOne(const char* key);
/// A text of the common string table.
const char* localized(const char* key);

} // namespace profile_wire
