// The XML property-list reader: sheets and other asset metadata as a JSON tree.
#pragma once

#include <json/value.h>

#include <string>
#include <string_view>

namespace engine {

/// Elements nested deeper than this are rejected.
inline constexpr int kPropertyListDepthLimit = 64;

/// Parses an XML property list (a `plist` root holding one value) into `out`:
/// dict becomes an object, array an array, string a string, integer a 64-bit
/// integer, real a double, true and false booleans; date and data keep their
/// text as a string. Anything else (text that is not XML, another root, an
/// unknown element, a key without a value, a number that does not parse or is
/// not finite, nesting past kPropertyListDepthLimit) fails: `out` becomes
/// null, `error` (when given) gets a one-line reason, and the result is false.
[[nodiscard]] bool parsePropertyList(std::string_view xml, Json::Value& out, std::string* error = nullptr);

/// Reads `path` through the resource locator and parses it; the root must be
/// a dictionary. On failure `out` is null and the result false: `reason` is
/// empty when the file could not be read (the locator has written its
/// diagnostic line), else it says what is wrong with the contents.
[[nodiscard]] bool loadPropertyListDictionary(const std::string& path, Json::Value& out, std::string& reason);

} // namespace engine
