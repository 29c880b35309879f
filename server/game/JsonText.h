// Reading the JSON a client sends and writing the JSON the server sends.
#pragma once

#include <json/value.h>

#include <optional>
#include <string>
#include <string_view>

namespace server {

/// `value` on one line, without blanks, UTF-8 left as it is.
std::string compactJson(const Json::Value& value);
/// The value `text` holds, or nothing when it is not JSON.
std::optional<Json::Value> parseJson(std::string_view text);
/// Member or element as a string; nothing when absent or not a string.
std::optional<std::string> stringAt(const Json::Value& array, Json::ArrayIndex index);

} // namespace server
