/*
 * Builds the text of the login lines: a command word, followed for account and guest logins by a
 * JSON array of their texts. Nothing here sends a line or ends it with a line break.
 */
#include "host/desktop/LoginLines.h"

#include "engine/json/JsonParse.h"

#include <json/value.h>

#include <initializer_list>

namespace desktop {
namespace {

/// A JSON array of texts: quotes, backslashes and control bytes escaped by the writer.
std::string textArray(std::initializer_list<std::string_view> texts)
{
    Json::Value array(Json::arrayValue);
    // The pointer pair carries the length, since a view need not end in a zero byte.
    for (std::string_view text : texts)
        array.append(Json::Value(text.data(), text.data() + text.size()));
    return engine::writeJsonCompact(array);
}

} // namespace

std::string accountLoginLine(std::string_view account, std::string_view password)
{
    return "login_account " + textArray({account, password});
}

std::string guestLoginLine(std::string_view guestAccount)
{
    return "login_guest " + textArray({guestAccount});
}

std::string registerLoginLine(std::string_view registration)
{
    // Appended without escaping, so the caller must pass finished JSON text.
    return "login_register " + std::string(registration);
}

std::string socialLoginLine(SocialLogin method)
{
    switch (method) {
    case SocialLogin::Facebook:
        return "login_facebook";
    case SocialLogin::Twitter:
        return "login_twitter";
    case SocialLogin::Yahoo:
        return "login_yahoo";
    }
    // Reached only by a value outside the three enumerators.
    return "login_facebook";
}

} // namespace desktop
